#include "server/players/Views.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "base/Utf8.h"
#include "protocol/tree/Player.h"

namespace server::Views {

namespace db = protocol::tree;
namespace {

/// As `Tree::Read` reads the member by its own path.
template <class T>
T FieldOf(const base::Json& record, std::string_view key) {
    return base::FromJsonValue<T>(base::json::Member(record, key)).value_or(T{});
}

/// As `Tree::Read` reads a record.
template <class T>
T Record(const base::Json& value) {
    return base::FromJsonValue<T>(value).value_or(T{});
}

/// The state that a player's game last wrote counts only while its presence says online, as the live players
/// list does, so that a state left behind is never read as online.
Pelvar::PlayerState StateIn(const base::Json& status) {
    // Each field taken as a read of its own would take it.
    if (!FieldOf<bool>(status, db::player::IsOnline)) return Pelvar::PlayerState::Offline;
    const auto state = FieldOf<Pelvar::PlayerState>(status, db::player::State);
    return state == Pelvar::PlayerState::Online || state == Pelvar::PlayerState::InRoom
               ? state
               : Pelvar::PlayerState::Offline;
}

Pelvar::PlayerState StateOf(Store& store, const Player& player) {
    return StateIn(*store.Tree.Get(player.Paths.OnlineStatus()));
}

/// What lies between the viewer and the player, each true if its node exists.
enum Tie { ViewerBlocks, AreFriends, ViewerAsked, PlayerAsked, PlayerBlocks, ViewerLikes, Ties };

std::array<Path, Ties> TiePaths(const PlayerPaths& players, const std::string& player,
                                const std::string& viewer) {
    const PlayerPaths viewers(viewer);
    return {viewers.BlockList() / player, players.Friends() / viewer,   players.Requests() / viewer,
            viewers.Requests() / player,  players.BlockList() / viewer, players.ProfileLikes() / viewer};
}

/// All in one read; none for the public.
std::vector<bool> TiesOf(Store& store, const Player& player, const std::string& viewer) {
    if (viewer.empty()) return std::vector<bool>(Ties);
    return store.Tree.Exist(TiePaths(player.Paths, player.Id, viewer));
}

/// A free field as others are shown it. Writes with what no screen draws are refused, but older ones may
/// hold it.
std::string FreeField(const std::string& text) {
    return base::WithoutUndrawable(text);
}

/// Unset ids are sent as "", which the game reads as no id.
std::string SocialId(const std::string& id) {
    return id == Pelvar::PlayerMiniProfile::Unknown ? "" : FreeField(id);
}

/// The owner writes the album, so its counts are not taken on trust.
void CountAlbumLikes(Store& store, const PlayerPaths& paths, std::vector<Pelvar::AlbumDetails>& album,
                     const std::string& viewer) {
    for (Pelvar::AlbumDetails& picture : album) {
        const Path likes = paths.AlbumLikes(picture.Id);
        picture.LikeCount = LikeCount(store, likes);
        picture.IsLiked = !viewer.empty() && store.Tree.Exists(likes / viewer);
    }
}

/// Several players' chosen nodes in one statement, each part of it marked with a number of its own, so that
/// a view reads only the fields that it shows rather than each node whole.
class Reading {
public:
    Reading() { _parts.reserve(MostParts); }

    /// The node's children that have these keys, as an object of them that a record reads as it would read
    /// the whole node. A child that has children of its own is an empty object there, for `Nest` to fill.
    /// All its children are read and the others passed over: stepping on to the next row in the index is
    /// far cheaper than a search for each key.
    int Members(const Path& node, std::span<const std::string_view> keys) {
        const int part = Add(Kind::Members, ", key, value FROM nodes WHERE parent = ", node.Text());
        _parts.back().Keys = keys;
        return part;
    }
    /// Whether the node exists.
    int Exists(const Path& path) {
        const int part =
            Add(Kind::Exists, ", key, NULL FROM nodes WHERE parent = ", std::string(path.ParentText()));
        (_sql += " AND key = :k") += std::to_string(part);
        _parts.back().Parameters.emplace_back(path.Key());
        return part;
    }
    /// How many children the node has.
    int Count(const Path& node) {
        return Add(Kind::Count, ", '', CAST(count(*) AS TEXT) FROM nodes WHERE parent = ", node.Text());
    }
    /// Whether the user has a profile, as `Player::Exists` tells.
    int Player(const std::string& userId) {
        return Add(Kind::Exists, ", '', NULL FROM players WHERE user = ", userId);
    }

