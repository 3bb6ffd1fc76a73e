#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gui/Graphic.h"
#include "engine/gui/Insets.h"
#include "engine/gui/Measurable.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// A text. It shrinks to fit its rectangle, but not below `SmallestSize`; after that it ends in an ellipsis.
class Label : public Graphic, public Measurable {
public:
    static constexpr float SmallestSize = 14;

    Label();
    ~Label() override;

    const std::string& Text() const;
    /// Arabic in it must have been through the shaper, as the game's texts have. Most text that has not is
    /// recognised and shown properly, but a few words look the same either way.
    void SetText(std::string text);
    /// For text in the order in which it is typed or stored.
    void SetUnshapedText(std::string text);
    /// Shows that translation, also after a change of language, until a text is set.
    void SetKey(std::string key);
    /// Shows what `text` gives, and asks it again after each change of language, until a text is set: for a
    /// text made of words and numbers. `shaped` as for `SetText`, else as for `SetUnshapedText`.
    void Follow(std::function<std::string()> text, bool shaped = false);
    const std::string& Key() const { return _key; }

    float FontSize = 20;
    FontWeight Weight = FontWeight::Medium;
    Align Horizontal = Align::Center;
    Align Vertical = Align::Center;
    /// Reads `<b>`, `<br>`, `<size>` and `<color>`. Never for what a player wrote.
    bool Rich = false;
    bool Wraps = false;
    bool Shrinks = true;
    /// Shows what the other shows, be it a key, a shaped text or an unshaped one.
    void CopyTextFrom(const Label& other);

    /// Whether some of the text does not fit, even when shrunk.
    bool IsCutOff() const;
    int LineCount() const;
    /// The text as it is drawn, and where its top left corner lies in the node.
    const TextLayout& Fitted() const;
    Vec2 TopLeft() const;
    /// The width of the text on one line, or its height at the node's present width; both at full size.
    float Preferred(Axis axis) const override;

    /// Gives a key's text in the current language, unshaped, or nothing for an unknown key.
    using Translator = std::function<std::optional<std::string>(std::string_view key)>;
    static void SetTranslator(Translator translator);
    /// Call when the language has changed: every label with a key asks again.
    static void Retranslate();
    /// Changes at each `Retranslate`, which changes what labels with a key measure.
    static unsigned TranslationVersion();
    /// Whether the translator does not know the key; the label then shows the key itself.
    bool IsKeyMissing() const;

    void Configure(const Attributes& attributes) override;
    void Paint(const DrawContext& context) override;

private:
    struct Cache;

    TextStyle FullStyle() const;
    Cache& Refreshed() const;
    bool ReadsFromRight() const;

    // A key is translated when its text is next needed.
    mutable std::string _text;
    mutable unsigned _translation = 0;
    std::string _key;
    std::function<std::string()> _follow;
    bool _followShaped = false;
    mutable bool _shaped = true;
    std::unique_ptr<Cache> _cache;
};

}  // namespace engine
