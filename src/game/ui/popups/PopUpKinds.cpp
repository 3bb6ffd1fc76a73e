// How each kind of builder fills its panel of the popup canvas.

#include <filesystem>

#include "game/foundation/GameStatics.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/ArabicPinValidator.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"

namespace Pelvar {
namespace {

GenericPopUpUi& View() {
    return *GenericPopUpUi::Instance();
}

// `Pin` shares the digit filter of whole numbers; hiding it is left to the `Password` flag set in
// `Show`. `Standard` and `Password` leave the switch and accept anything.
InputField::ContentType FieldContent(SingleLinePopUp::ContentType type) {
    using enum SingleLinePopUp::ContentType;
    switch (type) {
        case IntegerNumber:
        case Pin: return InputField::ContentType::Digits;
        case Alphanumeric: return InputField::ContentType::Alphanumeric;
        case EmailAddress: return InputField::ContentType::Email;
        case Standard:
        case Password: break;
    }
    return InputField::ContentType::Any;
}

}  // namespace

// Writes the number through the shared pointer, so a copy captured by a callback before `Show` can
// still close this popup.
void PopUpBuilder::Open(std::string kind, Node& content, PopUpSettings settings) const {
    *_showing = View().Open(std::move(kind), content, std::move(settings));
}

void PopUpBuilder::Hide(Action next) const {
    View().Close(*_showing, std::move(next));
}

TextMessagePopUp& TextMessagePopUp::SetMessage(std::string_view message) {
    return Set(_message, std::string(message));
}

TextMessagePopUp& TextMessagePopUp::Show() {
    // Treated only now, so that the treatment may be chosen before or after the message: a shaped text
    // shaped again would come out backwards.
    const bool shape = _fixRtlLetters && !LanguageSelector::IsLTR();
    // Wrapping comes first and shapes by itself, so the letter setting counts just while wrapping
    // is off. The text goes in before `Open`, whose layout measures the body.
    View().SimpleMessageText->SetText(_messageTextWrap ? View().WrapMessage(_message)
                                      : shape          ? StringExtension::FixRtlLetters(_message)
                                                       : _message);
    Open("TextMessagePopUp", View().SimpleMessageText->GetNode(), _settings);
    return *this;
}

// Shapes at once, not in `Show`, so the canvas must exist and the language be settled by this
// call.
IconTextMessagePopUp& IconTextMessagePopUp::SetMessage(std::string_view message) {
    return Set(_message, View().WrapMessage(message));
}

IconTextMessagePopUp& IconTextMessagePopUp::SetIcon(Sprite icon, Color color) {
    _color = color;
    return Set(_icon, std::move(icon));
}

IconTextMessagePopUp& IconTextMessagePopUp::Show() {
    View().IconTextMessageText->SetText(_message);
    // An empty icon falls back to the sprite saved in `Awake`; otherwise the icon of an earlier
    // popup would remain.
    View().MessageIcon->SetSprite(_icon ? _icon : View().DefaultMessageIcon);
    // The tint belongs to the given icon, so the default one is shown in white whatever colour was
    // passed.
    View().MessageIcon->SetColor(_icon ? _color : Color::White());
    Open("IconTextMessagePopUp", *View().IconTextMessagePanel, _settings);
    return *this;
}

SingleLinePopUp& SingleLinePopUp::Show() {
    InputField& input = *View().SingleLineInput;
    input.Content = FieldContent(_contentType);
    input.Password = _contentType == ContentType::Password || _contentType == ContentType::Pin;
    // The field is shared by successive popups, so a `Pin` filter from an earlier one has to be
    // cleared first.
    input.OnValidateInput = {};
    if (_contentType == ContentType::Pin) {
        input.OnValidateInput = [](std::u32string_view, int, char32_t typed) {
            return ArabicPinValidator::ToPinDigit(typed);
        };
    }
    return OpenWith("SingleLinePopUp", input.GetNode(), input);
}

MultiLinePopUp& MultiLinePopUp::Show() {
    InputField& input = *View().MultiLineInput;
    return OpenWith("MultiLinePopUp", input.GetNode(), input);
}

SelectImagePopUp& SelectImagePopUp::OnSubmit(std::string submitBttnText, LoadTextureCallback callback) {
    _onPicture = std::move(callback);
    // Resolves to the inherited overload, whose action is empty by default, so a plain submit
    // action set earlier is cleared.
    return OnSubmit(std::move(submitBttnText));
}

SelectImagePopUp& SelectImagePopUp::Show() {
    struct Choice {
        Sprite Picture;
        std::string Path;
    };
    // Shared by both buttons and `Read`, so it lives as long as one of their callbacks does. Each
    // pick replaces the whole value: an avatar picked after a picture leaves no picture, just its
    // index as `Path`, such as "3".
    const auto choice = std::make_shared<Choice>();

    GenericPopUpUi& view = View();
    // Replaced at each show, since the button outlives the popup and its old callback would fill
    // an earlier choice.
    view.SelectImageButton->OnClick.Replace(view, [choice] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        InterfaceServices::Get().BrowseImage([choice](const std::string& location, const Sprite& picture) {
            GameStatics::GeneralDebugLogger.Log("Image Location : " + location);
            *choice = {picture, std::filesystem::path(location).filename()};
            View().ShowPreview(picture);
        });
    });
    view.SelectAvatarButton->OnClick.Replace(view, [choice] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        View().DefaultAvatarPicker->Show(
            [choice] { *choice = {.Path = std::to_string(View().DefaultAvatarPicker->SelectedAvatar)}; });
    });

    PopUpSettings settings = _settings;
    settings.SubmissionType = ButtonType::TwoButtons;
    settings.Read = [choice, onPicture = _onPicture]() -> Action {
        // Copies the choice at the press, so a pick that arrives while the popup closes does not
        // alter the answer.
        return [onPicture, chosen = *choice] { Call(onPicture, chosen.Picture, chosen.Path); };
    };
    Open("SelectImagePopUp", *view.ImageSelecorPanel, std::move(settings));
    // Has to follow `Open`, because `ShowButtons` enables the accept button there. This clears the
    // last preview and disables the button while no picture is shown.
    view.ShowPreview({});
    return *this;
}

}  // namespace Pelvar
