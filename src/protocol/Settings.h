#pragma once

/// The keys of the settings under `ConfigurationPath` that the server reads as well as the game.
namespace protocol::settings {

/// The special offers, with their segments.
constexpr const char* Offers = "Remote_Offers";
/// The time between two daily gifts, as `TimeStamp` in milliseconds.
constexpr const char* DailyGiftDuration = "Daily_Gift_Duration";
/// The tournament that the lobby shows.
constexpr const char* Tournament = "Tournament_V2";

}  // namespace protocol::settings
