/*
 * Takes a new guest through the popup that asks who referred them, and checks the screen, the
 * stored profile and the coins of both players. The fixture first creates the inviter on the
 * server, then starts the game, names the guest and waits until the popup can be skipped, so each
 * test begins with that popup open. An inviter has two ids: the player id is what is typed or
 * carried by a link, while the user id is what the server keeps in the new player's profile.
 */
#include <gmock/gmock.h>

#include "engine/device/Device.h"
#include "game/account/AccountTest.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/store/referral/PVL_ReferralPopup.h"
#include "hosted/links/Links.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"
#include "server/players/Profiles.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// A new guest, Meera, whom Ravi invited.
class Referral : public AccountTest {
protected:
    void SetUp() override { Begin(false); }

    /// With `byRaviLink`, the game opens from the link that Ravi shared.
    void Begin(bool byRaviLink) {
        Operate([this](server::Store& store) {
            _raviId = server::Operator::CreateEmailAccount(store, "ravi@example.org", "a long secret");
            server::Profiles::Create(store, _raviId,
                                     {.ProfileData = {.MiniProfile = {.DisplayName = "Ravi"}}});
            _raviPlayerId = server::Player(store, _raviId).Profile().PlayerId;
        });
        // The link has to be opened before the game starts, as it stands for the tap that launched
        // the game. It needs the player id, which is known only once the account above has been
        // created.
        if (byRaviLink) hosted::Links::Open("https://pelvar.example/?referrerId=" + _raviPlayerId);
        Driver.StartGame();
        Tap({"GuestLogin"});
        Prefs::SetInt("Finished-Tutorial", 1);
        Fill("NewAccountName", "Meera");
        Tap({"NewAccountNext", "PopUpAccept"});
        Do("until ReferralSkip 20");
    }

    void TypeId(const std::string& id) {
        Fill("ReferralInput", id);
        // Typing alone starts the lookup, with no button to press, so this wait gives the answer
        // time to arrive before a test looks at the rows.
        Driver.Wait(1.5);
    }

    int CoinsOf(const std::string& userId) {
        int coins = 0;
        // Reads the server's own record, so it also works for a player who is not the one on this
        // device.
        Operate([&](server::Store& store) { coins = server::Player(store, userId).Stats.Coins; });
        return coins;
    }

    std::string _raviId;
    std::string _raviPlayerId;
};

TEST_F(Referral, TheFriendIsFoundByIdAndNamedOnceAccepted) {
    const int raviBefore = CoinsOf(_raviId);
    TypeId(_raviPlayerId);
    EXPECT_EQ(TextOf("ReferralFoundName"), "Ravi");

    // A miss after a find hides the row that was found.
    TypeId("100000000");
    EXPECT_TRUE(Shows("ReferralNotFound"));
    EXPECT_FALSE(Shows("ReferralFoundName"));

    // The miss has hidden the friend, so he must be found afresh before he can be accepted.
    TypeId(_raviPlayerId);
    Do("tap ReferralAccept");
    Do("until RewardContinue 10");
    EXPECT_FALSE(Shows("ReferralSkip"));
    EXPECT_EQ(StoredProfile("ReferreeUserId"), _raviId);
    // Ravi is paid only once Meera has played a match online, which the server's own tests follow.
    EXPECT_EQ(CoinsOf(_raviId), raviBefore);
    EXPECT_EQ(TextOf("RewardReason"), "Referral reward");
    EXPECT_TRUE(PelvarPlayer::LocalStats().IsVIP());
}

TEST_F(Referral, AnIdThatIsNotAPlayerIdOrIsOnesOwnIsNeverLookedUp) {
    const std::string own = PelvarPlayer::LocalMiniProfile().PlayerId;
    // The last id has nine characters, as a valid one below does, but one of them is a space.
    for (const std::string& id : {own, std::string("../Users-"), std::string("1234 6789")}) {
        SCOPED_TRACE(id);
        TypeId(id);
        // A lookup ends by showing one of these two rows, so with both hidden none was made.
        EXPECT_FALSE(Shows("ReferralNotFound"));
        EXPECT_FALSE(Shows("ReferralFoundName"));
    }
    // Both strings are nine characters long, so it is the slash in the last place that decides.
    EXPECT_FALSE(PVL_ReferralPopup::IsPlayerId("12345678/"));
    EXPECT_TRUE(PVL_ReferralPopup::IsPlayerId("123456789"));

    Do("tap ReferralSkip");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("ReferralSkip"));
    EXPECT_FALSE(PVL_ReferralPopup::IsDue());
}

TEST_F(Referral, TheInviteButtonSharesTheOwnLinkAndClaimsNothing) {
    const std::string own = PelvarPlayer::LocalMiniProfile().PlayerId;
    const auto coins = PelvarPlayer::LocalStats().Coins;
    Tap({"ReferralInvite"});
    Do("until PopUpOk 10");
    EXPECT_THAT(Device::Clipboard(),
                StartsWith("Download Pelvar from the link below and collect your reward!\n"));
    // The link names this player to whoever opens it.
    FirebaseDynamicLinksClient::Parameters = {};
    // The clipboard holds the message and then the link, so the text is cut from the scheme to its
    // end. The parameters were emptied just before, so the id checked below can come only from
    // this opening.
    hosted::Links::Open(Device::Clipboard().substr(Device::Clipboard().find("https://")));
    Driver.Wait(0.5);
    EXPECT_EQ(FirebaseDynamicLinksClient::Parameters.ReferrerId, own);
    EXPECT_EQ(TextOf("PopUpTitle"), "Invite a friend");
    Tap({"PopUpOk"});
    Driver.Wait(2);
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, coins);
    EXPECT_TRUE(Shows("ReferralSkip")) << "the popup stays for naming a referrer";
}

class ReferralByLink : public Referral {
protected:
    // Replaces the base setup instead of adding to it, because the link must come before the one
    // start of the game.
    void SetUp() override { Begin(true); }
};

TEST_F(ReferralByLink, TheLinksReferrerIsLookedUpAtOnce) {
    Driver.Wait(2);
    EXPECT_EQ(FindNode("ReferralInput")->Get<InputField>()->Text(), _raviPlayerId);
    EXPECT_EQ(TextOf("ReferralFoundName"), "Ravi");
    Do("tap ReferralFoundProfile");
    Do("until RewardContinue 10");
    EXPECT_EQ(StoredProfile("ReferreeUserId"), _raviId);
}

}  // namespace
}  // namespace Pelvar
