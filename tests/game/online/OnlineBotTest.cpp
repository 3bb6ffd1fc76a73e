// The computer player that stands in for a missing opponent.
#include <fmt/format.h>

#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {
namespace {

// Checks that the bot in the other seat shows another face than the player, though the stored
// profile of each bot is given the player's own avatar. FaceOf turns a picture's avatar address
// into a number that can be compared. The comparison is made twice, on the facing screen before
// the match and at the seats of the match itself.
std::optional<int> FaceOf(const PVL_PlayerPicture& picture) {
    return AvatarDescriptor(picture.ActivePictureDetails->AvatarUrl).AvatarNumber();
}

TEST_F(HomeTest, TheOnlineBotHasAFaceOfItsOwnEvenWhereItsProfileHasThePlayers) {
    const std::string mine = PelvarPlayer::LocalMiniProfile().AvatarUrl;
    // The number is padded to three digits, so bot 7 is written under bot007.
    for (int bot = 0; bot < GameStatics::OnlineBotsCount; ++bot)
        Put(fmt::format("Users-V2/bot{:03}/ProfileData/MiniProfile/AvatarUrl", bot), mine);
    const std::optional<int> myFace = AvatarDescriptor(mine).AvatarNumber();
    // If the player had no number, a bot's numbered face would differ from it without proving
    // anything.
    ASSERT_TRUE(myFace);

    for (const char* line : {"tap PlayOnline", "until ModeTwoPlayers", "tap ModeTwoPlayers",
                             "until PreviousTable", "tap PreviousTable", "tap PreviousTable",
                             "until PlayTable0", "tap PlayTable0", "until FacingName2 40"}) {
        Do(line);
    }
    Driver.Wait(0.5);
    EXPECT_NE(FaceOf(*FindNode("FacingPicture2")->Get<PVL_PlayerPicture>()), myFace);

    Do("until SkipPowder 30");
    const auto match = GameManager::Instance();
    ASSERT_TRUE(match);
    const PVL_PlayerInfoUI& bot = *match->PlayerInfoUi.at(1 - match->MyIndex());
    ASSERT_TRUE(bot.PlayerInfo.IsAI);
    EXPECT_NE(FaceOf(*bot.PlayerProfilePicture), myFace);
    EXPECT_EQ(FaceOf(*match->PlayerInfoUi.at(match->MyIndex())->PlayerProfilePicture), myFace);
}

}  // namespace
}  // namespace Pelvar
