#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The place of a node in the tree: one or more keys, each of them checked.
class Path {
public:
    static constexpr std::size_t MaxDepth = 16;

    /// Doubled, leading and trailing slashes are ignored. Throws a `Refusal` for a bad key.
    Path(const std::convertible_to<std::string_view> auto& text) { Parse(text); }

    /// Appends exactly one key, so a slash in it is refused.
    Path operator/(std::string_view key) const;

    const std::string& Text() const { return _text; }
    std::vector<std::string_view> Keys() const;
    /// Empty for a node at the top.
    std::string_view ParentText() const;
    std::string_view Key() const;

    bool IsWithin(const Path& ancestor) const;
    bool operator==(const Path&) const = default;

private:
    void Parse(std::string_view text);
    void Append(std::string_view key);

    std::string _text;
    std::size_t _depth = 0;
};

}  // namespace server
