#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The one avatar widget: a player's picture in the frame that the player has earned or chosen. In a layout
/// it is the piece `<PlayerPicture name="..." size="64"/>`.
class PVL_PlayerPicture : public Component {
public:
    /// Slots in the catalogue's list of frames. `Count` is the computer's frame, and VIP frame n is
    /// `Count` + n.
    enum FrameTypes {
        Basic,
        Leaderboard_First,
        Leaderboard_Tier1,
        Leaderboard_Tier2,
        Leaderboard_Tier3,
        Leaderboard_Tier4,
        Admin,
        Count
    };

    struct PlayerPictureDetails {
        /// Empty until it has been fetched by `AvatarUrl`.
        Sprite AvatarSprite;
        Sprite BadgeSprite;
        Sprite FrameSprite;
        Sprite MaskSprite;
        Color VIPCountColor = Color::Clear();
        /// The label under the picture.
        std::string VIPCount;
        bool EnableFrameGradient = false;
        /// The frame keeps the colour that the layout gave it.
        bool UseOriginalFrameColor = false;
        std::string UserId;
        std::string AvatarUrl;
    };
    /// Shared, because the picture is written into the record when it arrives.
    using Details = std::shared_ptr<PlayerPictureDetails>;
    using PictureCallback = std::function<void(const Sprite&)>;

    static Details GetPictureDetails(const std::string& avatarUrl, const std::string& userId, bool isVIP);
    /// The record carries the default picture; the real one goes to `onSuccess`.
    static Details GetPictureDetails(const std::string& avatarUrl, const std::string& userId, bool isVIP,
                                     PictureCallback onSuccess);
    /// That picture, or the default one, in a plain frame.
    static Details GetDefault(Sprite avatar = {}, int frameSlot = Basic);

    /// `onSuccess` gets the picture finally shown, unless the widget has been given another player by then.
    void SetPlayerPicture(const std::string& avatarUrl, const std::string& userId, bool isVIP,
                          PictureCallback onSuccess = {});
    void SetPlayerPicture(Details details, PictureCallback onSuccess = {});
    void SetDefault(Sprite avatar = {}, int frameSlot = Basic);

    /// The record shown last, for copying this look onto another widget.
    Details ActivePictureDetails;

    Element<Image> Avatar{this, "Avatar"};
    Element<Image> Badge{this, "Badge"};
    Element<Image> Frame{this, "Frame"};
    Element<Image> Mask{this, "Mask"};
    Element<Label> Text{this, "Text"};
    Element<GradientEffect> FrameGradient{this, "Frame"};

private:
    void ShowFrame(const PlayerPictureDetails& details);
    void ShowAvatar(const Sprite& picture);

    std::optional<Color> _originalColor;
};

}  // namespace Pelvar
