#pragma once

#include "engine/gui/Element.h"
#include "engine/gui/Toggle.h"
#include "game/foundation/Prelude.h"
#include "game/ui/text/Language.h"

namespace Pelvar {

/// The language chooser: toggles named English, Arabic and Hindi, of which the player's region gets two.
/// `ui/language-chooser` is its layout.
class UILanguageSelector : public Component {
public:
    /// Falls back to English if the current language is not one of the two.
    static void KeepToOfferedLanguages();

    void Awake() override;

private:
    void Bind(Toggle& toggle, Language language, const char* name);

    Element<Toggle> _english{this, "English", Presence::Optional};
    Element<Toggle> _arabic{this, "Arabic", Presence::Optional};
    Element<Toggle> _hindi{this, "Hindi", Presence::Optional};
};

}  // namespace Pelvar
