#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

class PVL_PlayerPicture;
class PVL_PlayerInfoUI;

/// One player at the table to whom a gift can be thrown.
class PlayerGiftElement : public Component {
public:
    VoidCallback SelectionCallback;
    VoidCallback UnSelectionCallback;
    /// The seat of the player.
    int Index = 0;

    void PopulatePlayer(int seat, const std::string& name, const PVL_PlayerInfoUI& panel);
    bool IsSelected() const { return _selected; }
    /// Also tells the callbacks.
    void SetSelected(bool selected);

    void Start() override;

private:
    Element<Toggle> Toggle{this, "."};
    Element<Node> Selection{this, "GiftPlayerMark"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "GiftPlayerPicture"};
    Element<Label> PlayerName{this, "GiftPlayerName"};

    bool _selected = false;
};

}  // namespace Pelvar
