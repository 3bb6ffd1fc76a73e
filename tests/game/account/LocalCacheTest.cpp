/*
 * Checks the on-device cache of boards, profiles, game data and chats by calling its functions
 * directly, with no game scene involved. The fixture puts a single backend node into the world and
 * ties the game's dates to the test's clock, so that hours pass at once. Chats belong to the
 * signed-in account, so tests sign a guest in before they count them.
 */
#include <gmock/gmock.h>

#include "base/Sqlite.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/GameTest.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/manager/FirebaseManager.h"
#include "hosted/Backend.h"

namespace Pelvar {
namespace {

namespace Cache = PelvarLocalDataBase;
using testing::ElementsAre;

class LocalCache : public GameTest {
protected:
    LocalCache() {
        // Dates are read from Time, whose manual clock `PassHours` sets, so an entry's age follows
        // that clock.
        JDateTime::SetClock(Time::UnixMilliseconds);
        Node::Create("Backend").Add<FirebaseManager>();
        Driver.Wait(0.2);
    }

    void SignInAsNewGuest() {
        hosted::Auth& auth = hosted::Backend::Instance().Auth;
        auth.SignOut();
        auth.SignInAnonymously([](const auto&) {});
        ASSERT_TRUE(Driver.WaitUntil([] { return !PelvarPlayer::UserId().empty(); }, 5));
    }

    static std::filesystem::path File() { return Device::DataFolder() / "db-cache" / "Data"; }
    static void PassHours(int hours) { Time::UseManualClock(JDateTime::Now().AddHours(hours).value); }

    /// Each gives what was read, or the failure's text.
    static std::string Leader(const std::string& board) {
        // Returned right after the call with no frame run in between, so this relies on the
        // callbacks running before `GetLeaderboard` returns.
        std::string answer;
        Cache::GetLeaderboard(
            board, [&](const auto& holder) { answer = holder.list.at(0).UserId; },
            [&](const auto& failure) { answer = failure; });
        return answer;
    }
    static std::string NameOf(const std::string& userId) {
        std::string answer;
        Cache::GetPlayerMiniProfile(
            userId, [&](const auto& profile) { answer = profile.DisplayName; },
            [&](const auto& failure) { answer = failure; });
        return answer;
    }
};

TEST_F(LocalCache, BoardsAndProfilesExpireButGameDataAndChatsStay) {
    SignInAsNewGuest();
    Cache::SetGameData({.ChatMessagesLimit = 7});
    Cache::SetLeaderboard("WeeklyCoins", {{{"first"}}});
    Cache::SetPlayerMiniProfile({.UserId = "u", .DisplayName = "Asha"});
    Cache::SetChat("u", {});

    PassHours(6);
    Cache::Dispose();
    EXPECT_EQ(Leader("WeeklyCoins"), "first");
    EXPECT_EQ(NameOf("u"), "Asha");

    // Adds to the earlier six, which makes seven hours since the writes: what was still readable
    // then is gone now.
    PassHours(1);
    EXPECT_EQ(Leader("WeeklyCoins"), "Leaderboard: WeeklyCoins, not found in cache");
    EXPECT_EQ(NameOf("u"), "Profile: u, not found in cache");
    EXPECT_EQ(Cache::GetGameData()->ChatMessagesLimit, 7);
    EXPECT_EQ(Cache::GetChatsCount(), 1);
    Cache::SetLeaderboard("WeeklyCoins", {{{"second"}}});
    EXPECT_EQ(Leader("WeeklyCoins"), "second");
}

TEST_F(LocalCache, TheOperatorsCanSwitchReadingOff) {
    Cache::SetLeaderboard("WeeklyWins", {{{"first"}}});
    Node::Create("State").Add<GameStatics>().GameData =
        std::make_shared<GameData>(GameData{.State = {.UseCache = false}});
    EXPECT_EQ(Leader("WeeklyWins"), "GetLeaderboard: caching disabled from gamedata");
}

TEST_F(LocalCache, ConversationsArePagedNewestFirstAndKeptApartByAccount) {
    Cache::SetChat("nobody signed in", {});
    SignInAsNewGuest();
    std::int64_t time = 1'700'000'000'000;
    // The times end in 1 to 4 and each message's text is that digit, so "a" has messages 1 and 4
    // and is the newest chat. `GetChats(5, 1)` passes over that newest one and gives "c" and then
    // "b'; --", whose quote must be stored as plain text.
    for (const char* partner : {"a", "b'; --", "c", "a"}) {
        Cache::SetChat(partner, {.Timestamp = {++time}});
        Cache::SetMessage(partner, {partner, {time}, std::to_string(time % 10)});
    }
    std::vector<std::string> read;
    Cache::GetChats(5, 1,
                    [&](const auto& chats) {
                        for (const auto& chat : chats) read.push_back(chat.UserId);
                    },
                    {});
    Cache::GetMessages("a", 5,
                       [&](const auto& messages) {
                           for (const auto& message : messages) read.push_back(message.MessageText);
                       },
                       {});
    EXPECT_THAT(read, ElementsAre("c", "b'; --", "4", "1"));
    Cache::DeleteChat("c");
    // Three partners less "c": "a" counts once though set twice, and the chat stored before the
    // sign-in is not counted.
    EXPECT_EQ(Cache::GetChatsCount(), 2);

    SignInAsNewGuest();
    EXPECT_EQ(Cache::GetChatsCount(), 0);
}

TEST_F(LocalCache, OnlyABoardsNameReachesAStatement) {
    Cache::SetLeaderboard("WeeklyCoins", {{{"first"}}});
    // Pasted into a statement, this name would assign two columns and overwrite the first board;
    // the bracketed one below would still read that column.
    Cache::SetLeaderboard("WeeklyCoins = '', WeeklyWins", {{{"second"}}});
    EXPECT_EQ(Leader("WeeklyCoins"), "first");
    EXPECT_THAT(Leader("(WeeklyCoins)"), testing::EndsWith("not found in cache"));
}

TEST_F(LocalCache, AFailedDeleteIsAFailure) {
    SignInAsNewGuest();
    Cache::SetChat("a", {});
    // Drops this account's table through a second connection, so the delete that follows has no
    // table to work on.
    base::Sqlite(File()).ExecuteScript("DROP TABLE " + Extensions::ToSQLUserTableName("chats"));
    int failures = 0;
    Cache::DeleteAllChats([](const auto&) { ADD_FAILURE(); }, [&](const auto&) { ++failures; });
    EXPECT_EQ(failures, 1);
}

TEST_F(LocalCache, ADamagedFileIsMadeAnew) {
    // These bytes are no SQLite database: the read gives nothing, and the next write must have a
    // usable file again.
    ASSERT_TRUE(base::WriteFileAtomically(File(), std::string(4096, 'x')));
    EXPECT_FALSE(Cache::GetGameData());
    Cache::SetGameData({.ChatMessagesLimit = 7});
    EXPECT_EQ(Cache::GetGameData()->ChatMessagesLimit, 7);
}

}  // namespace
}  // namespace Pelvar
