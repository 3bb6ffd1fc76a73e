/*
 * Turns marked-up text into plain text plus runs of open tags, and back again. Parsing keeps a
 * stack of the tags now open and hands it to `Append` with each stretch of text, which starts a
 * new run where the stack has changed. Slicing and writing back rely on the runs being sorted by
 * their start, with the first at byte 0. Code that builds a text should therefore go through
 * `Append`.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/Format.h"
#include "base/Utf8.h"

namespace engine {
namespace {

using Tag = RichText::Tag;

// The order must match `Tag::Kind`: a name's index is cast to the kind, and `Closing` goes the
// other way.
constexpr std::array<std::string_view, 5> TagNames{"b", "i", "u", "size", "color"};
constexpr std::size_t LongestTag = 32;

// Compares exactly, so callers lower the case first.
std::optional<Tag::Kind> KindNamed(std::string_view name) {
    const auto found = std::ranges::find(TagNames, name);
    if (found == TagNames.end()) return std::nullopt;
    return static_cast<Tag::Kind>(found - TagNames.begin());
}

std::optional<Color> ParseColor(std::string_view value) {
    static const std::map<std::string_view, std::string_view> named{
        {"white", "ffffff"},  {"black", "000000"}, {"red", "ff6b6b"},
        {"green", "3ddc97"},  {"blue", "4dabff"},  {"yellow", "ffd75e"},
        {"orange", "f1a009"}, {"grey", "9aa8dc"},  {"purple", "b07cff"}};
    const auto found = named.find(value);
    return Color::FromHex(found == named.end() ? value : found->second);
}

/// "24", "80%", "+4" or "-4".
bool ReadSize(std::string_view value, Tag& tag) {
    const bool percent = value.ends_with('%');
    const bool relative = value.starts_with('+') || value.starts_with('-');
    if (percent) value.remove_suffix(1);
    // A minus stays, to make the number negative. "24" gives factor 0 and 24 units, "80%" factor
    // 0.8 and no units, "-4" factor 1 and -4 units.
    if (value.starts_with('+')) value.remove_prefix(1);
    const auto number = base::ParseDouble(value);
    // The comparison is negated so that a NaN is refused as well.
    if (!number || !(std::abs(*number) <= 1000)) return false;
    tag.Factor = percent ? static_cast<float>(*number) / 100 : relative ? 1 : 0;
    tag.Units = percent ? 0 : static_cast<float>(*number);
    return true;
}

std::optional<Tag> ParseOpening(std::string_view written) {
    // Without quotes and capitals, <Color="Red"> reads as color=red. The tag still keeps its
    // original spelling for `ToMarkup`.
    const std::string inside =
        base::ToLower(base::ReplaceAll(written.substr(1, written.size() - 2), "\"", ""));
    const std::size_t equals = inside.find('=');
    const auto kind = KindNamed(inside.substr(0, equals));
    if (!kind) return std::nullopt;

    Tag tag{*kind, std::string(written)};
    const std::string value = equals == std::string::npos ? "" : inside.substr(equals + 1);
    if (*kind == Tag::Kind::Size) return ReadSize(value, tag) ? std::optional(tag) : std::nullopt;
    if (*kind == Tag::Kind::Color) {
        const auto color = ParseColor(value);
        if (!color) return std::nullopt;
        tag.Tint = *color;
    }
    return tag;
}

/// Acts on the tag; false if it is not one.
bool Apply(std::string_view written, std::vector<Tag>& open, RichText& text) {
    if (written == "<br>" || written == "<br/>") {
        text.Append("\n", open);
        return true;
    }
    if (written.starts_with("</")) {
        const auto kind = KindNamed(base::ToLower(written.substr(2, written.size() - 3)));
        if (!kind) return false;
        // Closes the latest tag of this kind even if others were opened after it: after <b><i></b>
        // the italic stays open. A closing tag with nothing to close vanishes from the text.
        const auto innermost = std::ranges::find(open.rbegin(), open.rend(), *kind, &Tag::Type);
        // `base()` of a reverse iterator points one past its element, hence the step.
        if (innermost != open.rend()) open.erase(std::next(innermost).base());
        return true;
    }
    const auto tag = ParseOpening(written);
    if (tag) open.push_back(*tag);
    return tag.has_value();
}

std::string Cleaned(std::string_view text) {
    // Pairs go first, or each "\r\n" would become two line breaks.
    std::string valid = base::ReplaceAll(base::SanitizeUtf8(text), "\r\n", "\n");
    std::ranges::replace(valid, '\r', '\n');
    // Taken as unsigned, the bytes of longer UTF-8 characters are above the space and stay whole.
    std::ranges::replace_if(valid, [](unsigned char c) { return c < ' ' && c != '\n'; }, ' ');
    return valid;
}

}  // namespace

std::string RichText::Tag::Closing() const {
    return "</" + std::string(TagNames[static_cast<std::size_t>(Type)]) + ">";
}

RichText RichText::Literal(std::string_view text) {
    return {Cleaned(text)};
}

RichText RichText::Parse(std::string_view text) {
    const std::string cleaned = Cleaned(text);
    RichText result;
    std::vector<Tag> open;
    for (std::string_view rest = cleaned; !rest.empty();) {
        // Only a ">" within the first `LongestTag` bytes can end a tag, so a stray "<" never
        // searches the whole text.
        const std::size_t end = rest.front() == '<' ? rest.substr(0, LongestTag).find('>') : rest.npos;
        if (end != rest.npos && Apply(rest.substr(0, end + 1), open, result)) {
            rest.remove_prefix(end + 1);
        } else {
            // The search starts at 1, so a "<" that opened no tag is taken as text and the loop
            // moves on.
            const std::string_view plain = rest.substr(0, rest.find('<', 1));
            result.Append(plain, open);
            rest.remove_prefix(plain.size());
        }
    }
    return result;
}

// The first run starts at 0, so there is always one before the bound. The reference lasts only
// while `Runs` is unchanged.
const std::vector<Tag>& RichText::TagsAt(std::size_t index) const {
    return std::prev(std::ranges::upper_bound(Runs, index, {}, &Run::Start))->Tags;
}

RichText RichText::Slice(std::size_t from, std::size_t to) const {
    RichText part{Text.substr(from, to - from), {{0, TagsAt(from)}}};
    for (const Run& run : Runs) {
        // A run that starts exactly at `from` is already covered by the first one.
        if (run.Start > from && run.Start < to) part.Runs.push_back({run.Start - from, run.Tags});
    }
    return part;
}

void RichText::Append(std::string_view text, const std::vector<Tag>& tags) {
    // The last run has no text yet, so its tags are replaced rather than leaving an empty run
    // behind.
    if (Runs.back().Start == Text.size()) {
        Runs.back().Tags = tags;
    } else if (Runs.back().Tags != tags) {
        Runs.push_back({Text.size(), tags});
    }
    Text += text;
}

std::string RichText::ToMarkup() const {
    std::string markup;
    std::vector<Tag> open;
    const auto changeTo = [&](const std::vector<Tag>& tags) {
        // Tags shared from the outermost inwards stay open. Going from bold, italic to bold,
        // underline writes only </i><u>.
        const std::size_t shared = std::ranges::mismatch(open, tags).in1 - open.begin();
        for (; open.size() > shared; open.pop_back()) markup += open.back().Closing();
        for (std::size_t i = shared; i < tags.size(); ++i) markup += tags[i].Written;
        open = tags;
    };
    for (std::size_t i = 0; i < Runs.size(); ++i) {
        changeTo(Runs[i].Tags);
        const std::size_t end = i + 1 < Runs.size() ? Runs[i + 1].Start : Text.size();
        markup.append(Text, Runs[i].Start, end - Runs[i].Start);
    }
    // Closes whatever the last run left open.
    changeTo({});
    return markup;
}

}  // namespace engine
