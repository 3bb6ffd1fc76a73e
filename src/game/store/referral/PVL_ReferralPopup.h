#pragma once

#include <string>
#include <string_view>

#include "engine/gui/Widgets.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// Lets a new player name the friend who invited them, by the friend's player id, and claims the welcome
/// reward for it. Skipping it stops the offer at start-up for good.
class PVL_ReferralPopup final : public PVL_LevelThreePanel {
public:
    static constexpr int PlayerIdLength = 9;

    /// Nine letters, digits, "-" or "_": anything else could name another node.
    static bool IsPlayerId(std::string_view text);
    /// At start-up: for a player whom nobody has referred yet and who has not skipped this.
    static bool IsDue();

    void Show();
    void Hide();
    void Search(const std::string& playerId);
    /// Shares the player's own invitation link, and then tells how the reward comes. It claims nothing.
    void Refer();
    void InvokePopUp();
    /// The last text that went to the share sheet.
    const std::string& Message() const { return _message; }

    void Awake() override;
    void Start() override;

private:
    void ShowResult(bool found);
    /// The found player, as a friend row shows one; both of its buttons name that player.
    void ShowFound(const PlayerMiniProfile& profile);
    void Accept(const std::string& userId);

    Element<Button> SkipButton{this, "ReferralSkip"};
    Element<Button> SearchButton{this, "ReferralSearch"};
    Element<InputField> SearchInputField{this, "ReferralInput"};
    Element<Node> HolderResult{this, "ReferralResult"};
    Element<Label> NotFoundText{this, "ReferralNotFound"};
    Element<Node> FindFriendElement{this, "ReferralFound"};
    Element<Label> _foundName{this, "ReferralFoundName"};
    Element<PVL_PlayerPicture> _foundPicture{this, "ReferralFoundPicture"};
    Element<Button> _profileButton{this, "ReferralFoundProfile"};
    Element<Button> _acceptButton{this, "ReferralAccept"};
    Element<Button> _inviteButton{this, "ReferralInvite"};
    std::string _message;
};

}  // namespace Pelvar
