#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

namespace status {
constexpr int Ok = 200;
constexpr int BadRequest = 400;
constexpr int Unauthorized = 401;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int WrongMethod = 405;
constexpr int Conflict = 409;
constexpr int TooLarge = 413;
constexpr int TooManyRequests = 429;
constexpr int InternalError = 500;
constexpr int Unavailable = 503;
}  // namespace status

/// Ends a request: its transaction is rolled back, and the caller gets this status and message.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& message) : std::runtime_error(message), Status(status) {}

    int Status;
};

/// For a failure that is the server's own. Never give it anything that a client sent. On one line; the same
/// error is logged at most once a second, with how often it came in between.
void LogError(std::string_view message);

}  // namespace server
