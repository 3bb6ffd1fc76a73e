#pragma once

#include <string>
#include <string_view>

#include "engine/text/TextStyle.h"

namespace engine {

/// `Contextual` digits are Arabic-Indic where the letters before them are Arabic; `AsWritten` are left alone.
enum class DigitMode { ArabicIndic, Persian, European, Contextual, AsWritten };

/// Prepares right-to-left text for labels, which draw from left to right: joins the letters and puts each
/// line in drawing order. Rich-text tags and "{0}" placeholders stay usable. A text without right-to-left
/// letters keeps its order.
namespace Shaper {

std::string Shape(std::string_view text, DigitMode digits = DigitMode::Contextual,
                  bool leftToRightContext = false);
/// Also breaks the text into lines that fit `width` in that style.
std::string ShapeWrapped(std::string_view text, float width, const TextStyle& style,
                         DigitMode digits = DigitMode::European, bool leftToRightContext = false);
bool IsRightToLeft(char32_t character);
/// Whether the first strong letter, or direction mark, is right to left: how a text as it was typed is read.
bool StartsRightToLeft(std::string_view text);

}  // namespace Shaper
}  // namespace engine
