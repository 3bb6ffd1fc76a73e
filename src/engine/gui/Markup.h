#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An element of a layout file, as written.
struct Markup {
    std::string Tag;
    std::map<std::string, std::string, std::less<>> Values;
    std::vector<Markup> Children;
    /// "file.xml:line".
    std::string Place;

    /// The `<Layout>` element.
    static Markup Parse(std::string_view file, std::string_view xml);

    /// Removes the attribute and gives its value.
    std::optional<std::string> Take(std::string_view name);
    /// Place, tag and name, to put before a message.
    std::string Describe() const;
    [[noreturn]] void Fail(std::string_view message) const;
};

}  // namespace engine
