// How a match for a stake ends, against the real server.
#include "base/Format.h"
#include "game/OnlineMatchTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/ui/back/BackManager.h"

namespace Pelvar {
namespace {

class PaidResults : public OnlineMatchTest {
protected:
    void SetUp() override {
        Boot();
        Flow("home");
        _coinsBefore = PelvarPlayer::LocalStats().Coins;
        MatchInHand::Instance()->SelectedTier = Table = GameStatics::Data().Tiers.front();
        FriendType = OnlineFriendType::NotActive;
        Begin(GamePlayType::Default, 0);
    }

    static void EndWithALeadFor(int seat) {
        Panel(seat).PlayerTotalScore = 100;
        PVL_ResultsPanel::Instance()->Show();
    }

    void WatchTheVideo() {
        for (const char* line : {"until PersonaAccept", "tap PersonaAccept", "until PersonaContinue",
                                 "tap PersonaContinue", "wait 9"}) {
            Do(line);
        }
    }

    std::int64_t Gain() const { return PelvarPlayer::LocalStats().Coins - _coinsBefore; }

    PVL_Tier Table;

private:
    std::int64_t _coinsBefore = 0;
};

// These matches are played against no table of the server's, which therefore pays them no win. Wins that are
// paid on a retry are played at real tables, in the online tests.
TEST_F(PaidResults, AWinThatCouldNotBeSavedIsAskedForAgainAndARefusalLeavesTheWayOn) {
    Do("net off");
    EndWithALeadFor(0);
    Do("until PopUpAccept 120");
    Do("net on");
    Do("tap PopUpAccept");
    Do("until PopUpReject 120");
    Do("tap PopUpReject");
    Do("until ResultsContinue");
    EXPECT_FALSE(Shows("ResultsCoins"));
    EXPECT_EQ(Gain(), -Table.Price);
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

TEST_F(PaidResults, ALoserSeesCoinsOnlyAfterWinningSomeBack) {
    EndWithALeadFor(1);
    Do("until ResultsContinue");
    EXPECT_FALSE(Shows("ResultsCoins"));

    WatchTheVideo();
    EXPECT_GT(Gain(), -Table.Price);
    EXPECT_EQ(TextOf("ResultsCoins"), std::to_string(Gain() + Table.Price));
}

}  // namespace
}  // namespace Pelvar
