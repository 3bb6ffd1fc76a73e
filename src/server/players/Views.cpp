#include "server/players/Views.h"

namespace server::Views {
namespace {

/// The state that a player's game last wrote counts only while its presence says online, as the live players
/// list does, so that a state left behind is never read as online.
Pelvar::PlayerState StateOf(Store& store, const Player& player) {
    if (!store.Tree.Read<bool>(player.Paths.OnlineStatus() / "IsOnline")) return Pelvar::PlayerState::Offline;
    const auto state = store.Tree.Read<Pelvar::PlayerState>(player.Paths.OnlineStatus() / "State");
    return state == Pelvar::PlayerState::Online || state == Pelvar::PlayerState::InRoom
               ? state
               : Pelvar::PlayerState::Offline;
}

/// How the viewer stands with the player. A request's id is its sender's user id.
Pelvar::FriendStatusResult FriendshipOf(Store& store, const Player& player, const std::string& viewer) {
    using enum Pelvar::FriendStatus;
    if (viewer.empty()) return {};
    const PlayerPaths viewers(viewer);
    if (store.Tree.Exists(viewers.BlockList() / player.Id)) return {Blocked};
    if (store.Tree.Exists(player.Paths.Friends() / viewer)) return {Friends};
    if (store.Tree.Exists(player.Paths.Requests() / viewer)) return {RequestSent, viewer};
    if (store.Tree.Exists(viewers.Requests() / player.Id)) return {RequestRecieved, player.Id};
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
            .FriendshipStatus = FriendshipOf(store, player, viewer),
            .State = StateOf(store, player),
            .Album = std::move(profile.Album),
            .PlayerStats = {stats.VIPUntil, stats.Games, stats.Wins, stats.WinningStreak(),
                            stats.MaxWinningStreak},
            .IsLiked = isLikedByViewer(player.Paths.ProfileLikes()),
            .LikeCount = LikeCount(store, player.Paths.ProfileLikes()),
            .Blocked = player.HasBlocked(viewer)};
}

Pelvar::UserInfo UserInfo(const Player& player, const std::string& viewer) {
    const Pelvar::MiniProfile profile = player.Profile();
    return {player.Id,      profile.AvatarUrl,     profile.DisplayName,      profile.CountryCode,
            profile.Region, player.Stats.VIPUntil, player.HasBlocked(viewer)};
}

Pelvar::UserInfo UserInfoOrNobody(Store& store, const std::string& userId, const std::string& viewer) {
    return Player::Exists(store, userId) ? UserInfo(Player(store, userId), viewer) : Pelvar::UserInfo{};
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
