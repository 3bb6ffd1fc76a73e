#pragma once

#include <string_view>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A ready-made contact form with a language of its own, whatever the game's. No screen of the game uses it
/// at present.
class ContactUsForm : public Component {
public:
    enum class Language { Arabic, English, Hindi };

    static inline Language language = Language::Arabic;
    static inline VoidCallback EnableCallback;
    static inline VoidCallback DisableCallback;
    static inline VoidCallback CloseCallback;

    void CloseMethod();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Sends the message if it can, and returns the key of what to tell the player.
    std::string_view TrySend() const;
    void ShowText(Label& label, std::string_view key) const;

    Element<Label> _formTitle{this, "FormTitle"};
    Element<Label> _nameLabel{this, "NameLabel"};
    Element<Label> _emailLabel{this, "EmailLabel"};
    Element<Label> _messageLabel{this, "MessageLabel"};
    Element<InputField> _name{this, "Name"};
    Element<InputField> _email{this, "Email"};
    Element<InputField> _message{this, "Message"};
    Element<Button> _send{this, "Send"};
    Element<Label> _sendLabel{this, "Send/Label"};
    Element<Node> _popUp{this, "PopUp"};
    Element<Label> _popUpMessage{this, "PopUpMessage"};
    Element<Label> _popUpButtonLabel{this, "PopUpButtonLabel"};
};

}  // namespace Pelvar
