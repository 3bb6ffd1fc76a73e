#pragma once

/// The functions of the player's own account, each with its name under `FunctionsPath` and its form fields.
/// The game and the server both name them from here.
namespace protocol::functions {

/// Refused with `refusals::ChangePlayerName`.
namespace ChangePlayerName {
constexpr const char* Name = "ChangePlayerName";
constexpr const char* NewName = "newName";
}  // namespace ChangePlayerName

/// Brings a profile of an older layout up to the current one. The game finds its address in its settings.
namespace UpdateProfile {
constexpr const char* Name = "UpdateProfile";
}  // namespace UpdateProfile

/// Takes a token of a banned player too.
namespace DeleteProfile {
constexpr const char* Name = "DeleteProfile";
}  // namespace DeleteProfile

/// Both take no token, and answer a ban record. The game finds their addresses in its settings.
namespace CheckPlayerBan {
constexpr const char* Name = "CheckPlayerBan";
constexpr const char* UserId = "userId";
}  // namespace CheckPlayerBan
namespace CheckDeviceBan {
constexpr const char* Name = "CheckDeviceBan";
constexpr const char* DeviceId = "deviceId";
}  // namespace CheckDeviceBan

/// The game's log, sent by the player from the settings. Takes no token; the last two may be left out.
namespace SendLogs {
constexpr const char* Name = "SendLogs";
constexpr const char* Logs = "logs";
constexpr const char* UserId = "userId";
constexpr const char* Screen = "screen";
}  // namespace SendLogs

}  // namespace protocol::functions
