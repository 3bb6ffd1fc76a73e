/*
 * Parses dotted versions into integers that compare from the first component on, and tests ranges
 * with them.
 */
#include "records/Version.h"

#include "base/Format.h"
#include "base/Utf8.h"

namespace Pelvar {

std::optional<Version> Version::Parse(std::string_view text) {
    const auto fields = base::Split(text, '.');
    Version version;
    // Keeps the loop's index within `Components`.
    if (fields.size() < 2 || fields.size() > version.Components.size()) return std::nullopt;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto number = base::ParseInt(fields[i]);
        // -1 is reserved for an absent component.
        if (!number || *number < 0) return std::nullopt;
        version.Components[i] = *number;
    }
    return version;
}

bool Version::IsWithin(std::string_view version, std::string_view lowest, std::string_view highest) {
    const auto own = Parse(version);
    const auto from = Parse(lowest);
    const auto to = Parse(highest);
    // A highest of 1.3 excludes 1.3.0, whose third component, 0, exceeds the absent one's -1.
    return own && from && to && *from <= *own && *own <= *to;
}

}  // namespace Pelvar
