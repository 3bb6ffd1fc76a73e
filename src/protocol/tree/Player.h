#pragma once

/// A player's nodes in the realtime database, under `Users/<user id>`, and the fields in them that the game
/// and the server name one by one. The records read and write the rest whole.
namespace protocol::tree::player {

constexpr const char* Users = "Users-V2";
/// Under the root.
constexpr const char* Stats = "ProfileStats";
constexpr const char* Data = "ProfileData";
constexpr const char* Info = "PlayerInfo";
constexpr const char* ProfileVersion = "ProfileVersion";

/// Under `Data`.
constexpr const char* MiniProfile = "MiniProfile";
constexpr const char* OnlineStatus = "OnlineStatus";
constexpr const char* BlockList = "BlockList";
constexpr const char* Messages = "Messages";
/// `FriendsList/Friends` has a child for each friend, with the `Score` of the friendship.
constexpr const char* FriendsList = "FriendsList";
constexpr const char* Friends = "Friends";
constexpr const char* FriendshipScore = "Score";
/// `FriendsRequests/Requests` holds the requests that others sent, `FriendsRequests/Sent` those sent.
constexpr const char* FriendsRequests = "FriendsRequests";
constexpr const char* Requests = "Requests";
constexpr const char* SentRequests = "Sent";
/// `Likes/Profile` and `Likes/Album/<picture>` hold a child for each player who liked them.
constexpr const char* Likes = "Likes";
constexpr const char* ProfileLikes = "Profile";
constexpr const char* AlbumLikes = "Album";

/// Fields of `Stats`.
constexpr const char* Coins = "Coins";
constexpr const char* VIPUntil = "VIPUntil";
constexpr const char* Games = "Games";
constexpr const char* Wins = "Wins";
constexpr const char* CurrentWinningStreak = "CurrentWinningStreak";
constexpr const char* MaxWinningStreak = "MaxWinningStreak";
constexpr const char* IsInGame = "IsInGame";
constexpr const char* CurrentDeviceId = "CurrentDeviceId";
constexpr const char* FinishedCreatingAccount = "FinishedCreatingAccount";

/// Fields of `OnlineStatus`.
constexpr const char* IsOnline = "IsOnline";
constexpr const char* State = "State";

/// Fields of `MiniProfile`.
constexpr const char* PlayerId = "PlayerId";
constexpr const char* DisplayName = "DisplayName";
constexpr const char* AvatarUrl = "AvatarUrl";
constexpr const char* InstagramID = "InstagramID";
constexpr const char* SnapchatID = "SnapchatID";
constexpr const char* StrikerId = "StrikerId";
constexpr const char* PucksId = "PucksId";
constexpr const char* SelectedLanguage = "SelectedLanguage";
constexpr const char* CountryCode = "CountryCode";
constexpr const char* CurrentCountryCode = "CurrentCountryCode";
constexpr const char* Region = "Region";
constexpr const char* BestFriend = "BestFriend";
constexpr const char* Nemesis = "Nemesis";
constexpr const char* LikeCount = "LikeCount";
constexpr const char* Album = "Album";
constexpr const char* EnableDebugLogging = "EnableDebugLogging";

/// Fields of each picture of `Album`.
constexpr const char* AlbumPictureId = "Id";
constexpr const char* AlbumLikeCount = "LikeCount";
constexpr const char* AlbumIsLiked = "IsLiked";

}  // namespace protocol::tree::player
