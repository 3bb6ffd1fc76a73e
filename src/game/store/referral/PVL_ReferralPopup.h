#pragma once

#include <string>
#include <string_view>

#include "engine/gui/Widgets.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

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

    void Awake() override;
    void Start() override;

private:
    void ShowResult(bool found);
    void Accept(const std::string& userId);

    Element<Button> SkipButton{this, "ReferralSkip"};
    Element<Button> SearchButton{this, "ReferralSearch"};
    Element<InputField> SearchInputField{this, "ReferralInput"};
    Element<Node> HolderResult{this, "ReferralResult"};
    Element<Label> NotFoundText{this, "ReferralNotFound"};
    Element<Node> FindFriendElement{this, "ReferralFound"};
    Element<Label> _foundName{this, "ReferralFoundName"};
    Element<Button> _acceptButton{this, "ReferralAccept"};
};

}  // namespace Pelvar
