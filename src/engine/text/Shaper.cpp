/*
 * Turns text from reading order into the order in which it is drawn from left to right, with
 * Arabic letters joined, digits chosen and lines broken. Each paragraph is cut into pieces, which
 * get their digits, then their joined forms and bidi levels. Lines are chosen in reading order,
 * and only then is each one reordered, since reversing a whole paragraph would put its end on the
 * first line. Pieces remember their byte in the source, which is how tags follow them to their new
 * places.
 */
#include "engine/text/Shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <cctype>

#include "base/Utf8.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/RichText.h"
#include "engine/text/TextBlock.h"

namespace engine::Shaper {
namespace {

constexpr char32_t ArabicIndicZero = 0x0660;
constexpr char32_t PersianZero = 0x06F0;

/// What moves as one when a line is reordered: a visible character, or a placeholder.
struct Piece {
    // Joining can leave this empty; a placeholder keeps its braces and is never reshaped.
    std::u32string Characters;
    /// Its first byte in the text.
    int Start = 0;
    bool IsPlaceholder = false;
    // Even levels run left to right, odd ones right to left. It stays 0 in a paragraph that is not
    // joined.
    FriBidiLevel Level = 0;
};

/// The length of the "{0}" or "{0:N0}" with which the text begins, or 0.
std::size_t PlaceholderLength(std::string_view text) {
    if (text.size() < 3 || text[0] != '{' || !std::isdigit(static_cast<unsigned char>(text[1]))) return 0;
    // Stops at the first space, control character, brace or byte beyond ASCII, and only "}" will
    // do. "{0:N0}" gives 6, "{0 }" gives 0.
    const auto end =
        std::find_if(text.begin() + 1, text.end(), [](unsigned char c) { return c <= ' ' || c >= '{'; });
    return end != text.end() && *end == '}' ? end - text.begin() + 1 : 0;
}

std::vector<Piece> SplitIntoPieces(std::string_view text, TextRange range) {
    const std::string_view part = text.substr(range.From, range.To - range.From);
    const std::vector<int> boundaries = CharacterBoundaries(part);
    std::vector<Piece> pieces;
    for (int at = 0; at < std::ssize(part);) {
        const std::size_t placeholder = PlaceholderLength(part.substr(at));
        // The last boundary is the length of the part, so one beyond `at` always exists. This also
        // holds if a placeholder ended between two boundaries.
        const int end =
            placeholder ? at + static_cast<int>(placeholder) : *std::ranges::upper_bound(boundaries, at);
        pieces.push_back({base::ToCodePoints(part.substr(at, end - at)), range.From + at, placeholder > 0});
        at = end;
    }
    return pieces;
}

// `afterArabic` is the state before the first letter. An Arabic letter sets it, any other letter
// clears it, and spaces, signs and digits leave it alone.
void WriteDigits(std::vector<Piece>& pieces, DigitMode mode, bool afterArabic) {
    if (mode == DigitMode::AsWritten) return;
    for (Piece& piece : pieces) {
        char32_t& character = piece.Characters.front();
        const FriBidiCharType type = fribidi_get_bidi_type(character);
        if (FRIBIDI_IS_LETTER(type)) afterArabic = type == FRIBIDI_TYPE_AL;
        // A longer piece is an emoji keycap.
        if (piece.Characters.size() != 1) continue;
        for (const char32_t zero : {U'0', ArabicIndicZero, PersianZero}) {
            if (character < zero || character > zero + 9) continue;
            // In contextual mode only a European digit after Arabic changes; the others keep their
            // own set.
            const char32_t wanted = mode == DigitMode::ArabicIndic ? ArabicIndicZero
                                    : mode == DigitMode::Persian   ? PersianZero
                                    : mode == DigitMode::European  ? U'0'
                                    : afterArabic && zero == U'0'  ? ArabicIndicZero
                                                                   : zero;
            // In Persian mode "3" is 0x33, and 0x6F0 - 0x30 = 0x6C0 is added, which gives 0x6F3.
            character += wanted - zero;
            break;
        }
    }
}

/// Gives each piece its direction, joins the letters and mirrors the brackets.
void Join(std::vector<Piece>& pieces, bool leftToRightContext) {
    std::vector<FriBidiChar> characters;
    for (const Piece& piece : pieces) {
        if (piece.IsPlaceholder) {
            characters.push_back('0');  // It will most often be a number.
        } else {
            characters.insert(characters.end(), piece.Characters.begin(), piece.Characters.end());
        }
    }
    const int count = static_cast<int>(characters.size());
    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    std::vector<FriBidiLevel> levels(count);
    std::vector<FriBidiArabicProp> joining(count);
    FriBidiParType direction = leftToRightContext ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
    fribidi_get_bidi_types(characters.data(), count, types.data());
    fribidi_get_bracket_types(characters.data(), count, types.data(), brackets.data());
    // On failure the levels stay 0 and the letters unjoined, so the text keeps its reading order.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()))
        return;
    // Each call needs the results before it: joining looks at the levels, and shaping at both.
    fribidi_get_joining_types(characters.data(), count, joining.data());
    fribidi_join_arabic(types.data(), count, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), count, joining.data(),
                  characters.data());

