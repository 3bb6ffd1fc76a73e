// What the seats' panels show of the players who sit there.
#include <gmock/gmock.h>

#include "game/MatchTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {
namespace {

using SeatPanelsTest = MatchTest;

// The second player of a game on this device is a guest of the signed-in player, who alone is a VIP here.
TEST_F(SeatPanelsTest, TheGuestOnThisDeviceHasAFaceOfHisOwnInAPlainFrame) {
    Driver.StartGame();
    Flow("home");
    PelvarPlayer::LocalStats().VIPUntil = JDateTime::Now().AddMilliseconds(7LL * 24 * 3'600'000);
    Do("tap PlayLocal");
    Do("until SkipPowder 30");
    Do("tap SkipPowder");
    AwaitFirstTurn();

    const PVL_PlayerPicture::PlayerPictureDetails& own = *Panel(0).PlayerProfilePicture->ActivePictureDetails;
    const PVL_PlayerPicture::PlayerPictureDetails& guest =
        *Panel(1).PlayerProfilePicture->ActivePictureDetails;
    EXPECT_EQ(own.UserId, PelvarPlayer::UserId());
    EXPECT_EQ(own.VIPCount, "VIP");
    EXPECT_EQ(guest.UserId, "");
    EXPECT_EQ(guest.VIPCount, "");
    EXPECT_EQ(guest.FrameSprite, GameStatics::AllData().Frames.at(PVL_PlayerPicture::Basic).Frame);
    std::vector<Sprite> builtIn;
    for (const auto& character : GameStatics::AllData().Characters) builtIn.push_back(character.Sprite);
    EXPECT_THAT(builtIn, testing::Contains(guest.AvatarSprite));
}

}  // namespace
}  // namespace Pelvar
