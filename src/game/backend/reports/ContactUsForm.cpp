/*
 * Runs a contact form: it sets the texts when enabled, checks the input on a click of the send
 * button and hands the message to Reporter. The outcome comes back as a translation key, which the
 * pop-up shows. Language and callbacks are static, so forms share them, and the language must be
 * set before a form is enabled.
 */
#include "game/backend/reports/ContactUsForm.h"

#include "base/Utf8.h"
#include "game/backend/reports/Reporter.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"

namespace Pelvar {

REGISTER_COMPONENT(ContactUsForm);

namespace {

Pelvar::Language InGame(ContactUsForm::Language language) {
    switch (language) {
        case ContactUsForm::Language::English: return Pelvar::Language::English;
        case ContactUsForm::Language::Hindi: return Pelvar::Language::Hindi;
        case ContactUsForm::Language::Arabic: break;
    }
    // Reached for Arabic and also for a value outside the enum.
    return Pelvar::Language::Arabic;
}

}  // namespace

void ContactUsForm::CloseMethod() {
    // The form is switched off first, so CloseCallback finds it closed.
    SetActive(false);
    Call(CloseCallback);
}

void ContactUsForm::Awake() {
    _send->OnClick.Add(*this, [this] {
        ShowText(*_popUpMessage, TrySend());
        _popUp->SetActive(true);
    });
}

void ContactUsForm::OnEnable() {
    _popUp->SetActive(false);
    ShowText(*_formTitle, "Contact-Form-Title");
    ShowText(*_nameLabel, "Contact-Form-Name");
    ShowText(*_emailLabel, "Contact-Form-Email");
    ShowText(*_messageLabel, "Contact-Form-Message");
    ShowText(*_sendLabel, "Contact-Form-Send");
    ShowText(*_popUpButtonLabel, "Contact-Form-Ok");
    for (Label* label : {_nameLabel.Get(), _emailLabel.Get(), _messageLabel.Get()}) {
        label->Horizontal = language == Language::Arabic ? Align::Right : Align::Left;
    }
    Call(EnableCallback);
}

void ContactUsForm::OnDisable() {
    // Emptied so that the next opening starts blank; a field that is missing is skipped.
    for (InputField* field : {_name.Get(), _email.Get(), _message.Get()}) {
        if (field) field->SetText("");
    }
    Call(DisableCallback);
}

void ContactUsForm::ShowText(Label& label, std::string_view key) const {
    label.SetUnshapedText(Translation::GetLocalized(key).In(InGame(language)));
}

std::string_view ContactUsForm::TrySend() const {
    // Lengths count UTF-16 units, not bytes: a three-letter Arabic name counts as 3, though it
    // takes six bytes in UTF-8.
    if (base::Utf16Length(_name->Text()) < 3 || base::Utf16Length(_email->Text()) < 4 ||
        _message->Text().empty()) {
        return "Contact-Form-Unfilled";
    }
    if (!hosted::Backend::Instance().Connection.NetworkAvailable()) return "Contact-Form-Offline";
    Reporter::SendContactUsMessage("Contact Us", _name->Text(), _email->Text(), _message->Text(), "");
    // Tells that the message was handed over; the server's answer goes only to Reporter's trace.
    return "Contact-Form-Sent";
}

}  // namespace Pelvar