    void Run(Store& store) {
        auto rows = store.Sql.Query(_sql);
        for (std::size_t i = 0; i < _parts.size(); ++i) {
            const std::vector<std::string>& values = _parts[i].Parameters;
            rows.Bind(":p" + std::to_string(i), values[0]);
            if (values.size() > 1) rows.Bind(":k" + std::to_string(i), values[1]);
        }
        while (rows.Step()) {
            Part& part = _parts.at(std::size_t(rows.Integer(0)));
            part.Found = true;
            if (part.Is == Kind::Count) {
                const std::string_view text = rows.TextView(2);
                std::from_chars(text.data(), text.data() + text.size(), part.Number);
            } else if (part.Is == Kind::Members && std::ranges::count(part.Keys, rows.TextView(1)) != 0) {
                part.Value[rows.Text(1)] =
                    rows.IsNull(2) ? base::Json::object() : std::move(*Tree::LeafValue(rows.Text(2)));
            }
        }
    }

    bool Found(int part) const { return _parts[std::size_t(part)].Found; }
    std::int64_t Number(int part) const { return _parts[std::size_t(part)].Number; }
    /// Null if none of the keys was found, which a record reads as it reads an empty object.
    const base::Json& Value(int part) const { return _parts[std::size_t(part)].Value; }
    /// Puts a `Members` part in the place of its outer part's child of that key, if that child has children.
    void Nest(int outer, std::string_view key, int inner) {
        base::Json& members = _parts[std::size_t(outer)].Value;
        base::Json& nested = _parts[std::size_t(inner)].Value;
        if (const auto found = members.find(key);
            found != members.end() && found->is_object() && !nested.is_null())
            *found = std::move(nested);
    }

private:
    /// As many as a card's statement has, so that none is moved.
    static constexpr std::size_t MostParts = 16;
    enum class Kind { Members, Exists, Count };
    struct Part {
        Kind Is;
        std::vector<std::string> Parameters;
        std::span<const std::string_view> Keys;
        bool Found = false;
        std::int64_t Number = 0;
        base::Json Value;
    };

    /// `select` follows the part's number, and ends where its parameter goes.
    int Add(Kind kind, std::string_view select, std::string parameter) {
        const std::string part = std::to_string(_parts.size());
        if (!_sql.empty()) _sql += " UNION ALL ";
        (((_sql += "SELECT ") += part) += select) += ":p";
        _sql += part;
        _parts.push_back({kind, {std::move(parameter)}});
        return int(_parts.size() - 1);
    }

