/*
 * Translates between a room's loose property map and a checked Listing, and makes and formats the
 * names and codes of rooms. Properties are written by other devices, so Read accepts a room only
 * when each key it needs is there with the right type and a sound value; otherwise the caller gets
 * nothing, not a half-filled Listing. Reading an entry of the lobby's list goes through the same
 * checks, with the code masked.
 */
#include "game/online/vip/VipRoom.h"

#include <algorithm>
#include <cctype>

#include "base/Json.h"
#include "engine/core/Random.h"
#include "game/online/hub/RoomKeys.h"

namespace Pelvar::VipRoom {
namespace {

/// The form of "ConfirmedPlayersArray".
struct SeatsRecord {
    std::vector<std::string> playersInfo;

    JSON_FIELDS(playersInfo)
};

bool IsKnownGameType(int type) {
    return protocol::FromVip(type).has_value();
}

// The public marker -1 counts as sound too, which the reading of lobby entries relies on.
bool IsSoundPassword(int password) {
    return password == PublicPassword || (password >= 1000 && password <= 9999);
}

}  // namespace

int Listing::SeatedPlayers() const {
    return static_cast<int>(std::ranges::count_if(Players, [](const std::string& p) { return !p.empty(); }));
}

std::string WriteSeats(const std::array<std::string, SeatCount>& players) {
    return base::ToJson(SeatsRecord{{players.begin(), players.end()}});
}

std::optional<std::array<std::string, SeatCount>> ReadSeats(std::string_view json) {
    const auto record = base::FromJson<SeatsRecord>(json);
    // The size is checked before the copy, which would otherwise write past the four places of the
    // array. A shorter list is accepted: two names fill seats 0 and 1 and leave 2 and 3 empty.
    if (!record || record->playersInfo.size() > SeatCount) return std::nullopt;
    std::array<std::string, SeatCount> players;
    std::ranges::copy(record->playersInfo, players.begin());
    return players;
}

std::optional<Listing> Read(const std::string& name, const hosted::RoomProperties& properties,
                            const std::vector<PVL_Tier>& tiers) {
    using hosted::FindProperty;
    const auto tier = FindProperty<std::string>(properties, RoomKeys::Tier);
    const auto type = FindProperty<int>(properties, RoomKeys::GameType);
    const auto password = FindProperty<int>(properties, Password);
    const auto started = FindProperty<bool>(properties, GameStarted);
    const auto seats = FindProperty<std::string>(properties, ConfirmedPlayersArray);
    if (!tier || !type || !password || !started || !seats) return std::nullopt;
    if (!IsKnownGameType(*type) || !IsSoundPassword(*password)) return std::nullopt;
    // OnJoinedRoom looks the tier up again without a check, so this test must stay.
    if (std::ranges::find(tiers, *tier, &PVL_Tier::Id) == tiers.end()) return std::nullopt;
    auto players = ReadSeats(*seats);
    if (!players) return std::nullopt;
    return Listing{.Name = name,
                   .TierId = *tier,
                   .GameType = *type,
                   .Password = *password,
                   .Started = *started,
                   .Players = std::move(*players)};
}

std::optional<Listing> Read(const hosted::RoomInfo& listed, const std::vector<PVL_Tier>& tiers) {
    // Whatever a device listed under the code's key, the list knows only whether there is one.
    hosted::RoomProperties properties = listed.Properties;
    // Read refuses a room that lacks this key, so the public marker is put in, on a copy. Whether
    // the room is private then follows from HasCode alone.
    properties[Password] = PublicPassword;
    auto listing = Read(listed.Name, properties, tiers);
    if (listing) listing->HasCode = listed.HasCode;
    return listing;
}

std::string DrawRoomName() {
    return std::to_string(Random::Range(100000, 999999));
}

int DrawPassword() {
    return Random::Range(1000, 9999);
}

std::optional<PVL_Tier> DearestAffordable(const std::vector<PVL_Tier>& tiers, long long coins) {
    std::optional<PVL_Tier> dearest;
    for (const PVL_Tier& tier : tiers) {
        // A price equal to the coins is still affordable. The strict comparison keeps the first of
        // equals: with prices 100, 500, 500 and 500 coins, the second table is returned.
        if (tier.Price <= coins && (!dearest || tier.Price > dearest->Price)) dearest = tier;
    }
    return dearest;
}

std::string ShownId(std::string_view name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Counts the characters still to come: "1234567" has six left at index 1 and three at
        // index 4, giving "1-234-567". The test for i > 0 keeps "123456" from starting with a
        // dash.
        if (i > 0 && (name.size() - i) % 3 == 0) shown += '-';
        shown += name[i];
    }
    return shown;
}

std::string SearchedId(std::string_view typed) {
    std::string digits;
    for (const char c : typed) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII input.
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    return digits;
}

}  // namespace Pelvar::VipRoom
