/*
 * Holds the ids of three report forms, read from a settings asset, and turns each into a full URL
 * through one shared helper.
 */
#pragma once

#include <string>

#include "base/Json.h"

namespace Pelvar::ReportingSystem {

/// The forms that reports are posted to.
struct Settings {
    std::string ReportMessageID;
    std::string ReportPlayerID;
    std::string CustomerCareID;

    static const Settings& Instance();

    // The getters build a new string at each call; no URL is stored.
    std::string GetCustomerCareURL() const { return UrlOf(CustomerCareID); }
    std::string GetReportPlayerURL() const { return UrlOf(ReportPlayerID); }
    std::string GetReportMessageURL() const { return UrlOf(ReportMessageID); }

    JSON_FIELDS(ReportMessageID, ReportPlayerID, CustomerCareID)

private:
    static std::string UrlOf(const std::string& formId);
};

}  // namespace Pelvar::ReportingSystem
