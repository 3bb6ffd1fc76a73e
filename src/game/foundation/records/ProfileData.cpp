/*
 * Turns profile records into labelled text of several lines, with the whole profile's text put
 * together from those of its two parts.
 */
#include "game/foundation/records/ProfileData.h"

#include <fmt/format.h>

namespace Pelvar {

std::string MiniProfile::ToString() const {
    return fmt::format(
        "MiniProfile::\nUserId: {}\nPlayerId: {}\nAvatarUrl: {}\nDisplayName: {}\nInstagramID: {}\n"
        "SnapchatID: {}\nCountryCode: {}\nReferreeUserId: {}\nEnableDebugLogging: {}\n",
        UserId, PlayerId, AvatarUrl, DisplayName, InstagramID, SnapchatID, CountryCode, ReferreeUserId,
        EnableDebugLogging);
}

std::string OnlineStatus::ToString() const {
    // A state other than Online and InRoom is written as "Offline", and IsOnline is printed
    // separately, without being compared with it.
    const char* state = State == PlayerState::Online   ? "Online"
                        : State == PlayerState::InRoom ? "InRoom"
                                                       : "Offline";
    return fmt::format("OnlineStatus::\nIsOnline: {}\nState: {}\n", IsOnline, state);
}

std::string FriendsList::ToString() const {
    std::string text = "FriendsList::\n";
    // Numbering starts at 0, and an empty list gives the heading alone.
    for (std::size_t i = 0; i < Friends.size(); ++i) text += fmt::format("Friend #{0}: {1}\n", i, Friends[i]);
    return text;
}

std::string FriendRequests::ToString() const {
    std::string text = "FriendRequests::\n";
    for (std::size_t i = 0; i < Requests.size(); ++i) {
        text += fmt::format("FriendRequest #{0}: {1}\n", i, Requests[i].UserId);
    }
    return text;
}

std::string ProfileData::ToString() const {
    // Both parts already end with a line break, so the one added here leaves a blank line after
    // each.
    return fmt::format("[ProfileData]::\n{}\n{}\n", MiniProfile.ToString(), OnlineStatus.ToString());
}

}  // namespace Pelvar
