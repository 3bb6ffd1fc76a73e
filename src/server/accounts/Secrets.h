#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

/// Letters and digits from the system's secure source.
std::string RandomText(std::size_t length);
/// From `lowest` to `highest`, both included.
int RandomInteger(int lowest, int highest);

/// What is stored in place of a random secret.
std::string HashSecret(std::string_view secret);

/// Salted scrypt, which takes some tens of milliseconds: keep both off the server's thread.
std::string HashPassword(std::string_view password);
/// Takes as long for an empty hash, so that the time does not tell whether an account exists.
bool MatchesPassword(std::string_view password, const std::string& hash);

}  // namespace server
