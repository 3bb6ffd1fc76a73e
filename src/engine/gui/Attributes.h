#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gui/Insets.h"

namespace engine {

/// A fault in a layout. Once it leaves `Layout`, its message names the file, the line and the element.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Palette = std::map<std::string, Color, std::less<>>;

/// The attributes of one layout element, with its styles applied. A value that cannot be read throws a
/// `LayoutError`, and so, in the end, does an attribute that nobody asked for.
class Attributes {
public:
    bool Has(std::string_view name) const;
    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    /// The value split at spaces.
    std::vector<std::string> Words(std::string_view name) const;
    bool Flag(std::string_view name, bool fallback = false) const;
    int Int(std::string_view name, int fallback = 0) const;
    float Number(std::string_view name, float fallback = 0) const;
    std::vector<float> Numbers(std::string_view name) const;
    /// "x y", or one number for both.
    Vec2 Vector(std::string_view name, Vec2 fallback = {}) const;
    /// "all", "horizontal vertical" or "left top right bottom".
    Insets Edges(std::string_view name, Insets fallback = {}) const;
    /// "#rrggbb", "#rrggbbaa" or a named colour; "name/0.5" gives it that alpha.
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    /// "start" or "top", "center", "end" or "bottom", "left", "right".
    Align Alignment(std::string_view name, Align fallback) const;

    /// The enumerator whose value is the position of the attribute's word among `words`.
    template <class Enum>
    Enum Choice(std::string_view name, std::initializer_list<std::string_view> words, Enum fallback) const {
        const auto index = IndexOf(name, words);
        return index ? static_cast<Enum>(*index) : fallback;
    }

    /// The `<Item>` children of the element, for a list of settings.
    const std::vector<Attributes>& Items() const;

    // For values of several words.
    static float ParseNumber(std::string_view word);
    Color ParseColor(std::string_view word) const;

    // For the loader.
    /// Replaces an earlier value. An `optional` attribute, such as a style's, may go unread.
    void Set(std::string name, std::string value, bool optional = false);
    void AddItem(Attributes item) { _items.push_back(std::move(item)); }
    void SetPalette(std::shared_ptr<const Palette> palette) { _palette = std::move(palette); }
    bool IsUnread(std::string_view name) const;
    void RequireAllRead() const;

private:
    struct Entry {
        std::string Name;
        std::string Value;
        bool Optional = false;
        mutable bool Read = false;
    };

    const std::string* Find(std::string_view name) const;
    std::optional<int> IndexOf(std::string_view name, std::initializer_list<std::string_view> words) const;

    std::vector<Entry> _entries;
    std::vector<Attributes> _items;
    std::shared_ptr<const Palette> _palette;
    mutable bool _itemsRead = false;
};

}  // namespace engine
