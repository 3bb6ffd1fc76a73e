/*
 * Runs the one popup slot of the canvas. `Open` makes a numbered `Showing`, puts it in `_open`,
 * fills title, content and buttons from its settings and starts the entry animation. A button
 * press or a tap outside first asks `Answerable`, which rules out a popup that is closing, and
 * then leads to `Close` or, if the popup stays, straight to the submit action. `Close` marks the
 * showing, and after a timed wait `FinishClose` frees the canvas and runs the queued actions.
 * Showings are held by `shared_ptr`, so one can finish closing after another has taken `_open`.
 */
#include "game/ui/popups/GenericPopUpUi.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/FullDisk.h"
#include "engine/text/Shaper.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/StoredSettings.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/DiskFullNotice.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"

namespace Pelvar {
namespace {

constexpr float InSeconds = 0.2f;
// Also how long `Close` waits before `FinishClose` runs the queued actions.
constexpr float OutSeconds = 0.15f;
constexpr float MessageWidth = 340;

bool LayersNeedBlur() {
    return StoredSettings::EffectsEnabled() && !PVL_LevelThreeParent::CoversScreen() &&
           !PVL_LevelTwoParent::CoversScreen();
}

// With a screen 800 high and a body 400 high this gives -600. A body centred there has its top
// edge at -400, the bottom edge of the screen.
float JustBelowScreen(const Node& body) {
    return -(Screen::Height + body.Size().y) / 2;
}

}  // namespace

/// One popup from its show to the end of its hide, with what it holds meanwhile.
struct GenericPopUpUi::Showing {
    // `Open` initialises by position, so the number and the settings must stay the first two
    // members.
    int Number = 0;
    PopUpSettings Settings;
    BackLock Lock;
    // Has no destructor that gives the share back, so `Open` or `FinishClose` has to release it.
    CanvasHold Canvas;
    bool Closing = false;
    std::vector<Action> AfterClose;
};

REGISTER_COMPONENT(GenericPopUpUi);

void GenericPopUpUi::Awake() {
    InstancerPersistant::Awake();
    // Holds may have been taken before this canvas existed; the count kept them, and here it takes
    // effect.
    GenericPopupCanvas->SetEnabled(GenericPopUp::CanDisableCanvasBlocker() > 0);
    // Saved before a popup overwrites the sprite, as the icon popup falls back to it.
    DefaultMessageIcon = MessageIcon->GetSprite();
    _backFadeAlpha = _backFade->Alpha();
    _singleButton->OnClick.Add(*this, [this] { Submit(false); });
    AcceptButton->OnClick.Add(*this, [this] { Submit(true); });
    _rejectButton->OnClick.Add(*this, [this] { Reject(); });
    _backBack->OnClick.Add(*this, [this] { TapOutside(); });
    SingleLineInput->OnSubmit.Add(*this, [this](const std::string&) { Submit(true); });
    engine::FullDisk::Noticed().Add(*this, [] { DiskFullNotice::Show(); });
}

// Numbers count up from 1, which leaves 0 free to mean no showing in `OpenShowing` and whichever
// is open in `Close`.
int GenericPopUpUi::Open(std::string kind, Node& content, PopUpSettings settings) {
    auto showing = std::make_shared<Showing>(++_showings, std::move(settings));
    // Taken before the replaced popup lets go, so the count goes 1, 2, 1 and the canvas is not
    // switched off in between.
    showing->Canvas.Take();
    showing->Lock.Take(std::move(kind));
    // One that is on its way out finishes by itself; one that is replaced just goes.
    if (_open && !_open->Closing) _open->Canvas.Release();
    _open = showing;
    DefaultAvatarPicker->Hide();

    const std::string& title = showing->Settings.Title;
    _titleSection->SetActive(!title.empty());
    _panelTitle->SetText(title);
    // The content has to be one of `_contents`, since a panel outside that list would not be
    // switched on here.
    for (const Ref<Node>& panel : _contents) panel->SetActive(panel == &content);
    ShowButtons(showing->Settings);

    PopUpBlur->SetActive(LayersNeedBlur());
    RootPanel->SetAsLastSibling();
    RootPanel->SetActive(true);
    InAnimation();
    return showing->Number;
}

void GenericPopUpUi::ShowButtons(const PopUpSettings& settings) {
    const bool two = settings.SubmissionType == ButtonType::TwoButtons;
    _singleButton->SetActive(!two);
    _acceptRejectPanel->SetActive(two);
    _singleButtonText->SetText(settings.SubmitBttnText);
    _acceptButtonText->SetText(settings.SubmitBttnText);
    _rejectButtonText->SetText(settings.CancelBttnText);
    // An earlier picture popup may have left this shared button disabled.
    AcceptButton->SetInteractable(true);
}

// If that showing has already gone or been replaced, `next` runs at once. If it is closing, `next`
// joins the queue and the wait is not restarted, so two calls during one close run both actions in
// order.
void GenericPopUpUi::Close(int showing, Action next) {
    if (!_open || (showing != 0 && showing != _open->Number)) return Call(next);
    _open->AfterClose.push_back(std::move(next));
    if (std::exchange(_open->Closing, true)) return;

    DefaultAvatarPicker->Hide();
    OutAnimation();
    // Timed apart from the slide, which the next popup may take over.
    Sequence(*this).AppendInterval(OutSeconds).OnComplete(*this, [this, closing = _open] {
        FinishClose(*closing);
    });
}

void GenericPopUpUi::FinishClose(Showing& showing) {
    // False when another popup took over during the wait; the root panel and the blur then belong
    // to that one.
    if (_open.get() == &showing) {
        _open.reset();
        RootPanel->SetActive(false);
        PopUpBlur->SetActive(false);
    }
    showing.Canvas.Release();
    // `_open` no longer points here, so an action that calls `Close` or `Open` cannot grow this
    // list while it is walked.
    for (const Action& next : showing.AfterClose) RunLogged([&] { Call(next); });
    // Released last, so the back key stays blocked while the actions run.
    showing.Lock.Release();
}

void GenericPopUpUi::InAnimation() {
    // Brings the body's size up to date with the new content, as `JustBelowScreen` reads it below.
    Gui::LayOut(*_panelHolder);
    // A close that is still under way may have tweens on the same nodes.
    Tweens::Kill(*_backFade);
    Tweens::Kill(*_panelHolder);
    _backFade->SetAlpha(_backFadeAlpha);
    Tweens::Fade(*_backFade, 0, InSeconds).SetEase(AnimationCurves::DECCELERATE_EASE());
    _panelHolder->SetAnchoredPosition({0, JustBelowScreen(*_panelHolder)});
    Tweens::AnchorMoveY(*_panelHolder, 0, InSeconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

void GenericPopUpUi::OutAnimation() {
    Tweens::Kill(*_backFade);
    Tweens::Kill(*_panelHolder);
    Tweens::Fade(*_backFade, 0, OutSeconds).SetEase(AnimationCurves::ACCELERATE_EASE());
    _panelHolder->SetAnchoredPosition({0, JustBelowScreen(*_panelHolder)});
    Tweens::AnchorMoveY(*_panelHolder, 0, OutSeconds).SetEase(AnimationCurves::DECCELERATE_EASE());
}

int GenericPopUpUi::OpenShowing() const {
    return _open && !_open->Closing ? _open->Number : 0;
}

// Null during the closing wait, so a second press does not answer the popup twice.
const PopUpSettings* GenericPopUpUi::Answerable() const {
    return _open && !_open->Closing ? &_open->Settings : nullptr;
}

void GenericPopUpUi::Submit(bool byAcceptButton) {
    const PopUpSettings* settings = Answerable();
    if (!settings) return;
    if (!byAcceptButton) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    } else if (settings->PlaysAcceptSound) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    }

    // Both are copied, and the answer is read, at the press. By the end of a close a later popup
    // may have refilled the same input field, and without a close the action itself may open a
    // popup that drops these settings.
    const Action submit = [action = settings->OnSubmitCallback,
                           deliver = settings->Read ? settings->Read() : Action()] {
        Call(action);
        Call(deliver);
    };
    if (settings->IsHidableOnSubmit) {
        Close(0, submit);
    } else {
        submit();
    }
}

void GenericPopUpUi::Reject() {
    const PopUpSettings* settings = Answerable();
    if (!settings) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    Close(0, {});
    // Runs at once rather than after the wait. The settings stay valid even if it opens another
    // popup, because the timer in `Close` holds the showing.
    Call(settings->OnCancelCallback);
}

void GenericPopUpUi::TapOutside() {
    const PopUpSettings* settings = Answerable();
    if (!settings || !settings->IsBackBackable) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    // In a two-button popup the tap closes without running either callback.
    Close(0, settings->SubmissionType == ButtonType::OneButton ? settings->OnCancelCallback : Action());
}

std::string GenericPopUpUi::WrapMessage(std::string_view message) const {
    if (LanguageSelector::IsLTR()) return std::string(message);
    // The simple message's font size serves the icon popup too, cut to a whole number: 28.5 counts
    // as 28.
    const TextStyle style = FeedbackManager::DefaultTMPFont(std::trunc(SimpleMessageText->FontSize));
    return StringExtension::FixLetters(Shaper::ShapeWrapped(message, MessageWidth, style));
}

void GenericPopUpUi::ShowPreview(const Sprite& picture) {
    PreviewImage->SetSprite(picture);
    DummyPreviewImage->SetActive(!picture);
    AcceptButton->SetInteractable(static_cast<bool>(picture));
}

bool GenericPopUpUi::NeedsBlur() const {
    return LayersNeedBlur() && !PopUpBlur->ActiveInHierarchy();
}

}  // namespace Pelvar
