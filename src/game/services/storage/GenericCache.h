#pragma once

#include <map>
#include <string>

namespace Pelvar {

/// Objects by id, for as long as the cache lives. The first one added under an id keeps answering.
template <class T>
class GenericCache {
public:
    bool Exists(const std::string& itemId) const { return _cachedItems.contains(itemId); }
    void AddItem(const std::string& itemId, T value) { _cachedItems.try_emplace(itemId, std::move(value)); }
    /// An empty `T` for an unknown id.
    T GetItem(const std::string& itemId) const { return Exists(itemId) ? _cachedItems.at(itemId) : T(); }

private:
    std::map<std::string, T> _cachedItems;
};

}  // namespace Pelvar
