/*
 * Loads all rows in the constructor and then only looks them up, so a folder with a bad file gives
 * no table at all.
 */
#include "base/TextTable.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "base/Files.h"
#include "base/Json.h"

namespace base {

TextTable::TextTable(const std::filesystem::path& folder) {
    // A directory is listed in no particular order; the set sorts the paths.
    const std::set<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
    for (const auto& file : files) {
        if (file.extension() != ".json") continue;
        const auto rows = JsonValue::Parse(ReadFile(file).value_or(""));
        if (!rows) throw std::runtime_error(file.string() + " is not valid JSON");
        for (const auto& [key, row] : json::Members(*rows)) {
            const auto texts = FromJsonValue<std::vector<std::string>>(*row);
            if (!texts || texts->size() != 3)
                throw std::runtime_error(file.string() + ": \"" + std::string(key) + "\" needs three texts");
            // try_emplace leaves an existing row alone: with "Hello" in both a.json and b.json,
            // the one from a.json stays.
            _rows.try_emplace(std::string(key), Row{(*texts)[English], (*texts)[Arabic], (*texts)[Hindi]});
        }
    }
}

const TextTable::Row* TextTable::Find(std::string_view key) const {
    const auto found = _rows.find(key);
    return found == _rows.end() ? nullptr : &found->second;
}

}  // namespace base
