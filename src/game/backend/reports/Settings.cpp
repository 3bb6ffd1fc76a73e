/*
 * Holds the one loaded copy of the report settings and builds form addresses from ids.
 */
#include "game/backend/reports/Settings.h"

#include <fmt/format.h>

#include "game/services/manager/SettingsAsset.h"
#include "hosted/Backend.h"

namespace Pelvar::ReportingSystem {

const Settings& Settings::Instance() {
    static const auto settings =
        LoadSettingsAsset<Settings>("HV_RS_Settings", "[Message Reporter] - Error: Settings not found!");
    return settings;
}

std::string Settings::UrlOf(const std::string& formId) {
    // Prefix, id and suffix are joined with no separator added between them.
    return hosted::Backend::Instance().Connection.Url(
        fmt::format("{}{}{}", protocol::ReportsPrefix, formId, protocol::ReportsSuffix));
}

}  // namespace Pelvar::ReportingSystem
