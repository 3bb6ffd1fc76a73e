#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hosted {

/// A name with a text, a whole number or a fraction.
struct Parameter {
    std::string Name;
    std::variant<std::string, std::int64_t, double> Value;

    bool operator==(const Parameter&) const = default;
};
using Parameters = std::vector<Parameter>;

/// What stands where a reporting service would: `<data folder>/reports/<name>.jsonl`, one JSON object a
/// line. A full file becomes `<name>.old.jsonl`, so a journal never takes much more than twice `MaxBytes`.
class Journal {
public:
    static constexpr std::uintmax_t MaxBytes = 256 * 1024;

    constexpr explicit Journal(std::string_view name) : _name(name) {}

    /// Best effort: a line that can't be written is lost. Main thread only.
    void Append(std::string_view kind, std::string_view name, const Parameters& parameters = {}) const;
    std::filesystem::path Path() const;

private:
    std::string_view _name;
};

}  // namespace hosted
