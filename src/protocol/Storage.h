#pragma once

/// The folders and names of the files under `FilesPath`, which the game fetches and the server stores. Paths
/// join them with '/'.
namespace protocol::storage {

/// Each player's avatar, `Avatars/<user id>.jpg`, and its thumbnail
/// `Avatars/<AvatarThumbnailPrefix><user id>.jpg`.
constexpr const char* Avatars = "Thumbs";
constexpr const char* AvatarThumbnailPrefix = "thumbs/thumb@256_";
/// A player's album, `Albums/<user id>/<picture>.jpg`, and each picture's thumbnail
/// `Albums/<user id>/<AlbumThumbnailPrefix><picture>.jpg`.
constexpr const char* Albums = "Albums";
constexpr const char* AlbumThumbnailPrefix = "thumbs/thumb@128_";
/// The news pictures, which anyone may fetch.
constexpr const char* News = "RemoteMessages";
/// An event's pictures, `Events/<event id>/<name>.png`.
constexpr const char* Events = "Events";

/// A tournament's pictures, `Tournaments/<tournament id>/<name>`, which anyone may fetch.
constexpr const char* Tournaments = "Tournament";
constexpr const char* TournamentGraphic = "Graphic.png";
constexpr const char* TournamentLogo = "Logo.png";
/// Only for a tournament that a provider offers.
constexpr const char* TournamentProviderLogo = "ProviderLogo.png";
/// Only for a tournament with a reward.
constexpr const char* TournamentRewards = "Rewards.png";

}  // namespace protocol::storage
