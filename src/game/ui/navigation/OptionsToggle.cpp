/*
 * Turns a tap on a tab button into a request to the bar above it, and draws the tab as selected,
 * available or unavailable. OnClick does not change the look itself: the pager calls Select and
 * Deselect once the slide has ended.
 */
#include "game/ui/navigation/OptionsToggle.h"

#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/HomeScreen.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {
namespace {

constexpr float UnavailableAlpha = 0.35f;

}  // namespace

REGISTER_COMPONENT(OptionsToggle);

void OptionsToggle::Configure(const Attributes& attributes) {
    // This attribute alone decides whether the title is recoloured at all.
    _changeTextColor = attributes.Has("onTextColor");
    _onTextColor = attributes.GetColor("onTextColor");
    _offTextColor = attributes.GetColor("offTextColor");
}

void OptionsToggle::Awake() {
    _button->OnClick.Add(*this, [this] { OnClick(); });
}

bool OptionsToggle::HasScreen() const {
    return Panel && !Panel->Children().empty();
}

void OptionsToggle::OnClick() {
    auto* bar = GetNode().GetInParents<PVL_NavBar>();
    // Drops the tap while pages move, on the tab already open and on one without a screen. Index
    // must have been set by the pager before this.
    if (!bar || !bar->CanPress || bar->CurrentIndex() == Index || !HasScreen()) return;

    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    HomeScreen::Get().HideNotifications();
    bar->SetCurrentIndex(Index);
}

void OptionsToggle::Select() {
    ShowState(true);
    if (Indicator) Indicator->SetActive(false);
}

void OptionsToggle::Deselect() {
    ShowState(false);
}

void OptionsToggle::ShowState(bool selected) {
    if (_changeTextColor) _title->SetColor(selected ? _onTextColor : _offTextColor);
    _button->SetInteractable(!selected && HasScreen());
    _on->SetActive(selected);
    _off->SetActive(!selected);
    // A selected tab keeps full alpha even when its page is empty.
    GetNode().GetOrAdd<CanvasGroup>().SetAlpha(selected || HasScreen() ? 1 : UnavailableAlpha);
}

}  // namespace Pelvar
