/*
 * Appends events as JSON lines to a file in the data folder. Each Append opens the file afresh,
 * after making the folder and moving a full file aside, so no handle stays open between calls.
 */
#include "hosted/journal/Journal.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "base/Utf8.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace hosted {

namespace {

constexpr int MaxTextLength = 4000;

std::string Line(std::string_view kind, std::string_view name, const Parameters& parameters) {
    nlohmann::ordered_json line{{"time", engine::Time::UnixMilliseconds()},
                                {"kind", kind},
                                {"name", base::Utf16Prefix(name, MaxTextLength)}};
    for (const auto& parameter : parameters) {
        // The "parameters" object appears with the first parameter and is absent without any. Of
        // two parameters with the same name, the later wins.
        std::visit([&](const auto& value) { line["parameters"][parameter.Name] = value; }, parameter.Value);
    }
    // Without indentation the object stays on one line, and invalid UTF-8 is replaced instead of
    // throwing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::filesystem::path Journal::Path() const {
    return engine::Device::DataFolder() / "reports" / (std::string(_name) + ".jsonl");
}

void Journal::Append(std::string_view kind, std::string_view name, const Parameters& parameters) const {
    if (!engine::World::Exists()) return;
    const auto path = Path();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Checked before writing, so the last line may carry the file past the limit. A missing file
    // sets the error and skips the renaming.
    if (const auto size = std::filesystem::file_size(path, error); !error && size >= MaxBytes) {
        std::filesystem::rename(path, std::filesystem::path(path).replace_extension(".old.jsonl"), error);
    }
    std::ofstream(path, std::ios::app) << Line(kind, name, parameters) << '\n';
}

}  // namespace hosted