    std::string _sql;
    std::vector<Part> _parts;
};

/// The fields of each node that a card shows, of the player and of his best friend and nemesis.
constexpr std::array<std::string_view, 12> CardProfileKeys{
    db::player::PlayerId,   db::player::AvatarUrl,   db::player::DisplayName, db::player::InstagramID,
    db::player::SnapchatID, db::player::CountryCode, db::player::Region,      db::player::BestFriend,
    db::player::Nemesis,    db::player::StrikerId,   db::player::PucksId,     db::player::Album};
constexpr std::array<std::string_view, 7> CardStatsKeys{db::player::Coins,
                                                        db::player::VIPUntil,
                                                        db::player::Games,
                                                        db::player::Wins,
                                                        db::player::CurrentWinningStreak,
                                                        db::player::IsInGame,
                                                        db::player::MaxWinningStreak};
constexpr std::array<std::string_view, 4> InfoProfileKeys{db::player::AvatarUrl, db::player::DisplayName,
                                                          db::player::CountryCode, db::player::Region};
constexpr std::string_view VipUntilKey = db::player::VIPUntil;
constexpr std::array<std::string_view, 1> InfoStatsKeys{VipUntilKey};
/// A time is stored as an object of this one member.
constexpr std::array<std::string_view, 1> TimeKeys{"value"};
constexpr std::array<std::string_view, 2> StatusKeys{db::player::IsOnline, db::player::State};

/// What a card shows besides the player's own profile and stats.
struct Surroundings {
    Pelvar::UserInfo BestFriend;
    Pelvar::UserInfo Nemesis;
    Pelvar::PlayerState State = Pelvar::PlayerState::Offline;
    int LikeCount = 0;
};

/// How the viewer stands with the player.
Pelvar::FriendStatusResult FriendshipOf(const std::vector<bool>& ties, const std::string& userId,
                                        const std::string& viewer) {
    using enum Pelvar::FriendStatus;
    if (ties[ViewerBlocks]) return {Blocked};
    if (ties[AreFriends]) return {Friends};
    // A request's id is its sender's user id.
    if (ties[ViewerAsked]) return {RequestSent, viewer};
    if (ties[PlayerAsked]) return {RequestRecieved, userId};
    return {};
}

Pelvar::PlayerMiniProfile Shown(const std::string& userId, Pelvar::MiniProfile profile,
                                const Pelvar::ProfileStats& stats, const std::vector<bool>& ties,
                                const std::string& viewer, Surroundings around) {
    Pelvar::FriendStatusResult friendship = FriendshipOf(ties, userId, viewer);
    return {.UserId = userId,
            .PlayerId = profile.PlayerId,
            .AvatarUrl = profile.AvatarUrl,
            .DisplayName = profile.DisplayName,
            .InstagramID = SocialId(profile.InstagramID),
            .SnapchatID = SocialId(profile.SnapchatID),
            .CountryCode = profile.CountryCode,
            .Region = profile.Region,
            .BestFriend = std::move(around.BestFriend),
            .Nemesis = std::move(around.Nemesis),
            .StrikerId = FreeField(profile.StrikerId),
            .PucksId = FreeField(profile.PucksId),
            .Coins = stats.Coins,
            .FriendshipStatus = std::move(friendship),
            .State = around.State,
            .Album = std::move(profile.Album),
            .PlayerStats = {stats.VIPUntil, stats.Games, stats.Wins, stats.WinningStreak(),
                            stats.MaxWinningStreak},
            .IsLiked = ties[ViewerLikes],
            .LikeCount = around.LikeCount,
            .Blocked = ties[PlayerBlocks]};
}

/// As `UserInfoOrNobody` gives each, in one statement for both and none when neither is set.
std::array<Pelvar::UserInfo, 2> InfosOf(Store& store, const std::array<std::string, 2>& ids,
                                        const std::string& viewer) {
    struct Parts {
        int Exists = -1, Profile = 0, Stats = 0, VipUntil = 0, Blocks = -1;
    };
    Reading reading;
    std::array<Parts, 2> parts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) continue;
        // An id that makes no path is no player's.
        std::optional<PlayerPaths> paths;
        try {
            paths.emplace(ids[i]);
            if (!viewer.empty()) parts[i].Blocks = reading.Exists(paths->BlockList() / viewer);
        } catch (const Refusal&) {
            continue;
        }
        parts[i].Exists = reading.Player(ids[i]);
        parts[i].Profile = reading.Members(paths->MiniProfile, InfoProfileKeys);
        parts[i].Stats = reading.Members(paths->Stats, InfoStatsKeys);
        parts[i].VipUntil = reading.Members(paths->Stats / VipUntilKey, TimeKeys);
    }
    std::array<Pelvar::UserInfo, 2> infos;
    if (std::ranges::all_of(parts, [](const Parts& part) { return part.Exists < 0; })) return infos;
    reading.Run(store);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (parts[i].Exists < 0 || !reading.Found(parts[i].Exists)) continue;
        reading.Nest(parts[i].Stats, VipUntilKey, parts[i].VipUntil);
        const auto profile = Record<Pelvar::MiniProfile>(reading.Value(parts[i].Profile));
        const auto stats = Record<Pelvar::ProfileStats>(reading.Value(parts[i].Stats));
        infos[i] = {ids[i],
                    profile.AvatarUrl,
                    profile.DisplayName,
                    profile.CountryCode,
                    profile.Region,
                    stats.VIPUntil,
                    parts[i].Blocks >= 0 && reading.Found(parts[i].Blocks)};
    }
    return infos;
}

}  // namespace

int LikeCount(Store& store, const Path& likes) {
    return int(store.Tree.Keys(likes).size());
}

