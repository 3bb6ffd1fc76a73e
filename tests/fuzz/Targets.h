#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// Each target takes any bytes, and throws or crashes if they bring out a fault. See docs/fuzzing.md.
namespace fuzz {

/// Socket messages from three clients to the server's hub and rooms.
void Messages(std::string_view input);
/// HTTP requests to the server's functions, sign-in, files and reports.
void Forms(std::string_view input);
/// The functions of one feature each, as `Forms` calls them but by name alone.
void GiftForms(std::string_view input);
void FriendForms(std::string_view input);
void ChatForms(std::string_view input);
void TournamentForms(std::string_view input);
void RewardForms(std::string_view input);
/// The chat's and the gifts' records from the database, as the game reads and shows them.
void Records(std::string_view input);
/// What hostile peers can send to a device in a running match.
void RoomCalls(std::string_view input);
/// Voice requests and speech from three clients to the server's relay, and what they hear decoded.
void Voice(std::string_view input);

inline void Check(bool holds, std::string_view promise) {
    if (!holds) throw std::logic_error("Not so: " + std::string(promise));
}

}  // namespace fuzz