    // Walks the characters in the order in which they were gathered above, one slot for each
    // placeholder. A piece takes the level of its first character.
    std::size_t next = 0;
    for (Piece& piece : pieces) {
        piece.Level = levels[next];
        if (piece.IsPlaceholder) {
            ++next;
            continue;
        }
        for (char32_t& character : piece.Characters) character = characters[next++];
        // A ligature leaves a filler behind, and direction marks have done their work.
        std::erase_if(piece.Characters, [](char32_t c) {
            const FriBidiCharType type = fribidi_get_bidi_type(c);
            return c == FRIBIDI_CHAR_FILL || c == FRIBIDI_CHAR_RLM || c == FRIBIDI_CHAR_LRM ||
                   FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type);
        });
    }
}

/// From the highest level down, reverses each run of pieces at that level or above.
void Reorder(std::vector<Piece>& line) {
    // The maximum of an empty line is undefined.
    if (line.empty()) return;
    // For A, B, 1, 2 at levels 1, 1, 2, 2, the first pass gives A, B, 2, 1 and the second 1, 2, B,
    // A: the letters are reversed and the number still reads forwards.
    for (int level = std::ranges::max(line, {}, &Piece::Level).Level; level > 0; --level) {
        const auto inRun = [level](const Piece& piece) { return piece.Level >= level; };
        for (auto end = line.begin(); end != line.end();) {
            const auto begin = std::find_if(end, line.end(), inRun);
            end = std::find_if_not(begin, line.end(), inRun);
            std::reverse(begin, end);
        }
    }
}

RichText InDrawingOrder(const std::vector<Piece>& pieces, TextRange range, const RichText& source) {
    // Copies the pieces that start within the range. The originals stay sorted by `Start`, so this
    // can run again for every range that `Wrap` tries.
    std::vector<Piece> line(std::ranges::lower_bound(pieces, range.From, {}, &Piece::Start),
                            std::ranges::lower_bound(pieces, range.To, {}, &Piece::Start));
    Reorder(line);
    RichText result;
    for (const Piece& piece : line) {
        // Tags are looked up by the piece's old place, so a coloured word keeps its colour after
        // it has moved.
        if (!piece.Characters.empty())
            result.Append(base::ToUtf8(piece.Characters), source.TagsAt(piece.Start));
    }
    return result;
}

bool HasRightToLeft(std::string_view text) {
    return std::ranges::any_of(base::ToCodePoints(text), IsRightToLeft);
}

}  // namespace

// Covers Arabic and Hebrew letters alike; digits do not count, not even Arabic-Indic ones.
bool IsRightToLeft(char32_t character) {
    const FriBidiCharType type = fribidi_get_bidi_type(character);
    return type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RTL;
}

// The first letter with a direction decides. Digits, spaces and signs before it are passed over,
// and a text without letters gives false.
bool StartsRightToLeft(std::string_view text) {
    for (const char32_t character : base::ToCodePoints(text)) {
        const FriBidiCharType type = fribidi_get_bidi_type(character);
        if (FRIBIDI_IS_STRONG(type) && FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type);
    }
    return false;
}

std::string Shape(std::string_view text, DigitMode digits, bool leftToRightContext) {
    const bool keepsDigits = digits == DigitMode::Contextual || digits == DigitMode::AsWritten;
    // With no right-to-left letter, neither of these modes changes a digit and there is nothing to
    // reorder, so the text comes back untouched.
    if (keepsDigits && !HasRightToLeft(text)) return std::string(text);
    return ShapeWrapped(text, 0, {}, digits, leftToRightContext);
}

std::string ShapeWrapped(std::string_view text, float width, const TextStyle& style, DigitMode digits,
                         bool leftToRightContext) {
    const RichText source = style.RichText ? RichText::Parse(text) : RichText::Literal(text);
    TextStyle oneLine = style;
    // A block that wrapped by itself would stay narrow, and any range would seem to fit.
    oneLine.WrapWidth = 0;

    std::string shaped;
    bool isFirstLine = true;
    for (const TextRange paragraph : Paragraphs(source.Text)) {
        std::vector<Piece> pieces = SplitIntoPieces(source.Text, paragraph);
        const bool reorders =
            HasRightToLeft(source.Text.substr(paragraph.From, paragraph.To - paragraph.From));
        // Digits come before joining, because Arabic-Indic and European ones have different bidi
        // types and so may get other levels. Those before the first letter count as following
        // Arabic unless the surroundings run left to right.
        WriteDigits(pieces, digits, reorders && !leftToRightContext);
        if (reorders) Join(pieces, leftToRightContext);

        const auto markup = [&](TextRange range) { return InDrawingOrder(pieces, range, source).ToMarkup(); };
        // Measures the joined and reordered form, as joined letters differ in width from single
        // ones. A width of 0 or less accepts every range.
        const auto fits = [&](TextRange range) {
            return width <= 0 || TextBlock(markup(range), oneLine).Size.x <= width;
        };
        for (const TextRange line : Wrap(source.Text, paragraph, false, fits).Lines) {
            // The flag spans all paragraphs, so each line but the very first gets a break before
            // it. An empty paragraph still yields one line and stays as a blank one.
            if (!std::exchange(isFirstLine, false)) shaped += '\n';
            shaped += markup(line);
        }
    }
    return shaped;
}

}  // namespace engine::Shaper
