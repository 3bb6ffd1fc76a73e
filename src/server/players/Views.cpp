#include "server/players/Views.h"

#include <array>
#include <vector>

namespace server::Views {
namespace {

/// As `Tree::Read` reads the member by its own path.
template <class T>
T FieldOf(const base::Json& record, std::string_view key) {
    return base::FromJsonValue<T>(base::json::Member(record, key)).value_or(T{});
}

/// The state that a player's game last wrote counts only while its presence says online, as the live players
/// list does, so that a state left behind is never read as online.
Pelvar::PlayerState StateOf(Store& store, const Player& player) {
    // Both fields in one read, each taken as a read of its own would take it.
    const base::JsonValue status = store.Tree.Get(player.Paths.OnlineStatus());
    if (!FieldOf<bool>(*status, "IsOnline")) return Pelvar::PlayerState::Offline;
    const auto state = FieldOf<Pelvar::PlayerState>(*status, "State");
    return state == Pelvar::PlayerState::Online || state == Pelvar::PlayerState::InRoom
               ? state
               : Pelvar::PlayerState::Offline;
}

/// What lies between the viewer and the player, each true if its node exists.
enum Tie { ViewerBlocks, AreFriends, ViewerAsked, PlayerAsked, PlayerBlocks, ViewerLikes, Ties };

/// All in one read; none for the public.
std::vector<bool> TiesOf(Store& store, const Player& player, const std::string& viewer) {
    if (viewer.empty()) return std::vector<bool>(Ties);
    const PlayerPaths viewers(viewer);
    const std::array<Path, Ties> paths{
        viewers.BlockList() / player.Id,   player.Paths.Friends() / viewer,
        player.Paths.Requests() / viewer,  viewers.Requests() / player.Id,
        player.Paths.BlockList() / viewer, player.Paths.ProfileLikes() / viewer};
    return store.Tree.Exist(paths);
}

/// How the viewer stands with the player. A request's id is its sender's user id.
Pelvar::FriendStatusResult FriendshipOf(const std::vector<bool>& ties, const Player& player,
                                        const std::string& viewer) {
    using enum Pelvar::FriendStatus;
    if (ties[ViewerBlocks]) return {Blocked};
    if (ties[AreFriends]) return {Friends};
    if (ties[ViewerAsked]) return {RequestSent, viewer};
    if (ties[PlayerAsked]) return {RequestRecieved, player.Id};
    return {};
}

/// Unset ids are sent as "", which the game reads as no id.
std::string SocialId(const std::string& id) {
    return id == Pelvar::PlayerMiniProfile::Unknown ? "" : id;
}

}  // namespace

int LikeCount(Store& store, const Path& likes) {
    return int(store.Tree.Keys(likes).size());
}

Pelvar::PlayerMiniProfile MiniProfile(Store& store, const Player& player, const std::string& viewer) {
    const auto isLikedByViewer = [&](const Path& likes) {
        return !viewer.empty() && store.Tree.Exists(likes / viewer);
    };
    Pelvar::MiniProfile profile = player.Profile();
    // The owner writes the album, so its counts are not taken on trust.
    for (Pelvar::AlbumDetails& picture : profile.Album) {
        const Path likes = player.Paths.AlbumLikes(picture.Id);
        picture.LikeCount = LikeCount(store, likes);
        picture.IsLiked = isLikedByViewer(likes);
    }
    const Pelvar::ProfileStats& stats = player.Stats;
    const std::vector<bool> ties = TiesOf(store, player, viewer);
    return {.UserId = player.Id,
            .PlayerId = profile.PlayerId,
            .AvatarUrl = profile.AvatarUrl,
            .DisplayName = profile.DisplayName,
            .InstagramID = SocialId(profile.InstagramID),
            .SnapchatID = SocialId(profile.SnapchatID),
            .CountryCode = profile.CountryCode,
            .Region = profile.Region,
            .BestFriend = UserInfoOrNobody(store, profile.BestFriend, viewer),
            .Nemesis = UserInfoOrNobody(store, profile.Nemesis, viewer),
            .StrikerId = profile.StrikerId,
            .PucksId = profile.PucksId,
            .Coins = stats.Coins,
            .FriendshipStatus = FriendshipOf(ties, player, viewer),
            .State = StateOf(store, player),
            .Album = std::move(profile.Album),
            .PlayerStats = {stats.VIPUntil, stats.Games, stats.Wins, stats.WinningStreak(),
                            stats.MaxWinningStreak},
            .IsLiked = ties[ViewerLikes],
            .LikeCount = LikeCount(store, player.Paths.ProfileLikes()),
            .Blocked = ties[PlayerBlocks]};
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
    return base::JsonValue()
        .Set("UserId", player.Id)
        .Set("State", StateOf(store, player))
        .Set("Coins", player.Stats.Coins)
        .Set("VIPUntil", player.Stats.VIPUntil)
        .Set("Blocked", player.HasBlocked(viewer));
}

}  // namespace server::Views
