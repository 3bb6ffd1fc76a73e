/*
 * Follows invitation links from being shared to being opened, and checks the remote configuration
 * without a network. Opening a link fills the shared Links::Parameters once the backend has
 * settled, and the tests read their results from there. One test also reads the captured log,
 * where the grant must not appear although the parameters keep it.
 */
#include <gmock/gmock.h>

#include "ServicesTest.h"
#include "engine/device/Device.h"
#include "engine/gui/Layout.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchKinds.h"
#include "game/foundation/PVL_CaptureLogs.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "hosted/device/Sharing.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;
using testing::Not;
using Links = FirebaseDynamicLinksClient;

TEST_F(ServicesTest, ASharedInvitationOpensWithItsRoom) {
    Layout::Load("services/toast");
    Links::CreateAndDisplayShortLinkAsync(
        {{"tierId", "Gold"}, {"roomId", "r-17"}, {"gameType", "2"}, {"grant", "g7Kq2"}},
        [](const auto& link) { hosted::Sharing::Share(link.Url); });
    Settle();
    EXPECT_TRUE(Shows("ToastText"));
    // Sharing has put the link on the clipboard, so this opens exactly what another player would
    // receive. The Settle before it is needed because the link is made asynchronously.
    hosted::Links::Open(Device::Clipboard());
    Settle();
    EXPECT_EQ(Links::Parameters.TierId, "Gold");
    EXPECT_EQ(Links::Parameters.RoomId, "r-17");
    EXPECT_EQ(Links::Parameters.GameType, GamePlayType::FreeForAll);
    // What lets the holder into a room with a code.
    EXPECT_EQ(Links::Parameters.Grant, "g7Kq2");
}

TEST_F(ServicesTest, AReceivedLinkIsLoggedWithoutItsGrant) {
    Node::Create("Capture").Add<PVL_CaptureLogs>();
    HvDebugLogger::ForceOn = true;
    // The log may already hold text, so only what is added from here on is searched.
    const auto before = PVL_CaptureLogs::Log().size();
    // The fragment after the grant shows where the masking ends: "grant=g7Kq2#top" must become
    // "grant=***#top".
    hosted::Links::Open("https://pelvar.example/?tierId=Gold&roomId=r-17&gameType=2&grant=g7Kq2#top");
    Settle();
    const std::string log = PVL_CaptureLogs::Log().substr(before);
    EXPECT_THAT(log, HasSubstr("OnReceivedDynamicLink: Link=https://pelvar.example/"
                               "?tierId=Gold&roomId=r-17&gameType=2&grant=***#top"));
    // The line break after the stars is part of the match, so nothing of the grant can trail
    // behind them.
    EXPECT_THAT(
        log,
        HasSubstr("GetQueryParameters: Splitting query ?tierId=Gold&roomId=r-17&gameType=2&grant=***\n"));
    EXPECT_THAT(log, HasSubstr("PopulateParametersObject: TierId=Gold | RoomId =r-17 | GameType =2"));
    EXPECT_THAT(log, Not(HasSubstr("g7Kq2")));
    // Only the log is masked; joining the room still needs the real grant.
    EXPECT_EQ(Links::Parameters.Grant, "g7Kq2");
}

TEST_F(ServicesTest, ABrokenLinkWritesOnlyWhatIsWhole) {
    // Of two equal keys the first wins, so 42 stands and 43 is ignored. Keys are matched by case,
    // so "ReferrerId" does not count. A room is taken only as a whole: a game type that is
    // missing, not a number or unknown, such as 9, leaves both tier and room empty.
    for (const auto* query :
         {"?junk&a=b=c&referrerId=42&referrerId=43", "?ReferrerId=7", "?tierId=t&roomId=r",
          "?tierId=t&roomId=r&gameType=x", "?tierId=t&roomId=r&gameType=9", "", "?link=%zz"}) {
        hosted::Links::Open(std::string("https://pelvar.example/") + query);
    }
    Settle();
    // The links opened after the first name no valid referrer, and they must not clear the one
    // already held.
    EXPECT_EQ(Links::Parameters.ReferrerId, "42");
    EXPECT_EQ(Links::Parameters.RoomId, "");
    EXPECT_EQ(Links::Parameters.TierId, "");
}

TEST_F(ServicesTest, ConfigurationEndsWithTheDefaultsWithoutANetwork) {
    hosted::Backend::Instance().Connection.SetNetworkAvailable(false);
    Settle();
    EXPECT_TRUE(FirebaseRemoteConfigClient::Initialized);
    // The built-in default is one day: 24 x 60 x 60 x 1000 = 86400000 milliseconds.
    EXPECT_EQ(hosted::Backend::Instance().RemoteConfig.GetValue("Daily_Gift_Duration"),
              R"({"SegmentId":"01_Day","TimeStamp":{"value":86400000}})");
}

}  // namespace
}  // namespace Pelvar
