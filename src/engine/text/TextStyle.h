#pragma once

namespace engine {

enum class FontWeight { Regular, Medium, Bold, ExtraBold };
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float Size = 20;
    FontWeight Weight = FontWeight::Medium;
    /// How the lines stand to each other; the caller places the block as a whole.
    TextAlign Align = TextAlign::Left;
    /// Above 0, longer lines are wrapped.
    float WrapWidth = 0;
    /// Reads `<b>`, `<br>`, `<size=24>`, `<size=80%>` and `<color=#rrggbb>`. Off for what players wrote.
    bool RichText = true;
    /// A factor on the line height.
    float LineSpacing = 1;
    /// Right-to-left text normally comes from the `Shaper`, in drawing order. Set this for text as it was
    /// typed, as in an input field.
    bool LogicalOrder = false;

    /// The same for every script, so that a translation does not move the baseline.
    float LineHeight() const { return Size * 1.25f * LineSpacing; }
    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
