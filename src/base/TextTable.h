#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace base {

/// The rows of a text table: every `*.json` of a folder, each `{"Key": ["English", "Arabic", "Hindi"]}`. The
/// game and the server read the same folder, so that what the server sends a player is translated where the
/// rest is.
class TextTable {
public:
    /// The columns, in the order of a row.
    enum Column : std::size_t { English, Arabic, Hindi };
    using Row = std::array<std::string, 3>;

    /// Reads the files in the order of their names; the first row with a key wins. Throws at a file that is
    /// not valid JSON or at a row without three texts.
    explicit TextTable(const std::filesystem::path& folder);

    /// Nothing for a missing key.
    const Row* Find(std::string_view key) const;
    const std::map<std::string, Row, std::less<>>& Rows() const { return _rows; }

private:
    std::map<std::string, Row, std::less<>> _rows;
};

}  // namespace base
