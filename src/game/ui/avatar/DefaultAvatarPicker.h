#pragma once

#include "engine/gui/Widgets.h"
#include "game/ui/avatar/DefaultAvatarElement.h"

namespace Pelvar {

/// The grid of built-in avatars on the popup canvas.
class DefaultAvatarPicker : public Component {
public:
    /// The game's one table of built-in avatars. Stored descriptors index it, so its order must not change.
    Elements<DefaultAvatarElement> DefaultAvatars{this, "AvatarGrid/*"};
    /// The cell touched last, whether or not the choice was confirmed.
    int SelectedAvatar = 0;

    /// The picture at that index, or the default avatar if there is none.
    Sprite Picture(int index) const;

    /// Opens at the player's present avatar. `callback` runs when a choice is confirmed.
    void Show(Action callback);
    void Hide();
    void SetRandom();

    void Awake() override;

private:
    void SelectCurrentAvatar();
    void Submit();

    Element<Button> _background{this, "AvatarBackdrop"};
    Element<Node> _blur{this, "AvatarBlur"};
    Element<Node> _holder{this, "AvatarHolder"};
    Element<Button> _submitButton{this, "AvatarSubmit"};
    Element<Button> _cancelButton{this, "AvatarCancel"};
    Action _callback;
    bool _isOpen = false;
};

}  // namespace Pelvar
