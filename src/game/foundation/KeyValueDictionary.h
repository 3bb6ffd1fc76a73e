/*
 * Holds key-value pairs in a vector, so insertion order survives a round trip through the list.
 * Whole entries are matched by key and value together, while key lookups go through Find and
 * ignore the value.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "records/FindBy.h"

namespace Pelvar {

template <class T>
struct KeyValue {
    std::string Key;
    T Value;

    bool operator==(const KeyValue&) const = default;
    // A value that reads as a string appears as that text, and another as its JSON dump: key "a"
    // with the number 5 gives "a=5".
    std::string ToString() const {
        const base::JsonValue value = base::ToJsonValue(Value);
        return Key + "=" + base::json::AsString(value).value_or(value.Dump());
    }

    JSON_FIELDS(Key, Value)
};

/// Pairs in the order in which they were added. Keys may repeat; a lookup finds the first.
template <class T>
struct KeyValueList {
    using Entry = KeyValue<T>;

    KeyValueList() = default;
    KeyValueList(std::initializer_list<Entry> entries) : List(entries) {}
    /// From a map or a sequence of entries.
    template <std::ranges::range Pairs>
    explicit KeyValueList(const Pairs& pairs) {
        // Follows the iteration order of the source, so a std::map arrives sorted by key.
        for (const auto& [key, value] : pairs) Add(key, value);
    }

    std::vector<Entry> List;

    int Count() const { return static_cast<int>(List.size()); }
    void Add(Entry entry) { List.push_back(std::move(entry)); }
    void Add(std::string key, T value) { List.push_back({std::move(key), std::move(value)}); }
    // Erases only the first entry equal in both key and value; later duplicates stay.
    void Remove(const Entry& entry) {
        if (const auto found = std::ranges::find(List, entry); found != List.end()) List.erase(found);
    }
    bool Contains(const Entry& entry) const { return std::ranges::find(List, entry) != List.end(); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    const Entry* Find(std::string_view key) const { return FindBy(List, &Entry::Key, key); }
    // Takes a position, not a key. A negative index converts to a huge one, so at() throws for it
    // as well.
    Entry& operator[](int index) { return List.at(index); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }

    JSON_FIELDS(List)
};

using StringKeyValueDict = KeyValueList<std::string>;
using KeyValueDictionary = KeyValueList<base::JsonValue>;

}  // namespace Pelvar
