/*
 * Converts album pictures to and from their stored form and writes the profile records as log
 * text. `WriteTo` and `ReadFrom` share their node names and must change together: an id may go out
 * as a number or a text, and both come back as text.
 */
#include "records/ProfileData.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "protocol/tree/Player.h"

namespace Pelvar {

namespace json = base::json;
namespace db = protocol::tree;

/// Any 13-digit time fits, and every id written as a number reads back the same.
constexpr std::size_t LongestAlbumPictureId = 18;

bool IsAlbumPictureId(std::string_view id) {
    // Eighteen digits stay below the 64-bit limit of about 9.2 * 10^18, so an accepted id cannot
    // overflow when parsed.
    return !id.empty() && id.size() <= LongestAlbumPictureId &&
           std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

void AlbumDetails::WriteTo(base::Json& target) const {
    json::SetObject(target);
    std::int64_t number = 0;
    // This runs before the id is checked. Text that is no number sets `error` and leaves `number`
    // at 0, and the id is then stored as text.
    const auto [end, error] = std::from_chars(Id.data(), Id.data() + Id.size(), number);
    // "007" would come back as "7", so only ids that survive the trip go as numbers.
    if (IsAlbumPictureId(Id) && error == std::errc() && end == Id.data() + Id.size() &&
        std::to_string(number) == Id) {
        json::SetInt(json::Put(target, db::player::AlbumPictureId), number);
    } else {
        json::SetString(json::Put(target, db::player::AlbumPictureId), Id);
    }
    json::SetInt(json::Put(target, db::player::AlbumLikeCount), LikeCount);
    if (IsLiked) json::SetBool(json::Put(target, db::player::AlbumIsLiked), true);
}

bool AlbumDetails::ReadFrom(const base::Json& source) {
    // Only a value that is no object is refused. A member that is absent or unreadable leaves its
    // field as it was.
    if (!json::IsObject(source)) return false;
    const base::Json& id = json::Member(source, db::player::AlbumPictureId);
    if (const auto text = json::AsString(id)) {
        Id = *text;
    } else if (const auto number = json::AsWholeInt(id); number && *number >= 0) {
        Id = std::to_string(*number);
    }
    if (const auto count = json::AsWholeInt(json::Member(source, db::player::AlbumLikeCount));
        count && std::in_range<int>(*count)) {
        LikeCount = int(*count);
    }
    // False is stored by leaving the flag out, so it reads back as false only into a fresh record.
    if (const auto liked = json::AsBool(json::Member(source, db::player::AlbumIsLiked))) IsLiked = *liked;
    return true;
}

std::string MiniProfile::ToString() const {
    return fmt::format(
        "MiniProfile::\nUserId: {}\nPlayerId: {}\nAvatarUrl: {}\nDisplayName: {}\nInstagramID: {}\n"
        "SnapchatID: {}\nCountryCode: {}\nReferreeUserId: {}\nEnableDebugLogging: {}\n",
        UserId, PlayerId, AvatarUrl, DisplayName, InstagramID, SnapchatID, CountryCode, ReferreeUserId,
        EnableDebugLogging);
}

std::string OnlineStatus::ToString() const {
    // Any value other than the two named ones is written as "Offline".
    const char* state = State == PlayerState::Online   ? "Online"
                        : State == PlayerState::InRoom ? "InRoom"
                                                       : "Offline";
    return fmt::format("OnlineStatus::\nIsOnline: {}\nState: {}\n", IsOnline, state);
}

std::string FriendsList::ToString() const {
    std::string text = "FriendsList::\n";
    // Numbering starts at 0, as in the vector.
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
    // The friends and the block list are left out of the log text.
    return fmt::format("[ProfileData]::\n{}\n{}\n", MiniProfile.ToString(), OnlineStatus.ToString());
}

}  // namespace Pelvar
