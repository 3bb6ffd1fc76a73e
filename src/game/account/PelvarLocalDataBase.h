#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Callbacks.h"
#include "records/GameData.h"
#include "records/LeaderBoardEntryHolder.h"
#include "records/PlayerMiniProfile.h"
#include "records/PrivateChat.h"

/// The cache on the device: one SQLite file, opened on first use. Profiles and conversations are kept apart
/// for each account. Every callback runs before its call returns. A failure is logged, and a read then finds
/// nothing.
namespace Pelvar::PelvarLocalDataBase {

using GetMiniProfileResult = std::function<void(const PlayerMiniProfile&)>;
using GetUserInfoResult = std::function<void(const UserInfo&)>;
using GetLeaderboardResult = std::function<void(const LeaderBoardEntryHolder&)>;
using GetChatsResult = std::function<void(const std::vector<PrivateChat::Chat>&)>;
using GetMessagesResult = std::function<void(const std::vector<PrivateChat::Message>&)>;

/// Opens the file and prepares the shared tables. A damaged file is made anew.
void Init();
/// Prepares the signed-in player's tables.
void InitUserDependencies();
void Dispose();

/// Leaderboards, profiles and user infos are forgotten together, six hours after the last time.
bool CacheExpired();
void RefreshCache(bool force);

std::optional<GameData> GetGameData();
void SetGameData(const GameData& gameData, const StringCallback& onComplete = {});

void GetPlayerMiniProfile(const std::string& userId, const GetMiniProfileResult& onComplete,
                          const StringCallback& onFailed);
void SetPlayerMiniProfile(const PlayerMiniProfile& miniProfile, const StringCallback& onComplete = {});
/// Replaces the album of a cached profile.
void UpdateAlbumLikes(const std::string& userId, const std::vector<AlbumDetails>& album,
                      const StringCallback& onComplete = {});
void GetPlayerUserInfo(const std::string& userId, const GetUserInfoResult& onComplete,
                       const StringCallback& onFailed);
void SetPlayerUserInfo(const UserInfo& userInfo, const StringCallback& onComplete = {});

/// `board` is "WeeklyCoins", "WeeklyWins", "AllTimeWinningStreaks" or "AllTimeCoins".
void GetLeaderboard(const std::string& board, const GetLeaderboardResult& onComplete,
                    const StringCallback& onFailed);
void SetLeaderboard(const std::string& board, const LeaderBoardEntryHolder& holder,
                    const StringCallback& onComplete = {});

int GetChatsCount();
/// Newest first.
void GetChats(int limit, int offset, const GetChatsResult& onComplete, const StringCallback& onFailed);
void SetChat(const std::string& partnerId, const PrivateChat::Chat& chat,
             const StringCallback& onComplete = {});
void DeleteChat(const std::string& partnerId, const StringCallback& onComplete = {},
                const StringCallback& onFailed = {});
void DeleteAllChats(const StringCallback& onComplete = {}, const StringCallback& onFailed = {});
/// Newest first.
void GetMessages(const std::string& partnerId, int limit, const GetMessagesResult& onComplete,
                 const StringCallback& onFailed);
void SetMessage(const std::string& partnerId, const PrivateChat::Message& message,
                const StringCallback& onComplete = {});
/// Whether that very message, sent at that time, is stored already.
bool HasMessage(const std::string& partnerId, const PrivateChat::Message& message);

}  // namespace Pelvar::PelvarLocalDataBase
