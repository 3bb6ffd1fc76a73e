/*
 * Turns the text of a layout element's attributes into numbers, colours, edges and choices, and
 * remembers which were asked for. The typed getters reach their value through `Find`, which marks
 * the entry as read, while `Has` and `IsUnread` look without marking. Once the element's readers
 * have run, `RequireAllRead` can thus report what nobody wanted. An absent attribute gives the
 * fallback or an empty list; one that is present but does not parse throws.
 */
#include "engine/gui/Attributes.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Format.h"
#include "base/Utf8.h"

namespace engine {

// Marks the entry even though the method is const, as `Read` is mutable. The pointer must not be
// kept across a `Set`, which can move or remove entries.
const std::string* Attributes::Find(std::string_view name) const {
    const auto entry = std::ranges::find(_entries, name, &Entry::Name);
    if (entry == _entries.end()) return nullptr;
    entry->Read = true;
    return &entry->Value;
}

bool Attributes::Has(std::string_view name) const {
    return std::ranges::find(_entries, name, &Entry::Name) != _entries.end();
}

bool Attributes::IsUnread(std::string_view name) const {
    const auto entry = std::ranges::find(_entries, name, &Entry::Name);
    return entry != _entries.end() && !entry->Read;
}

std::string Attributes::Text(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find(name);
    return value ? *value : std::string(fallback);
}

std::vector<std::string> Attributes::Words(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) return {};
    auto words = base::Split(*value, ' ');
    // Two spaces in a row leave an empty piece, which `ParseNumber` would otherwise be given.
    std::erase(words, "");
    return words;
}

bool Attributes::Flag(std::string_view name, bool fallback) const {
    // The position in the list becomes the bool, so "false" must stay first. Any other word
    // throws.
    return IndexOf(name, {"false", "true"}).value_or(fallback);
}

int Attributes::Int(std::string_view name, int fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    if (const auto number = base::ParseInt(*value)) return *number;
    throw LayoutError(fmt::format("{}=\"{}\" is not a whole number", name, *value));
}

float Attributes::ParseNumber(std::string_view word) {
    if (const auto number = base::ParseDouble(word)) return static_cast<float>(*number);
    throw LayoutError(fmt::format("\"{}\" is not a number", word));
}

float Attributes::Number(std::string_view name, float fallback) const {
    const std::string* value = Find(name);
    return value ? ParseNumber(*value) : fallback;
}

std::vector<float> Attributes::Numbers(std::string_view name) const {
    std::vector<float> numbers;
    for (const std::string& word : Words(name)) numbers.push_back(ParseNumber(word));
    return numbers;
}

Vec2 Attributes::Vector(std::string_view name, Vec2 fallback) const {
    const auto numbers = Numbers(name);
    if (numbers.size() > 2) throw LayoutError(fmt::format("{} takes one number or two", name));
    // With one number, front and back are the same element, so "8" gives {8, 8}. A value of
    // nothing but spaces gives the fallback.
    return numbers.empty() ? fallback : Vec2{numbers.front(), numbers.back()};
}

Insets Attributes::Edges(std::string_view name, Insets fallback) const {
    const auto n = Numbers(name);
    switch (n.size()) {
        case 0: return fallback;
        case 1:
        // "5" gives 5 on all sides; "4 8" gives left 4, top 8, right 4, bottom 8.
        case 2: return {n.front(), n.back(), n.front(), n.back()};
        case 4: return {n[0], n[1], n[2], n[3]};
        default: throw LayoutError(fmt::format("{} takes one, two or four numbers", name));
    }
}

Color Attributes::ParseColor(std::string_view word) const {
    // The part before the slash goes through this method again, so "#ff0000/0.5" works as well as
    // a named colour.
    if (const auto slash = word.find('/'); slash != std::string_view::npos) {
        return ParseColor(word.substr(0, slash)).WithAlpha(ParseNumber(word.substr(slash + 1)));
    }
    // A bad hex value is not looked up in the palette but falls through to the error, as does
    // every name when no palette is set.
    if (word.starts_with('#')) {
        if (const auto color = Color::FromHex(word)) return *color;
    } else if (_palette) {
        if (const auto named = _palette->find(word); named != _palette->end()) return named->second;
    }
    throw LayoutError(fmt::format("unknown colour \"{}\"", word));
}

Color Attributes::GetColor(std::string_view name, Color fallback) const {
    const std::string* value = Find(name);
    return value ? ParseColor(*value) : fallback;
}

Align Attributes::Alignment(std::string_view name, Align fallback) const {
    const std::string word = Text(name);
    // These two are synonyms that cannot be in the list below, because `Choice` casts a word's
    // position to the enumerator: "end" is 2. The list must therefore keep the order of `Align`.
    if (word == "top") return Align::Start;
    if (word == "bottom") return Align::End;
    return Choice(name, {"start", "center", "end", "left", "right"}, fallback);
}

std::optional<int> Attributes::IndexOf(std::string_view name,
                                       std::initializer_list<std::string_view> words) const {
    const std::string* value = Find(name);
    // Absence is reported apart from a wrong word, so that each caller can apply its own fallback.
    if (!value) return std::nullopt;
    const auto word = std::ranges::find(words, *value);
    if (word != words.end()) return static_cast<int>(word - words.begin());
    throw LayoutError(fmt::format("{}=\"{}\" is not one of: {}", name, *value, fmt::join(words, ", ")));
}

const std::vector<Attributes>& Attributes::Items() const {
    // Asking for the list is enough to count the items as wanted, but the attributes inside each
    // must still be read.
    _itemsRead = true;
    return _items;
}

void Attributes::Set(std::string name, std::string value, bool optional) {
    // Names stay unique, and the new entry starts unread with its own `optional`. This has to come
    // before the push, which moves `name` away.
    std::erase_if(_entries, [&](const Entry& entry) { return entry.Name == name; });
    _entries.push_back({std::move(name), std::move(value), optional});
}

void Attributes::RequireAllRead() const {
    for (const Entry& entry : _entries) {
        if (!entry.Read && !entry.Optional) throw LayoutError("unknown attribute \"" + entry.Name + '"');
    }
    if (!_items.empty() && !_itemsRead) throw LayoutError("nothing here takes an <Item>");
    // Items are held to the same rule, at any depth.
    for (const Attributes& item : _items) item.RequireAllRead();
}

}  // namespace engine
