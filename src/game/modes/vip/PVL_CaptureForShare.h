#pragma once

#include <filesystem>
#include <functional>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/online/vip/VipRoom.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

/// Draws the invitation card of a VIP room for one frame and keeps it as a picture, which goes out with the
/// room's link and text when the player shares the room.
class PVL_CaptureForShare final : public Component {
public:
    using PathOnComplete = std::function<void(const std::filesystem::path& picture)>;

    /// Pixels on each side of the picture, which is the square at the top left of the screen.
    static constexpr int Side = 512;
    /// Written again at every share.
    static constexpr const char* ShareImage = "WhatsAppShare.png";

    /// Fills the card for `room` and the signed-in player, captures it at the end of the frame, and hands the
    /// picture's file on, or an empty path when it could not be written.
    void TakeScreenShot(const VipRoom::Listing& room, PathOnComplete pathOnComplete);

    void Awake() override;

private:
    void Fill(const VipRoom::Listing& room);
    Step Capture(PathOnComplete pathOnComplete);

    Element<Node> Card{this, "VipInviteCard"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "VipCardPicture"};
    Element<Label> PlayerName{this, "VipCardName"};
    Element<Label> RoomId{this, "VipCardRoomId"};
    Element<Label> GameType{this, "VipCardGameType"};
    Element<Node> Stakes{this, "VipCardStakes"};
    Element<Label> Stake{this, "VipCardStake"};
    Element<Label> Prize{this, "VipCardPrize"};
    Element<Node> Private{this, "VipCardPrivate"};
};

}  // namespace Pelvar
