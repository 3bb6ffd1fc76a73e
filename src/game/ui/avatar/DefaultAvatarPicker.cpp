/*
 * Lets the player choose one built-in avatar and hands the result to the popup's preview and to
 * the caller's callback. Toggles write the index of the touched cell into SelectedAvatar, and
 * Submit turns that index into a picture. Show preselects a cell from the stored descriptor, and
 * `_isOpen` lets a showing end once, whichever button ends it.
 */
#include "game/ui/avatar/DefaultAvatarPicker.h"

#include "engine/core/Random.h"
#include "game/foundation/LocalPlayer.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/Slide.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {

REGISTER_COMPONENT(DefaultAvatarElement);
REGISTER_COMPONENT(DefaultAvatarPicker);

void DefaultAvatarPicker::Awake() {
    _submitButton->OnClick.Add(*this, [this] { Submit(); });
    _cancelButton->OnClick.Add(*this, [this] { Hide(); });
    _background->OnClick.Add(*this, [this] { Hide(); });
    for (int index = 0; index < std::ssize(DefaultAvatars); ++index) {
        DefaultAvatars[index]->Toggle->OnValueChanged.Add(*this, [this, index](bool on) {
            // A cell that goes off reports too, and must not overwrite the choice.
            if (on) SelectedAvatar = index;
        });
    }
}

Sprite DefaultAvatarPicker::Picture(int index) const {
    if (index < 0 || index >= std::ssize(DefaultAvatars)) return FeedbackManager::DefaultProfileAvatar();
    return DefaultAvatars[index]->Avatar->GetSprite();
}

void DefaultAvatarPicker::SetRandom() {
    SelectedAvatar = Random::Range(0, static_cast<int>(DefaultAvatars.size()));
}

void DefaultAvatarPicker::Show(Action callback) {
    _callback = std::move(callback);
    _isOpen = true;
    GetNode().SetAsLastSibling();
    SetActive(true);
    SelectCurrentAvatar();
    _blur->SetActive(GenericPopUpUi::Instance()->NeedsBlur());
    Slide::In(*_holder);
}

void DefaultAvatarPicker::SelectCurrentAvatar() {
    LocalPlayer& player = LocalPlayer::Get();
    const std::string& descriptor = player.Profile().AvatarUrl;
    if (player.UserId().empty() || descriptor.empty()) {
        SelectedAvatar = 0;
    } else {
        // A descriptor without an avatar number keeps the earlier selection.
        SelectedAvatar = AvatarDescriptor(descriptor).AvatarNumber().value_or(SelectedAvatar);
    }
    // A stored number may lie past the grid: with 12 cells, 12 becomes 0.
    if (SelectedAvatar < 0 || SelectedAvatar >= std::ssize(DefaultAvatars)) SelectedAvatar = 0;
    DefaultAvatars[SelectedAvatar]->Toggle->SetIsOn(true);
}

void DefaultAvatarPicker::Submit() {
    // The buttons stay on screen while the holder slides out, so a late press must not confirm
    // again.
    if (!_isOpen) return;
    GenericPopUpUi::Instance()->ShowPreview(Picture(SelectedAvatar));
    // This runs while the picker still counts as open; if the callback hides it, the Hide below
    // does nothing.
    Call(_callback);
    Hide();
}

void DefaultAvatarPicker::Hide() {
    if (!std::exchange(_isOpen, false)) return;
    Slide::Out(*_holder).OnComplete(*this, [this] { SetActive(false); });
}

}  // namespace Pelvar
