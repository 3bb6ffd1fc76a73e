#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "game/ui/layers/ScreenSlot.h"

namespace Pelvar {

class PVL_ChatsPanel;
class PVL_CouponsPanel;
class PVL_DailyGiftsPanel;
class PVL_GoldenLeaderboardPanel;
class PVL_OnlinePlayPanel;
class PVL_PublicChatPanel;
class PVL_Settings;
class PVL_TournamentPanel;
class PVL_TournamentsPanel;
class PVL_VIPLobby;

/// The middle layer of the home scene: the full-screen panels that slide up over the tabs.
class PVL_LevelTwoParent : public Instancer<PVL_LevelTwoParent> {
public:
    Element<engine::Canvas> Canvas{this, "."};
    Element<Node> Blur{this, "LevelTwoBlur"};

    ScreenSlot<PVL_DailyGiftsPanel> DailyGiftsPanel{this};
    ScreenSlot<PVL_OnlinePlayPanel> OnlinePlayPanel{this};
    ScreenSlot<PVL_Settings> SettingsPanel{this};
    ScreenSlot<PVL_GoldenLeaderboardPanel> GoldenLeaderboardPanel{this};
    ScreenSlot<PVL_PublicChatPanel> PublicChatPanel{this};
    ScreenSlot<PVL_CouponsPanel> CouponsPanel{this};
    ScreenSlot<PVL_TournamentPanel> TournamentPanel{this};
    ScreenSlot<PVL_TournamentsPanel> TournamentsPanel{this};
    ScreenSlot<PVL_ChatsPanel> ChatsPanel{this};
    ScreenSlot<PVL_VIPLobby> VIPLobby{this};

    /// Records that `panel` opens or, given nothing, that the newest one closes.
    static void UpdateShowing(PVL_LevelTwoPanel* panel);
    /// `IsAnyShowing`, and false in a scene without this layer.
    static bool CoversScreen();

    bool IsAnyShowing() const { return _isAnyShowing; }
    void RefreshAnyShowing();
    bool HasOpenPanels() const { return !_panelsOrder.empty(); }
    void CheckEffectsSettings();

    void Start() override;

private:
    std::vector<std::string> _panelsOrder;
    bool _isAnyShowing = false;
};

}  // namespace Pelvar
