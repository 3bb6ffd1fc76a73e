/*
 * Stores and reads game data, leaderboards, profiles and conversations with SQL run through the
 * one `CacheFile`, which opens the file and prepares the tables a statement needs. Records are
 * kept whole as JSON text in a single column, while chats and messages have a column for each
 * field. Profiles, user infos and leaderboards expire, so their functions call `RefreshCache`
 * before touching a table, and their getters also obey the operators' `UseCache` switch. Game
 * data, chats and messages skip both steps. User tables need a signed-in player; without one the
 * work fails and reads find nothing.
 */
#include "game/account/PelvarLocalDataBase.h"

#include <array>

#include <fmt/format.h>

#include "game/account/CacheFile.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "protocol/tree/Boards.h"

namespace Pelvar::PelvarLocalDataBase {

namespace db = protocol::tree;
namespace {

using Tables = CacheFile::Tables;
using Extensions::ToSQLUserTableName;

// False means that the statement failed or that user tables were asked for while nobody is signed
// in. A caller that must tell the two apart has to check the user id itself, as `DeleteChat` does.
bool Write(Tables tables, const std::string& sql, base::SqlParameters parameters = {}) {
    return CacheFile::Instance().Run(tables, [&](base::Sqlite& db) { db.Execute(sql, parameters); });
}

template <class Record>
std::optional<Record> ReadRecord(Tables tables, const std::string& sql, base::SqlParameters parameters = {}) {
    // Stays unset if the work never gets to the query, so a failed run and a missing row look the
    // same to the caller.
    std::optional<std::string> text;
    CacheFile::Instance().Run(tables, [&](base::Sqlite& db) { text = db.QueryText(sql, parameters); });
    return base::FromJson<Record>(text.value_or(""));
}

// Unlike `ReadRecord`, this tells a failure from an empty result: a query without rows gives an
// empty list, and only a failed run gives nothing.
template <class Record>
std::optional<std::vector<Record>> ReadRows(const std::string& sql, base::SqlParameters parameters,
                                            Record (*read)(const base::SqlStatement&)) {
    std::vector<Record> rows;
    const bool done = CacheFile::Instance().Run(Tables::User, [&](base::Sqlite& db) {
        // Makes the work repeatable: should it run again after stopping halfway, the rows of the
        // first pass are not listed twice.
        rows.clear();
        for (auto row = db.Query(sql, parameters); row.Step();) rows.push_back(read(row));
    });
    return done ? std::optional(std::move(rows)) : std::nullopt;
}

void Deliver(const auto& found, const auto& onComplete, const StringCallback& onFailed,
             const std::string& failure) {
    found ? Call(onComplete, *found) : Call(onFailed, failure);
}

/// Lets the cache expire, and tells whether the operators allow reading it.
bool MayRead(const StringCallback& onFailed, const std::string& reader) {
    // Comes before the check of the switch, so old entries are dropped even while reading is
    // turned off.
    RefreshCache(false);
    if (GameStatics::Data().State.UseCache) return true;
    Call(onFailed, reader + " caching disabled from gamedata");
    return false;
}

// Does not look at expiry or at the `UseCache` switch; the callers see to what they need of these.
std::optional<PlayerMiniProfile> ReadMiniProfile(const std::string& userId) {
    return ReadRecord<PlayerMiniProfile>(
        Tables::User,
        fmt::format("SELECT Profile FROM {} WHERE UserId = @UserId", ToSQLUserTableName("miniprofiles")),
        {{"@UserId", userId}});
}

void StorePlayerRecord(std::string_view table, const auto& record) {
    // Must come before the write. The other way round, an expired cache would be emptied together
    // with the record just stored.
    RefreshCache(false);
    // The values go in by position, so the table's columns must stay in this order: the user id,
    // then the JSON. REPLACE overwrites a row with the same unique key instead of failing.
    Write(Tables::User, fmt::format("REPLACE INTO {} VALUES (@UserId, @Data)", ToSQLUserTableName(table)),
          {{"@UserId", record.UserId}, {"@Data", base::ToJson(record)}});
}

/// A board's name becomes a column name, so only these get into a statement.
bool IsBoard(std::string_view name) {
    // SQL parameters can stand for values but not for column names, which is why the name is
    // spliced into the text and checked here first. A new board needs an entry in this list as
    // well as a column in the table.
    constexpr std::array<std::string_view, 4> boards{db::boards::WeeklyCoins, db::boards::WeeklyWins,
                                                     db::boards::AllTimeStreaks, db::boards::AllTimeCoins};
    if (std::ranges::count(boards, name) > 0) return true;
    GameStatics::GeneralDebugLogger.LogError(fmt::format("[PelvarLocalDataBase]: no such board: {}", name));
    return false;
}

}  // namespace

void Init() {
    // The work is empty because `Run` itself opens the file and prepares the tables before it.
    CacheFile::Instance().Run(Tables::Shared, [](base::Sqlite&) {});
}

void InitUserDependencies() {
    // Does nothing useful until somebody is signed in, which is why it is tied to the loading of a
    // profile.
    CacheFile::Instance().Run(Tables::User, [](base::Sqlite&) {});
    RefreshCache(false);
}

void Dispose() {
    CacheFile::Instance().Close();
}

bool CacheExpired() {
    // The file has to be open and its shared tables ready before its expiry is asked for.
    Init();
    return CacheFile::Instance().IsExpired();
}

void RefreshCache(bool force) {
    // With `force` the age is not looked at, and `CacheExpired` is not called at all.
    if (force || CacheExpired()) CacheFile::Instance().Empty();
}

std::optional<GameData> GetGameData() {
    return ReadRecord<GameData>(Tables::Shared, "SELECT Data FROM _gamedata");
}

void SetGameData(const GameData& gameData, const StringCallback& onComplete) {
    // UPDATE changes rows but adds none, so this relies on the table already having its row.
    // Without a WHERE it applies to the whole table.
    Write(Tables::Shared, "UPDATE _gamedata SET Data = @Data", {{"@Data", base::ToJson(gameData)}});
    Call(onComplete, "GameData, added to LocalDabase");
}

void GetPlayerMiniProfile(const std::string& userId, const GetMiniProfileResult& onComplete,
                          const StringCallback& onFailed) {
    if (!MayRead(onFailed, "GetPlayerMiniProfile: " + userId + ",")) return;
    Deliver(ReadMiniProfile(userId), onComplete, onFailed, "Profile: " + userId + ", not found in cache");
}

void SetPlayerMiniProfile(const PlayerMiniProfile& miniProfile, const StringCallback& onComplete) {
    StorePlayerRecord("miniprofiles", miniProfile);
    Call(onComplete, "Profile: " + miniProfile.UserId + ", added to LocalDabase");
}

void UpdateAlbumLikes(const std::string& userId, const std::vector<AlbumDetails>& album,
                      const StringCallback& onComplete) {
    // Drops an expired profile before it is read. Otherwise the old profile would be read, the
    // cache emptied by `SetPlayerMiniProfile`, and the old data stored again as if it were fresh.
    RefreshCache(false);
    // A profile that is not cached is left out: an album alone is not enough to make one.
    if (auto profile = ReadMiniProfile(userId)) {
        profile->Album = album;
        // Passes no callback, so the caller gets the one report below and not two.
        SetPlayerMiniProfile(*profile);
    }
    Call(onComplete, "UpdateAlbumLikes: " + userId + ", updated AlbumLikes LocalDabase");
}

void GetPlayerUserInfo(const std::string& userId, const GetUserInfoResult& onComplete,
                       const StringCallback& onFailed) {
    if (!MayRead(onFailed, "GetPlayerUserInfo: " + userId + ",")) return;
    const auto info = ReadRecord<UserInfo>(
        Tables::User,
        fmt::format("SELECT UserInfo FROM {} WHERE UserId = @UserId", ToSQLUserTableName("userinfos")),
        {{"@UserId", userId}});
    Deliver(info, onComplete, onFailed, "UserInfo: " + userId + ", not found in cache");
}

void SetPlayerUserInfo(const UserInfo& userInfo, const StringCallback& onComplete) {
    StorePlayerRecord("userinfos", userInfo);
    Call(onComplete, "UserInfo: " + userInfo.UserId + ", added to LocalDabase");
}

void GetLeaderboard(const std::string& board, const GetLeaderboardResult& onComplete,
                    const StringCallback& onFailed) {
    if (!MayRead(onFailed, "GetLeaderboard:")) return;
    std::optional<LeaderBoardEntryHolder> holder;
    // An unknown board leaves `holder` unset and ends in `onFailed`, without a statement being
    // run.
    if (IsBoard(board))
        holder = ReadRecord<LeaderBoardEntryHolder>(Tables::Shared, "SELECT " + board + " FROM _leaderboars");
    Deliver(holder, onComplete, onFailed, "Leaderboard: " + board + ", not found in cache");
}

void SetLeaderboard(const std::string& board, const LeaderBoardEntryHolder& holder,
                    const StringCallback& onComplete) {
    // Expiry first, as in `StorePlayerRecord`, so that the new board outlives the emptying. Each
    // board has its own column, so writing one leaves the others as they are.
    RefreshCache(false);
    if (IsBoard(board))
        Write(Tables::Shared, "UPDATE _leaderboars SET " + board + " = @Data",
              {{"@Data", base::ToJson(holder)}});
    Call(onComplete, "Leaderbaord: " + board + ", added to LocalDabase");
}

int GetChatsCount() {
    // Stays 0 if the query cannot run, so 0 can also mean that nobody is signed in.
    std::int64_t count = 0;
    CacheFile::Instance().Run(Tables::User, [&](base::Sqlite& db) {
        count = db.QueryInteger("SELECT COUNT(*) FROM " + ToSQLUserTableName("chats")).value_or(0);
    });
    return static_cast<int>(count);
}

void GetChats(int limit, int offset, const GetChatsResult& onComplete, const StringCallback& onFailed) {
    // Pages through the chats: a limit of 20 with an offset of 40 gives the 41st to the 60th
    // newest. A page past the end is an empty list and goes to `onComplete`.
    const auto chats = ReadRows<PrivateChat::Chat>(
        fmt::format("SELECT * FROM {} ORDER BY Timestamp DESC LIMIT @Limit OFFSET @Offset",
                    ToSQLUserTableName("chats")),
        {{"@Limit", limit}, {"@Offset", offset}}, [](const base::SqlStatement& row) {
            // SELECT * yields the columns in table order, the one `SetChat` writes: 0 partner, 1
            // time, 2 message, 3 unread, 4 name, 5 avatar. A change to the table must be followed
            // in both places.
            return PrivateChat::Chat{row.Text(0),      row.Text(2), row.Integer(3) != 0,
                                     {row.Integer(1)}, row.Text(4), row.Text(5)};
        });
    Deliver(chats, onComplete, onFailed, "Get chats: Chats not found in cache");
}

void SetChat(const std::string& partnerId, const PrivateChat::Chat& chat, const StringCallback& onComplete) {
    Write(Tables::User,
          fmt::format(
              "REPLACE INTO {} VALUES (@UserId, @Timestamp, @Message, @Unread, @DisplayName, @AvatarURL)",
              ToSQLUserTableName("chats")),
          {{"@UserId", partnerId},
           {"@Timestamp", chat.Timestamp.value},
           {"@Message", chat.Message},
           {"@Unread", chat.Unread},
           {"@DisplayName", chat.DisplayName},
           {"@AvatarURL", chat.AvatarURL}});
    Call(onComplete, "SetChats: " + partnerId + " chat, added to LocalDabase");
}

void DeleteChat(const std::string& partnerId, const StringCallback& onComplete,
                const StringCallback& onFailed) {
    // Deleting a chat that is not stored still succeeds, since a DELETE that matches no row is no
    // error. With nobody signed in the write returns false, but there is nothing to delete, so
    // that counts as done too. What remains for `onFailed` is a real failure for a signed-in
    // player.
    if (Write(Tables::User, fmt::format("DELETE FROM {} WHERE UserId = @UserId", ToSQLUserTableName("chats")),
              {{"@UserId", partnerId}}) ||
        PelvarPlayer::UserId().empty()) {
        Call(onComplete, "DeleteChat: " + partnerId + " chat, deleted from LocalDabase");
    } else {
        Call(onFailed, "DeleteChat: " + partnerId + " chat could not be deleted");
    }
}

void DeleteAllChats(const StringCallback& onComplete, const StringCallback& onFailed) {
    // Judges the outcome as `DeleteChat` does.
    if (Write(Tables::User, "DELETE FROM " + ToSQLUserTableName("chats")) || PelvarPlayer::UserId().empty()) {
        Call(onComplete, "DeleteAllChats: All chats, deleted from LocalDabase");
    } else {
        Call(onFailed, "DeleteAllChats: the chats could not be deleted");
    }
}

void GetMessages(const std::string& partnerId, int limit, const GetMessagesResult& onComplete,
                 const StringCallback& onFailed) {
    const auto messages = ReadRows<PrivateChat::Message>(
        fmt::format("SELECT SenderId, Timestamp, Message FROM {} WHERE UserId = @UserId ORDER BY Timestamp "
                    "DESC LIMIT @Limit",
                    ToSQLUserTableName("messages")),
        {{"@UserId", partnerId}, {"@Limit", limit}}, [](const base::SqlStatement& row) {
            // These positions follow the SELECT list above and not the table, whose first column
            // is the partner's id.
            return PrivateChat::Message{row.Text(0), {row.Integer(1)}, row.Text(2)};
        });
    Deliver(messages, onComplete, onFailed, "GetMessages: " + partnerId + " Messages not found in cache");
}

void SetMessage(const std::string& partnerId, const PrivateChat::Message& message,
                const StringCallback& onComplete) {
    // INSERT adds a row and does not overwrite one as `SetChat` may. `HasMessage` can tell
    // beforehand whether the message is there.
    Write(Tables::User,
          fmt::format("INSERT INTO {} VALUES (@UserId, @SenderId, @Timestamp, @MessageText)",
                      ToSQLUserTableName("messages")),
          {{"@UserId", partnerId},
           {"@SenderId", message.SenderId},
           {"@Timestamp", message.Timestamp.value},
           {"@MessageText", message.MessageText}});
    Call(onComplete, "SetMessage: " + partnerId + " message, added to LocalDabase");
}

bool HasMessage(const std::string& partnerId, const PrivateChat::Message& message) {
    std::int64_t count = 0;
    CacheFile::Instance().Run(Tables::User, [&](base::Sqlite& db) {
        // All four values must match. The same text from the same sender at times 1000 and 2000 is
        // two messages.
        count = db.QueryInteger(fmt::format("SELECT COUNT(*) FROM {} WHERE UserId = @UserId AND SenderId = "
                                            "@SenderId AND Timestamp = @Timestamp AND Message = @MessageText",
                                            ToSQLUserTableName("messages")),
                                {{"@UserId", partnerId},
                                 {"@SenderId", message.SenderId},
                                 {"@Timestamp", message.Timestamp.value},
                                 {"@MessageText", message.MessageText}})
                    .value_or(0);
    });
    // Also false when the query could not run.
    return count > 0;
}

}  // namespace Pelvar::PelvarLocalDataBase