Pelvar::PlayerMiniProfile MiniProfile(Store& store, const Player& player, const std::string& viewer) {
    Pelvar::MiniProfile profile = player.Profile();
    CountAlbumLikes(store, player.Paths, profile.Album, viewer);
    Surroundings around{.BestFriend = UserInfoOrNobody(store, profile.BestFriend, viewer),
                        .Nemesis = UserInfoOrNobody(store, profile.Nemesis, viewer),
                        .State = StateOf(store, player),
                        .LikeCount = LikeCount(store, player.Paths.ProfileLikes())};
    return Shown(player.Id, std::move(profile), player.Stats, TiesOf(store, player, viewer), viewer,
                 std::move(around));
}

Pelvar::PlayerMiniProfile Card(Store& store, const std::string& userId, const std::string& viewer) {
    const PlayerPaths paths(userId);
    Reading reading;
    const int exists = reading.Player(userId);
    const int profile = reading.Members(paths.MiniProfile, CardProfileKeys);
    const int stats = reading.Members(paths.Stats, CardStatsKeys);
    const int vipUntil = reading.Members(paths.Stats / VipUntilKey, TimeKeys);
    const int status = reading.Members(paths.OnlineStatus(), StatusKeys);
    const int likes = reading.Count(paths.ProfileLikes());
    std::array<int, Ties> tieParts{};
    if (!viewer.empty()) {
        const std::array<Path, Ties> tiePaths = TiePaths(paths, userId, viewer);
        for (int tie = 0; tie < Ties; ++tie) tieParts[tie] = reading.Exists(tiePaths[tie]);
    }
    reading.Run(store);
    if (!reading.Found(exists)) throw Refusal(status::NotFound, "There is no such player.");

    reading.Nest(stats, VipUntilKey, vipUntil);
    Pelvar::MiniProfile shown = Record<Pelvar::MiniProfile>(reading.Value(profile));
    // The album alone is read whole, and only when there is one to read.
    if (const base::Json* album = base::json::Find(reading.Value(profile), db::player::Album);
        album && album->is_object())
        shown.Album =
            store.Tree.Read<std::vector<Pelvar::AlbumDetails>>(paths.MiniProfile / db::player::Album);
    CountAlbumLikes(store, paths, shown.Album, viewer);
    std::vector<bool> ties(Ties);
    if (!viewer.empty()) {
        for (int tie = 0; tie < Ties; ++tie) ties[tie] = reading.Found(tieParts[tie]);
    }
    const auto [bestFriend, nemesis] = InfosOf(store, {shown.BestFriend, shown.Nemesis}, viewer);
    return Shown(userId, std::move(shown), Record<Pelvar::ProfileStats>(reading.Value(stats)), ties, viewer,
                 {.BestFriend = bestFriend,
                  .Nemesis = nemesis,
                  .State = StateIn(reading.Value(status)),
                  .LikeCount = int(reading.Number(likes))});
}

Pelvar::UserInfo UserInfo(const Player& player, const std::string& viewer) {
    const Pelvar::MiniProfile profile = player.Profile();
    return {player.Id,      profile.AvatarUrl,     profile.DisplayName,      profile.CountryCode,
            profile.Region, player.Stats.VIPUntil, player.HasBlocked(viewer)};
}

Pelvar::UserInfo UserInfoOrNobody(Store& store, const std::string& userId, const std::string& viewer) {
    const bool exists = !userId.empty() && Player::Exists(store, userId);
    return exists ? UserInfo(Player(store, userId), viewer) : Pelvar::UserInfo{};
}

base::JsonValue LiveState(Store& store, const Player& player, const std::string& viewer) {
    const std::vector<bool> ties = TiesOf(store, player, viewer);
    base::JsonValue state = base::JsonValue()
                                .Set("UserId", player.Id)
                                .Set(db::player::State, StateOf(store, player))
                                .Set(db::player::Coins, player.Stats.Coins)
                                .Set(db::player::VIPUntil, player.Stats.VIPUntil)
                                .Set("Blocked", bool(ties[PlayerBlocks]));
    // A request is answered, and a friendship ended, on the other side, behind the viewer's cached card.
    if (!viewer.empty()) state.Set("FriendshipStatus", FriendshipOf(ties, player.Id, viewer));
    return state;
}

}  // namespace server::Views
