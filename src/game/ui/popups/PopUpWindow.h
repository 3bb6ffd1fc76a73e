#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/foundation/Prelude.h"

namespace Pelvar {

enum class ButtonType { OneButton, TwoButtons };

/// What every kind of popup is made of.
struct PopUpSettings {
    std::string Title;
    ButtonType SubmissionType = ButtonType::OneButton;
    std::string SubmitBttnText;
    Action OnSubmitCallback;
    std::string CancelBttnText;
    Action OnCancelCallback;
    bool IsHidableOnSubmit = true;
    bool IsBackBackable = true;
    /// For the kinds that ask for something. Called at the press of the accept button, it returns the action
    /// that delivers the answer, which no later popup can then change.
    std::function<Action()> Read;
    bool PlaysAcceptSound = true;
};

/// The part of a builder that does not depend on its kind.
class PopUpBuilder {
public:
    /// Closes the popup, then runs `next`. If another popup has replaced this one, that one stays.
    void Hide(Action next = {}) const;

protected:
    /// Shows `content`, one of the canvas's panels, in the popup's body.
    void Open(std::string kind, Node& content, PopUpSettings settings) const;

    PopUpSettings _settings;

private:
    /// The number of the showing, or 0 before it. Copies of a builder share it.
    std::shared_ptr<int> _showing = std::make_shared<int>(0);
};

/// Describes one showing of a blocking popup; `GenericPopUp` hands out the kinds. The back key does nothing
/// while a popup is open. Titles and button texts are ready for display, as from `Translation::Get`.
///
/// A builder is a value, and a copy stands for the same popup: capture one to `Hide` it later. The popup
/// outlives scenes, so guard every callback that touches an object.
template <class T>
class PopUpWindow : public PopUpBuilder {
public:
    PopUpWindow() = default;
    explicit PopUpWindow(std::string title) { _settings.Title = std::move(title); }

    /// An empty title hides the title section.
    T& SetTitle(std::string title) { return Set(_settings.Title, std::move(title)); }
    /// The input and picture kinds have two buttons regardless.
    T& SetType(ButtonType type) { return Set(_settings.SubmissionType, type); }
    /// False leaves the popup open, so that the submit action can check the input and `Hide` it.
    T& HideOnSubmit(bool hide) { return Set(_settings.IsHidableOnSubmit, hide); }
    T& OnSubmit(std::string submitBttnText, Action callback = {}) {
        _settings.SubmitBttnText = std::move(submitBttnText);
        return Set(_settings.OnSubmitCallback, std::move(callback));
    }
    /// Run by the reject button or, in a one-button popup, by a tap outside.
    T& OnCancel(std::string cancelBttnText, Action callback = {}) {
        _settings.CancelBttnText = std::move(cancelBttnText);
        return Set(_settings.OnCancelCallback, std::move(callback));
    }
    /// Whether a tap outside the body closes the popup.
    T& SetBackBackable(bool backbackableness) { return Set(_settings.IsBackBackable, backbackableness); }

protected:
    template <class Value>
    T& Set(Value& field, Value value) {
        field = std::move(value);
        return static_cast<T&>(*this);
    }
};

}  // namespace Pelvar
