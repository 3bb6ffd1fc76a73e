#pragma once

#include <memory>
#include <vector>

#include "engine/gui/ScrollView.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class PVL_BetOption;

/// The stake picker of a challenge: a card for each ordinary table, whose play button challenges the friend
/// at that table with the room hub's game type.
class PVL_SelectTierPopup final : public PVL_LevelThreePanel {
public:
    /// `callback` runs when the picker is closed by going back.
    /// Opens it for the friend challenges of the social screens.
    static void ConnectToSocial();

    void Show(std::shared_ptr<PlayerMiniProfile> playerProfile, VoidCallback callback = {});
    /// With its back handler, when the challenge has gone on to a match.
    void Close();
    void SwitchTiers(int nextIndex);
    void Snap();
    void SelectTier(PVL_BetOption& selectedTier);
    const std::shared_ptr<PlayerMiniProfile>& Friend() const { return _playerProfile; }

    void Awake() override;
    void OnDisable() override;

private:
    void Init();
    void DestroyTiers();
    void Play(PVL_BetOption& card);
    void MoveTo(int index);
    void ShowArrows();
    int CardCount() const { return static_cast<int>(_cards.size()); }
    float PositionOf(int index) const;

    Element<Button> NextButton{this, "ChallengeNextTable"};
    Element<Button> PrevButton{this, "ChallengePreviousTable"};
    Element<ScrollView> Scroll{this, "ChallengeTables"};

    std::vector<Ref<PVL_BetOption>> _cards;
    Ref<PVL_BetOption> _selectedTier;
    std::shared_ptr<PlayerMiniProfile> _playerProfile;
    int _currentIndex = 0;
};

}  // namespace Pelvar
