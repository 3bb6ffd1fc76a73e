#include "game/backend/reports/ContactUsForm.h"

#include "base/Utf8.h"
#include "game/backend/reports/Reporter.h"
#include "hosted/Backend.h"

namespace Pelvar {

REGISTER_COMPONENT(ContactUsForm);

namespace {

/// The Arabic texts are already shaped and in drawing order.
const char* InLanguage(const char* english, const char* arabic) {
    return ContactUsForm::language == ContactUsForm::Language::English ? english : arabic;
}

}  // namespace

void ContactUsForm::CloseMethod() {
    SetActive(false);
    Call(CloseCallback);
}

void ContactUsForm::Awake() {
    _send->OnClick.Add(*this, [this] {
        _popUpMessage->SetText(TrySend());
        _popUp->SetActive(true);
    });
}

void ContactUsForm::OnEnable() {
    _popUp->SetActive(false);
    _formTitle->SetText(InLanguage("Contact Us", "ﺎﻨﻌﻣ ﻞﺻﺍﻮﺗ"));
    _nameLabel->SetText(InLanguage("Name..", "..ﻢﺳﻻﺍ"));
    _emailLabel->SetText(InLanguage("Email..", "..ﻲﻧﻭﺮﺘﻜﻟﻻﺍ ﺪﻳﺮﺒﻟﺍ"));
    _messageLabel->SetText(InLanguage("Message..", "..ﺔﻟﺎﺳﺮﻟﺍ"));
    _sendLabel->SetText(InLanguage("SEND", "ﻝﺎﺳﺭﺇ"));
    _popUpButtonLabel->SetText(InLanguage("OK", "ﻖﻓﺍﻮﻣ"));
    for (Label* label : {_nameLabel.Get(), _emailLabel.Get(), _messageLabel.Get()}) {
        label->Horizontal = language == Language::English ? Align::Left : Align::Right;
    }
    Call(EnableCallback);
}

void ContactUsForm::OnDisable() {
    for (InputField* field : {_name.Get(), _email.Get(), _message.Get()}) {
        if (field) field->SetText("");
    }
    Call(DisableCallback);
}

const char* ContactUsForm::TrySend() const {
    if (base::Utf16Length(_name->Text()) < 3 || base::Utf16Length(_email->Text()) < 4 ||
        _message->Text().empty()) {
        return InLanguage("Please make sure that all fields are filled.", "لﻮﻘﺤﻟﺍ ﺔﻓﺎﻛ ﺔﺌﺒﻌﺗ ﺀﺎﺟﺮﻟﺍ");
    }
    if (!hosted::Backend::Instance().Connection.NetworkAvailable()) {
        return InLanguage("Please check your internet connection!", "!ﺖﻧﺮﺘﻧﻻﺍ ﺔﻜﺒﺸﺑ ﻚﻟﺎﺼﺗﺍ ﻦﻣ ﻖﻘﺤﺘﻟﺍ ﺀﺎﺟﺮﻟﺍ");
    }
    Reporter::SendContactUsMessage("Contact Us", _name->Text(), _email->Text(), _message->Text(), "");
    return InLanguage("Message sent successfully.", "ﺡﺎﺠﻨﺑ ﻝﺎﺳﺭﻻﺍ ﻢﺗ");
}

}  // namespace Pelvar
