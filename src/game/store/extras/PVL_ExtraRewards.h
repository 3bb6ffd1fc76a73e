#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "protocol/functions/Rewards.h"

namespace Pelvar {

/// Free coins outside matches: for watching a rewarded video, and for sharing the game, a few times in all.
/// The home screen's free-coins button opens it.
class PVL_ExtraRewards final : public PVL_LevelThreePanel {
public:
    static constexpr const char* ShareRewardId = protocol::functions::ClaimReward::ShareGame;

    /// Each offer shows only while the player may still earn it.
    void Show();
    void UpdateAdButtonInteractable();
    void UpdateGameShareInteractable();
    /// Claims the share reward; the server counts the shares.
    void InvokeReward();
    /// The last text that went to the share sheet.
    const std::string& Message() const { return _message; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WatchAd();
    void ShareGame();
    void Close();

    Element<Label> WatchAdValue{this, "ExtraRewardsAdValue"};
    Element<Label> ShareGameValue{this, "ExtraRewardsShareValue"};
    Element<Button> WatchAdOption{this, "ExtraRewardsWatchAd"};
    Element<Button> ShareGameButton{this, "ExtraRewardsShare"};
    Element<Node> _nothingLeft{this, "ExtraRewardsNone"};
    std::string _message;
};

}  // namespace Pelvar
