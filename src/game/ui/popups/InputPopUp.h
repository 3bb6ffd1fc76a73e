#pragma once

#include <concepts>
#include <functional>

#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "game/ui/popups/PopUpWindow.h"

namespace Pelvar {

/// What the two text-input popups share. The text is handed over as typed, even when it is empty.
template <class T>
class InputPopUp : public PopUpWindow<T> {
public:
    using TextAction = std::function<void(const std::string&)>;
    using PopUpWindow<T>::PopUpWindow;
    using PopUpWindow<T>::OnSubmit;

    T& OnSubmit(std::string submitBttnText, std::invocable<const std::string&> auto callback) {
        _onText = std::move(callback);
        return this->OnSubmit(std::move(submitBttnText));
    }
    /// Ready for display, as from `Translation::Get`.
    T& SetPlaceholderText(std::string placeholder) { return this->Set(_placeholder, std::move(placeholder)); }
    /// Unshaped: the field shapes what it shows.
    T& SetInputDefaultValue(std::string value) { return this->Set(_defaultValue, std::move(value)); }
    /// 0 is no limit.
    T& SetCharacterLimit(int characterLimit) { return this->Set(_characterLimit, characterLimit); }

protected:
    T& OpenWith(std::string kind, Node& panel, InputField& input) {
        PopUpSettings settings = this->_settings;
        settings.SubmissionType = ButtonType::TwoButtons;
        settings.PlaysAcceptSound = false;
        settings.Read = [field = Ref<InputField>(input), onText = _onText]() -> Action {
            return [onText, text = field->Text()] { Call(onText, text); };
        };
        this->Open(std::move(kind), panel, std::move(settings));

        input.Placeholder().SetText(_placeholder);
        input.CharacterLimit = _characterLimit;
        input.SetText(_defaultValue);
        input.Focus();
        return static_cast<T&>(*this);
    }

private:
    TextAction _onText;
    std::string _placeholder;
    std::string _defaultValue;
    int _characterLimit = 0;
};

}  // namespace Pelvar
