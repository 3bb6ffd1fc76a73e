#pragma once

#include <string_view>

/// Where the server answers over HTTP.
namespace protocol {

/// Followed by a function's name, with or without a closing slash.
constexpr std::string_view FunctionsPath = "/functions/";
/// The same for one action's retries, so that the function takes effect once.
constexpr std::string_view IdempotencyHeader = "Idempotency-Key";

/// The most requests that the game has unanswered at once to one server; the rest wait on the device. The
/// server takes a few more of each account's (`Limits::CallsPerAccount`), and refuses the rest.
constexpr int MostRequestsAtOnce = 6;

/// Followed by a stored file's path. GET, PUT and DELETE, with the token as a bearer.
constexpr std::string_view FilesPath = "/files/";
constexpr std::string_view ConfigurationPath = "/config";
constexpr std::string_view GeolocationPath = "/json/";
constexpr std::string_view HealthPath = "/health";

/// A report is posted to the prefix, a form id of letters, digits, "-" and "_", and the suffix.
constexpr std::string_view ReportsPrefix = "/macros/s/";
constexpr std::string_view ReportsSuffix = "/exec";

}  // namespace protocol
