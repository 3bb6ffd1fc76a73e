/*
 * Reads the settings of the effects from layout attributes, and moves the shine along. An effect
 * that packs several values into one attribute splits it into words through a shared helper, which
 * throws a LayoutError showing the expected form if the count is wrong. An empty attribute leaves
 * the effect's defaults alone.
 */
#include "engine/gui/Effects.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/gui/Attributes.h"

namespace engine {
namespace {

/// The attribute's words: none, or from `fewest` to `most`.
std::vector<std::string> Words(const Attributes& attributes, const char* name, std::size_t fewest,
                               std::size_t most, const char* form) {
    auto words = attributes.Words(name);
    if (words.empty() || (words.size() >= fewest && words.size() <= most)) return words;
    throw LayoutError(fmt::format("write {}=\"{}\"", name, form));
}

}  // namespace

void GradientEffect::Configure(const Attributes& attributes) {
    const auto words = Words(attributes, "gradient", 2, 3, "colour colour [horizontal]");
    if (words.empty()) return;
    From = attributes.ParseColor(words[0]);
    To = attributes.ParseColor(words[1]);
    // Two colours alone keep the direction that is already set, which starts out vertical.
    if (words.size() == 2) return;
    if (words[2] != "horizontal") throw LayoutError("a gradient has two colours");
    Direction = Axis::Horizontal;
}

void Outline::Configure(const Attributes& attributes) {
    const auto words = Words(attributes, "outline", 2, 2, "width colour");
    if (words.empty()) return;
    Width = Attributes::ParseNumber(words[0]);
    Tint = attributes.ParseColor(words[1]);
}

void Shadow::Configure(const Attributes& attributes) {
    const auto words = Words(attributes, "shadow", 3, 4, "x y colour [softness]");
    if (words.empty()) return;
    Offset = {Attributes::ParseNumber(words[0]), Attributes::ParseNumber(words[1])};
    Tint = attributes.ParseColor(words[2]);
    if (words.size() == 4) Softness = Attributes::ParseNumber(words[3]);
}

void Shine::Configure(const Attributes& attributes) {
    Period = attributes.Number("shine");
}

void Shine::Update() {
    constexpr float SweepSeconds = 0.8f;
    if (Period <= 0) return;
    // Wrapping by the period keeps the time small and carries over what a late frame overshoots.
    _elapsed = std::fmod(_elapsed + Time::Delta(), Period);
    // With a period of 4, 0.4 seconds give 0.5, and from 0.8 on the band rests at 1, out of sight,
    // until the next sweep. A period shorter than the sweep squeezes the sweep into it.
    Location = Clamp01(_elapsed / std::min(SweepSeconds, Period));
}

void Mask::Configure(const Attributes& attributes) {
    enum class Kind { Off, Shown, Hidden };
    const Kind kind = attributes.Choice("mask", {"false", "true", "hidden"}, Kind::Shown);
    ShowsGraphic = kind != Kind::Hidden;
    // Only switching off touches the enabled state; a hidden mask still cuts its children.
    if (kind == Kind::Off) SetEnabled(false);
}

}  // namespace engine
