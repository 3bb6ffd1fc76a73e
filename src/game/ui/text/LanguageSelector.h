#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Element.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"
#include "game/ui/text/Language.h"

namespace engine {
class Label;
}

namespace Pelvar {

/// The current language and, as a component, a picture, text or child that changes with it. A plain label
/// needs none: its `key` follows the language by itself.
///
/// Attributes, each list in the order English, Arabic, Hindi: `sprites`, `objects`, `<Item text="..."/>`
/// children; `changeAlignment`, `invertAlignment`.
class LanguageSelector : public Component {
public:
    enum class Type { None, Image, Text, SetActive };

    static constexpr std::array<std::string_view, 3> LanguageAbbriv{"En", "Ar", "Hi"};
    /// Raised on a change of language, before `LTRUI_Base::updateLayout`.
    static inline Event<> updateLanguage;

    static Language CurrentLanguage();
    /// Stores it and changes nothing on screen.
    static void SetCurrentLanguage(Language language);
    /// Stores it and raises both events.
    static void ChangeLanguage(Language language);
    static bool IsLTR() { return CurrentLanguage() != Language::Arabic; }

    /// The current language's entry. A list that is too short ends with the one for all further languages.
    static const auto& Pick(const auto& entries) {
        return entries[std::min(static_cast<std::size_t>(CurrentLanguage()), entries.size() - 1)];
    }
    /// Shows the current language's text, also after a change of language.
    static void ShowTexts(Label& label, std::vector<std::string> texts);

    /// Makes labels and canvases follow the language from now on.
    static void Install();
    /// Brings them in line with the current language, without an event.
    static void RefreshInterface();
    /// Moves the label to the side on which the language starts, or ends.
    static void AlignToLanguage(Label& label, bool invert);

    Type type = Type::None;
    /// Ready for a label, so the Arabic is shaped.
    std::vector<std::string> texts;
    std::vector<Sprite> sprites;
    Elements<Node> objects{this, "objects", Presence::Optional};
    bool changeAlignment = false;
    bool invertAlignment = false;

    void UpdateLanguage();

    void Configure(const Attributes& attributes) override;
    void Start() override;
};

}  // namespace Pelvar
