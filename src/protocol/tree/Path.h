#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace protocol::tree {

/// The path of a node of the realtime database: its keys joined by '/'. Each side builds its paths from the
/// names in this folder, so the two never spell a node apart.
inline std::string Join(std::initializer_list<std::string_view> keys) {
    std::string path;
    for (const std::string_view key : keys) {
        if (!path.empty()) path += '/';
        path += key;
    }
    return path;
}

}  // namespace protocol::tree
