/*
 * Shows a consent form for one sign-in request at a time and hands back either a consent or
 * nothing. `Show` stores the request and takes the back lock; the button, the submit key, cancel
 * and the back key end in `Answer`, which empties `_request` and frees the lock a frame later.
 * `_request` being set is what marks the sheet as open.
 */
#include "game/services/device/ConsentSheet.h"

#include "base/Utf8.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"

namespace Pelvar {

REGISTER_COMPONENT(ConsentSheet);

void ConsentSheet::Awake() {
    InstancerPersistant::Awake();
    if (!IsInstance()) return;
    hosted::ConsentRequested().Add(*this, [this](const auto& request) { Show(request); });
    _name->OnValueChanged.Add(
        *this, [this](const auto& name) { _allow->SetInteractable(!base::Trim(name).empty()); });
    _name->OnSubmit.Add(*this, [this](const auto&) { Allow(); });
    _allow->OnClick.Add(*this, [this] { Allow(); });
    _cancel->OnClick.Add(*this, [this] { Answer(std::nullopt); });
}

void ConsentSheet::Update() {
    // The sheet is not the game's, so it takes the back key even while the game has that locked.
    if (Input::BackReleased()) Answer(std::nullopt);
}

void ConsentSheet::Show(const hosted::ConsentRequest& request) {
    constexpr const char* titles[] = {"Consent-Social", "Consent-Platform", "Consent-Games"};
    // A request still open is answered with no consent before the new one replaces it, so its
    // caller is not left waiting.
    if (_request) Call(_request->Answer, std::nullopt);
    _request = request;
    _backLock.Take(TypeName());

    _holder->SetActive(true);
    // The provider's number is the index, so the order of `titles` must follow the enum.
    _title->SetKey(titles[static_cast<int>(request.Provider)]);
    _emailRow->SetActive(request.Provider == hosted::SignInProvider::SocialNetwork);
    _sharesEmail->SetIsOn(true);
    _name->SetText("");
    _allow->SetInteractable(false);
    _name->Focus();
    _body->SetLocalScale(0.9f);
    Tweens::Scale(*_body, 1, 0.15f);
}

void ConsentSheet::Allow() {
    const auto name = base::Trim(_name->Text());
    // Submitting from the field does not go through the button, so the name is checked again here.
    if (!name.empty()) Answer(hosted::Consent{name, _sharesEmail->IsOn()});
}

void ConsentSheet::Answer(const std::optional<hosted::Consent>& consent) {
    // `Update` calls this on a back key even with no sheet open; that ends here.
    if (!_request) return;
    Call(std::exchange(_request, std::nullopt)->Answer, consent);
    _holder->SetActive(false);
    // Next frame, or the same key press would also reach the screen beneath.
    Dispatcher::Enqueue(*this, [this] {
        if (!_request) _backLock.Release();
    });
}

}  // namespace Pelvar
