/*
 * Runs real client devices against a real server in one process and checks both the answers to
 * their calls and the news the server sends by itself. A helper starts an asynchronous call, then
 * alternates between waiting for pending work and draining the dispatcher until the callback has
 * run. News nobody asked for is gathered by callbacks, mostly into one shared list, and polled for
 * with a deadline. The server's data and each device's state live in a temporary folder, so tests
 * can restart the server, reopen a device or open a second store on the same data. The last tests
 * run two servers on one database.
 */
#include "hosted/Backend.h"

#include <gmock/gmock.h>

#include <thread>

#include "base/Files.h"
#include "base/Picture.h"
#include "base/TemporaryFolder.h"
#include "base/Utf8.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "protocol/Push.h"
#include "protocol/Routes.h"
#include "server/Server.h"
#include "server/accounts/Bans.h"
#include "server/operator/Operator.h"
#include "server/players/Friendships.h"
#include "server/players/PlayerPaths.h"
#include "server/store/Store.h"
#include "support/TestDatabase.h"

namespace {

using namespace std::chrono_literals;
using hosted::Backend;
using hosted::Result;
using hosted::Snapshot;
using testing::ElementsAre;
using testing::HasSubstr;
namespace json = base::json;

/// Real clients against the real server over loopback.
class BackendTest : public testing::Test {
protected:
    // A device is its state folder: a second call with the same name makes another client that
    // starts from the sign-in saved there, so one account can be on two devices. With an empty url
    // the fixture's server is asked for its address, so it must be running at that moment.
    std::unique_ptr<Backend> Device(const std::string& name, const std::string& url = {}) {
        return std::make_unique<Backend>(hosted::ConnectionSettings{
            .ServerUrl = url.empty() ? Server->Url() : url, .StateFolder = Folder.Path() / name});
    }

    /// For what the server sends unasked.
    static bool Eventually(const std::function<bool()>& condition) {
        // The condition is tested before the first drain, so one that already holds returns at
        // once. The deadline is looked at only between tests of the condition; a condition that
        // itself awaits a call can run past the 15 seconds.
        for (const auto end = std::chrono::steady_clock::now() + 15s; !condition();
             engine::Dispatcher::Drain()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    /// Never sleeps, so it also shows that pending work is held until each step's answer is queued.
    template <class T = std::monostate>
    static Result<T> Await(const auto& start) {
        // Shared with the callback, so an answer that comes after this function has returned still
        // writes to living memory and not to a dead stack frame.
        const auto result = std::make_shared<std::optional<Result<T>>>();
        start(hosted::Callback<T>([result](const Result<T>& answer) { *result = answer; }));
        EXPECT_FALSE(*result) << "answered inside the call";
        // One call may take several rounds, as an answer handled in a drain can start further
        // work. Twenty rounds bound that chain.
        for (int frame = 0; frame < 20 && !*result; ++frame) {
            engine::PendingWork::WaitUntilIdle(15s);
            engine::Dispatcher::Drain();
        }
        // With no answer after the last round, value() throws std::bad_optional_access, which ends
        // the test as a failure instead of letting it hang.
        return result->value();
    }

    static base::JsonValue Json(const std::string& text) { return base::JsonValue::Parse(text).value(); }
    // Needs a signed-in device, as the current user is dereferenced. Build paths that are wanted
    // after a sign-out beforehand.
    static std::string Node(Backend& device) { return "Users-V2/" + device.Auth.CurrentUser()->UserId; }
    /// The value's JSON, or the error.
    static std::string Get(Backend& device, const std::string& path) {
        // A path that holds nothing is a success and dumps as "null", which sets it apart from a
        // refusal.
        const auto result = Await<Snapshot>([&](auto done) { device.Database.Get(path, done); });
        return result ? result.Value.Value.Dump() : result.Error;
    }
    // The value is JSON text, so a string needs its own quotes inside the literal, and "null"
    // deletes the path. A refusal and a lost connection both come back as false.
    static bool Set(Backend& device, const std::string& path, const std::string& json) {
        return bool(Await([&](auto done) { device.Database.Set(path, Json(json), done); }));
    }
    static Result<hosted::HttpReply> Call(Backend& device, const std::string& function,
                                          protocol::FormFields fields) {
        // The token is awaited to the end before the request is built, so calls made through this
        // helper run strictly one after the other.
        fields.emplace_back("token",
                            Await<std::string>([&](auto done) { device.Auth.GetToken(false, done); }).Value);
        return Await<hosted::HttpReply>([&](auto done) {
            device.Http.Send(hosted::HttpRequest::PostForm(device.FunctionUrl(function), fields), done);
        });
    }
    // On a device whose folder already holds a guest's sign-in this returns the same user id
    // again, not a new account.
    static std::string SignInAsGuest(Backend& device) {
        return Await<hosted::User>([&](auto done) { device.Auth.SignInAnonymously(done); }).Value.UserId;
    }
    // Values and errors go into the same list, so a listener that is ended leaves its error as the
    // last entry. Two listeners in one test share the list too.
    void Follow(Backend& device, const std::string& path) {
        device.Database.Listen(Owner, path, [this](const Result<Snapshot>& news) {
            Heard.push_back(news ? news.Value.Value.Dump() : news.Error);
        });
    }

    // The profile asks for 999999 coins but the server grants 3000, which is the balance that
    // later tests count from. The account outlives the returned device, because its sign-in stays
    // in the folder.
    std::unique_ptr<Backend> NewPlayer(const std::string& name, const std::string& url = {}) {
        auto device = Device(name, url);
        SignInAsGuest(*device);
        EXPECT_TRUE(Set(*device, Node(*device) + "/", GreedyProfile));
        return device;
    }

    void RestartServer() {
        // Read first, because emplace destroys the old server before it builds the new one.
        // Keeping the port lets devices that already hold the address find the new server, and
        // keeping the folder gives it the old data.
        const auto port = Server->Port();
        Server.emplace(
            server::Settings{.DataFolder = Folder.Path() / "server", .Port = port, .Sandbox = true});
    }

    static constexpr const char* Denied = "Permission denied.";
    // Coins, VIPUntil and LikeCount claim more than a new player is given, and tests check that
    // the server overrules them. The name and the avatar are kept as sent and turn up again in
    // likes, pushes and the list of live players.
    static constexpr const char* GreedyProfile =
        R"({"ProfileStats":{"Coins":999999,"VIPUntil":{"value":9999999999999}},
        "PlayerInfo":{"PlayerName":"Ann"},
        "ProfileData":{"MiniProfile":{"UserId":"bot000","DisplayName":"Ann","AvatarUrl":"1#3#000#0#0","LikeCount":50}}})";

    // Declared before the server, so it is destroyed after it and the files outlast their user.
    base::TemporaryFolder Folder;
    // Optional so that a test can stop the server with reset or replace it with other settings.
    std::optional<server::Server> Server{
        server::Settings{.DataFolder = Folder.Path() / "server", .Sandbox = true}};
    // Listeners and push handlers are registered under this object. It is declared after the
    // server and so goes before it.
    engine::Object Owner;
    std::vector<std::string> Heard;
};

TEST_F(BackendTest, TheServerDecidesWhatANewProfileHolds) {
    const auto me = Device("me");
    const std::string userId = SignInAsGuest(*me);
    // Before the profile exists a value under PlayerInfo may be written, but one under
    // ProfileStats may not.
    EXPECT_TRUE(Set(*me, Node(*me) + "/PlayerInfo/GameVersion", R"("1.0.0")"));
    EXPECT_FALSE(Set(*me, Node(*me) + "/ProfileStats/CurrentDeviceId", R"("early")"));
    ASSERT_TRUE(Set(*me, Node(*me), GreedyProfile));

    EXPECT_EQ(Get(*me, Node(*me) + "/ProfileStats/Coins"), "3000");
    EXPECT_EQ(Get(*me, Node(*me) + "/ProfileStats/VIPUntil"), R"({"value":0})");
    EXPECT_EQ(Get(*me, Node(*me) + "/ProfileVersion"), "2");
    const auto profile = Json(Get(*me, Node(*me) + "/ProfileData/MiniProfile"));
    EXPECT_EQ(profile.Get<int>("LikeCount"), 0);
    EXPECT_THAT(profile.Get<std::string>("PlayerId"), testing::MatchesRegex("[0-9]{9}"));
    // The nine-digit PlayerId leads back to the account: the entry under UniqueIds names the user
    // it was given to.
    EXPECT_EQ(Json(Get(*me, "UniqueIds/" + profile.Get<std::string>("PlayerId"))).Get<std::string>("UserId"),
              userId);

    // Starting over brings back the account record and nothing else.
    Call(*me, "EnterGame", {{"tierId", "Tier_0"}});
    // A full profile cannot be written over an existing one. Only once PlayerInfo has been deleted
    // is the same write accepted again.
    EXPECT_FALSE(Set(*me, Node(*me), GreedyProfile));
    EXPECT_TRUE(Set(*me, Node(*me) + "/PlayerInfo", "null"));
    EXPECT_TRUE(Set(*me, Node(*me), GreedyProfile));
    // 3000 at the start less the 500 that Tier_0 costs. A profile truly begun afresh would show
    // 3000 again, so starting over does not refill the balance.
    EXPECT_EQ(Get(*me, Node(*me) + "/ProfileStats/Coins"), "2500");
}

TEST_F(BackendTest, APlayerReachesOnlyWhatTheRulesAllow) {
    const auto me = NewPlayer("me");
    const auto other = NewPlayer("other");
    const std::string mine = Node(*me);
    const std::string theirs = Node(*other);
    const std::string profile = mine + "/ProfileData/MiniProfile";
    const std::string myId = me->Auth.CurrentUser()->UserId;

    for (const std::string& path :
         {theirs, theirs + "/PlayerInfo", theirs + "/ProfileData/OnlineStatus", std::string("Users-V2"),
          std::string("UniqueIds"), std::string("Users-V2/@me"), std::string("ReferredUsers/bot000")}) {
        EXPECT_EQ(Get(*me, path), Denied) << path;
    }
    // Reading is granted on the leaf and not on its parent: OnlineStatus as a whole was refused in
    // the loop above.
    EXPECT_EQ(Get(*me, theirs + "/ProfileData/OnlineStatus/State"), "1");
    EXPECT_EQ(Get(*me, "GameStatistics"), R"({"ActiveUsers":2})");

    // The rows run in order against one profile, and some depend on those before them.
    // FinishedCreatingAccount can be set to true but not back to false, and CountryCode takes "eg"
    // once and then refuses both another value and deletion. CurrentDeviceId is accepted as a leaf
    // but refused when sent inside its parent object.
    const struct {
        std::string Path, Value;
        bool Allowed;
    } writes[] = {
        {mine + "/ProfileStats/Coins", "5000", false},
        {mine + "/ProfileStats", R"({"CurrentDeviceId":"a"})", false},
        {mine, "null", false},
        {mine + "/ProfileStats/CurrentDeviceId", R"("a")", true},
        {mine + "/ProfileStats/CurrentDeviceId/below", R"("a")", false},
        {mine + "/ProfileStats/FinishedCreatingAccount", "true", true},
        {mine + "/ProfileStats/FinishedCreatingAccount", "false", false},
        {profile + "/DisplayName", R"("Admin")", false},
        {profile + "/AvatarUrl", R"("0#1#../../x#0#0")", false},
        {profile + "/AvatarUrl", R"("0#003#001#0#0")", true},
        {profile + "/CountryCode", R"("eg")", true},
        {profile + "/CountryCode", R"("in")", false},
        {profile + "/CountryCode", "null", false},
        {profile + "/Nemesis", R"("bot001")", false},
        {profile + "/EnableDebugLogging", "true", false},
        {mine + "/ProfileData/OnlineStatus/State", "2", true},
        {mine + "/ProfileData/OnlineStatus/State", R"({"a":"b"})", false},
        {theirs + "/PlayerInfo/PlayerName", R"("x")", false},
        {"Resettable/Weekly/WeeklyCoins/" + myId, "true", true},
        {"Resettable/Weekly/Invented/" + myId, "true", false},
        {"Leaderboards_V2/WeeklyCoins/" + myId + "/1", "99", false},
        {"ReferredUsers/" + myId, R"({"Value":["a"]})", false},
        {"GameData/Tiers/0/Price", "0", false},
    };
    for (const auto& write : writes)
        EXPECT_EQ(Set(*me, write.Path, write.Value), write.Allowed) << write.Path << ' ' << write.Value;
    // A deferred write is held to the same rules when it is registered, so a disconnect is no way
    // round the refusal of a direct one.
    EXPECT_FALSE(Await(
        [&](auto done) { me->Database.SetOnDisconnect(mine + "/ProfileStats/Coins", Json("5000"), done); }));
    EXPECT_EQ(Get(*me, mine + "/ProfileStats/Coins"), "3000");

    // This device never signs in. It may read the game data, but not the leaderboards.
    const auto nobody = Device("nobody");
    EXPECT_EQ(Get(*nobody, "GameData/Tiers/0/Price"), "500");
    EXPECT_EQ(Get(*nobody, "Leaderboards_V2"), Denied);
}

TEST_F(BackendTest, AnInboxOnlyLetsItsOwnerTakeMessagesOut) {
    const auto me = NewPlayer("me");
    const auto other = NewPlayer("other");
    const std::string myId = me->Auth.CurrentUser()->UserId;
    const std::string inbox = Node(*me) + "/ProfileData/Messages/" + other->Auth.CurrentUser()->UserId;
    ASSERT_EQ(Call(*other, "SetReferral_VIP/", {{"referreeUserId", myId}}).Value.Status, 200);
    for (const char* text : {"one", "two"})
        ASSERT_EQ(Call(*other, "SendDM/", {{"otherPlayerId", myId}, {"message", text}}).Value.Status, 201);
    const auto keys = Json(Get(*me, inbox));
    ASSERT_EQ(json::Members(*keys).size(), 2u);
    // The keys of the messages are not chosen by this test, so one is taken from what the inbox
    // holds.
    const std::string first(json::Members(*keys).front().first);

    // The owner can neither alter a message nor add one, and the sender cannot take one back.
    // Deletion by the owner is the one change allowed, for a single message or for the whole
    // Messages branch.
    EXPECT_FALSE(Set(*me, inbox + "/" + first, R"("forged")"));
    EXPECT_FALSE(Set(*me, inbox + "/1", R"("invented")"));
    EXPECT_FALSE(Set(*other, inbox + "/" + first, "null"));
    EXPECT_TRUE(Set(*me, inbox + "/" + first, "null"));
    EXPECT_EQ(json::Members(*Json(Get(*me, inbox))).size(), 1u);
    EXPECT_TRUE(Set(*me, Node(*me) + "/ProfileData/Messages", "null"));
    EXPECT_EQ(Get(*me, inbox), "null");
}

TEST_F(BackendTest, SigningAKeyOutAlsoEndsItsOpenSocket) {
    const auto me = NewPlayer("me");
    // The copied folder carries the same sign-in, so the second device acts as the same user
    // without signing in itself.
    std::filesystem::copy(Folder.Path() / "me", Folder.Path() / "thief");
    const auto thief = Device("thief");
    const std::string coins = Node(*me) + "/ProfileStats/Coins";
    // Besides proving the copied sign-in works, this read has the second device connected before
    // the sign-out, so the later refusal concerns a connection already in use.
    ASSERT_EQ(Get(*thief, coins), "3000");
    me->Auth.SignOut();
    // SignOut is given no callback to await, so its work is waited for here. Otherwise the next
    // read could overtake it.
    engine::PendingWork::WaitUntilIdle(15s);
    EXPECT_EQ(Get(*thief, coins), Denied);
}

TEST_F(BackendTest, ABannedPlayerChangesNothingThatOthersSee) {
    const auto me = NewPlayer("me");
    const std::string userId = me->Auth.CurrentUser()->UserId;
    // A second store on the folder of the running server: the ban has to take effect without a
    // restart.
    server::Store store({.DataFolder = Folder.Path() / "server"});
    server::Bans(store).Add(server::Bans::Kind::Player, userId, {}, "");
    EXPECT_FALSE(Set(*me, Node(*me) + "/ProfileData/MiniProfile/InstagramID", R"("spam")"));
    const auto upload = Await<std::string>([&](auto done) {
        me->Storage.Upload("Thumbs/" + userId + ".jpg", base::Picture(8, 8).EncodeJpeg(), done);
    });
    EXPECT_THAT(upload.Error, HasSubstr("banned"));
    // Presence stays writable for a banned player, while the profile and uploads are refused.
    EXPECT_TRUE(Set(*me, Node(*me) + "/ProfileData/OnlineStatus/State", "0"));
}

TEST_F(BackendTest, AListenerHearsOfAFunctionBeforeItsReplyEvenOnASlowSocket) {
    // The returned device is dropped at once. What matters is the account it leaves in the folder,
    // which the slowed device below opens.
    NewPlayer("me");
    Backend me(
        {.ServerUrl = Server->Url(), .StateFolder = Folder.Path() / "me", .Delay = 30ms, .Jitter = 20ms});
    Follow(me, Node(me) + "/ProfileStats/Coins");
    // The first value must be in before the call, or the list might begin with 2500.
    ASSERT_TRUE(Eventually([&] { return !Heard.empty(); }));
    Call(me, "EnterGame/", {{"tierId", "Tier_0"}});
    // Checked without waiting: the new balance must already have been heard when the call
    // returned, although the socket is slowed by 30 ms with 20 ms of jitter.
    EXPECT_THAT(Heard, ElementsAre("3000", "2500"));
}

TEST_F(BackendTest, AListenerLastsThroughCutsAndRestartsAndEndsWithTheSignIn) {
    const auto me = NewPlayer("me");
    const auto myOtherDevice = Device("me");
    const std::string name = Node(*me) + "/PlayerInfo/PlayerName";
    Follow(*me, name);
    Set(*me, name, R"("own")");
    // A change to a sibling must not reach the listener; one extra entry would break the exact
    // counts below.
    Set(*me, Node(*me) + "/PlayerInfo/GameVersion", R"("beside it")");

    me->Connection.SetNetworkAvailable(false);
    // A write made while offline fails and is not kept for later: "lost" is missing from the final
    // list.
    EXPECT_FALSE(Set(*me, name, R"("lost")"));
    EXPECT_FALSE(Call(*me, "EnterGame", {{"tierId", "Tier_0"}}));
    Set(*myOtherDevice, name, R"("missed")");
    me->Connection.SetNetworkAvailable(true);
    // Heard so far are "Ann" on listening, "own", and after the reconnection "missed", the value
    // set by the other device during the cut.
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 3; }));

    RestartServer();
    // The write is tried again until the other device has reached the restarted server. Repeating
    // it does no harm, as deleting what is already gone adds no entry. Deleting the parent is
    // heard on the child as null.
    ASSERT_TRUE(Eventually(
        [&] { return Set(*myOtherDevice, Node(*me) + "/PlayerInfo", "null") && Heard.size() == 4; }));
    me->Auth.SignOut();
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 5; }));
    EXPECT_THAT(Heard, ElementsAre(R"("Ann")", R"("own")", R"("missed")", "null", Denied));
}

TEST_F(BackendTest, WritesOnDisconnectAreRenewedAndOutliveTheServer) {
    const auto watcher = NewPlayer("watcher");
    auto me = NewPlayer("me");
    const std::string state = Node(*me) + "/ProfileData/OnlineStatus/State";
    const auto becomes = [&](const char* value) {
        return Eventually([&] { return Get(*watcher, state) == value; });
    };
    // Registering the write changes nothing yet, so the watcher still reads the state that the new
    // profile began with.
    ASSERT_TRUE(Await([&](auto done) { me->Database.SetOnDisconnect(state, Json("0"), done); }));
    EXPECT_EQ(Get(*watcher, state), "1");

    // The write is registered once, before the loop. The first cut uses it up, so the second reads
    // 0 only if the device has renewed it on reconnecting.
    for (int cut = 0; cut < 2; ++cut) {
        me->Connection.SetNetworkAvailable(false);
        EXPECT_TRUE(becomes("0"));
        me->Connection.SetNetworkAvailable(true);
        ASSERT_TRUE(Set(*me, state, "2"));
        EXPECT_TRUE(becomes("2"));
    }
    Get(*me, state);
    // The state is 2 here, so the 0 that follows can only come from the write registered with the
    // server that has gone.
    RestartServer();
    EXPECT_TRUE(becomes("0"));
}

TEST_F(BackendTest, ConcurrentUpdatesAllCount) {
    const auto me = NewPlayer("me");
    const auto myOtherDevice = Device("me");
    const std::string counter = Node(*me) + "/PlayerInfo/Counter";
    int finished = 0;
    // Ten updates start without waiting, five from each device on the same account. Each adds one
    // to the value it is shown, with a missing value counting as 0, so an update that overwrote
    // another would leave the total below 10.
    for (int i = 0; i < 10; ++i) {
        (i % 2 ? me : myOtherDevice)
            ->Database.Update(
                counter, [](const Snapshot& now) { return base::ToJsonValue(now.As<int>().value_or(0) + 1); },
                [&](const auto& result) { finished += bool(result); });
    }
    ASSERT_TRUE(Eventually([&] { return finished == 10; }));
    EXPECT_EQ(Get(*me, counter), "10");
}

TEST_F(BackendTest, ManyCallsAtOnceWaitOnTheDeviceForWhatTheServerTakes) {
    Server.reset();
    server::Settings settings{.DataFolder = Folder.Path() / "server", .Sandbox = true};
    // As many as the device sends at once, so that any more would be refused.
    settings.Limits.CallsPerAccount = protocol::MostRequestsAtOnce;
    Server.emplace(settings);
    const auto me = NewPlayer("me");
    const std::string myId = me->Auth.CurrentUser()->UserId;
    // One token serves all the calls, so they can start together. The Call helper would await each
    // in turn and never have two under way.
    const std::string token = Await<std::string>([&](auto done) { me->Auth.GetToken(false, done); }).Value;
    std::vector<int> statuses;
    for (int i = 0; i < 30; ++i) {
        // The device has to hold back what exceeds MostRequestsAtOnce. A call sent too early would
        // be refused and show up as a status other than 200.
        me->Http.Send(
            hosted::HttpRequest::PostForm(me->FunctionUrl("GetPlayerState"),
                                          {{"otherPlayerId", myId}, {"token", token}}),
            [&](const Result<hosted::HttpReply>& reply) { statuses.push_back(reply.Value.Status); });
    }
    ASSERT_TRUE(Eventually([&] { return statuses.size() == 30; }));
    EXPECT_THAT(statuses, testing::Each(200));
}

TEST_F(BackendTest, ABoardIsReadBestFirstAndPushedChildrenInOrder) {
    const auto me = NewPlayer("me");
    const auto board = Await<Snapshot>(
        [&](auto done) { me->Database.Get("Leaderboards_V2/AllTimeCoins", {.LimitToFirst = 5}, done); });
    std::vector<int> scores;
    // The score of a row is its child "1", the same leaf that a player is refused to write in the
    // rules test.
    for (const Snapshot& row : board.Value.Children()) scores.push_back(row.Child("1").As<int>().value());
    EXPECT_EQ(scores.size(), 5u);
    EXPECT_TRUE(std::ranges::is_sorted(scores, std::greater()));

    const std::string list = Node(*me) + "/PlayerInfo/List";
    // The pushes are not awaited. The read that follows must still find all three, in the order
    // they were made.
    for (int i = 0; i < 3; ++i) me->Database.Push(list, base::ToJsonValue(i));
    EXPECT_THAT(Get(*me, list), testing::MatchesRegex(R"(.*:0,.*:1,.*:2\})"));
}

TEST_F(BackendTest, AnImportOfGameDataReachesListenersAndFunctions) {
    const auto me = NewPlayer("me");
    Follow(*me, "GameData/State/Timestamp");
    Call(*me, "EnterGame", {{"tierId", "Tier_0"}});

    server::Store store({.DataFolder = Folder.Path() / "server"});
    // This edits the exported text, so it depends on the exact spelling of the price in the
    // export. If nothing matched, the price would stay 500 and the final balance would be 2000.
    const std::string cheaper =
        base::ReplaceAll(server::Operator::ExportGameData(store), "\"Price\": 500,", "\"Price\": 100,");
    store.Transact([&] { server::Operator::ImportGameData(store, cheaper); });
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 2; }));
    // Both are strings, so this compares them character by character, which agrees with the order
    // of the numbers while they have equally many digits.
    EXPECT_GT(Heard[1], Heard[0]);
    Call(*me, "EnterGame", {{"tierId", "Tier_0"}});
    // 3000 less 500 at the old price and 100 at the new one.
    EXPECT_EQ(Get(*me, Node(*me) + "/ProfileStats/Coins"), "2400");
}

TEST_F(BackendTest, TheSignInIsKeptPrivatelyUntilTheAccountIsGone) {
    const std::string userId = NewPlayer("me")->Auth.CurrentUser()->UserId;
    using std::filesystem::perms;
    // Exactly read and write for the owner: a permission for the group or for others fails the
    // comparison.
    EXPECT_EQ(std::filesystem::status(Folder.Path() / "me/sign-in.json").permissions(),
              perms::owner_read | perms::owner_write);

    auto me = Device("me");
    EXPECT_EQ(SignInAsGuest(*me), userId);
    EXPECT_TRUE(Call(*me, "DeleteProfile", {}));
    // The deleted account's device cannot create a profile again under the old sign-in.
    EXPECT_FALSE(Set(*me, Node(*me), GreedyProfile));
    // Closed first, because a plain assignment would build the new device while the old one still
    // had the folder open.
    me.reset();

    me = Device("me");
    // The saved sign-in is still in the folder, and the device drops it only after a while, hence
    // the wait.
    EXPECT_TRUE(Eventually([&] { return !me->Auth.CurrentUser(); }));
    EXPECT_THAT(SignInAsGuest(*me), testing::AllOf(testing::Ne(userId), testing::Ne("")));
}

TEST_F(BackendTest, ADamagedSignInFallsBackOnItsCopyAndIsNeverOverwritten) {
    const std::string userId = NewPlayer("me")->Auth.CurrentUser()->UserId;
    const auto file = Folder.Path() / "me/sign-in.json";
    const auto copy = Folder.Path() / "me/sign-in.copy.json";
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(copy).permissions(), perms::owner_read | perms::owner_write);
    const std::string key = Json(*base::ReadFile(file)).Get<std::string>("DeviceKey");
    // The second byte is written as an escape because a hex escape takes in every hex digit that
    // follows, and a plain E after 7f would count as one.
    const std::string garbage = "\x7f\x45LF garbage";
    // Still well-formed JSON, but with the first character of the key replaced, so a check that
    // the file merely parses would let it through.
    const std::string otherKey = base::ReplaceAll(*base::ReadFile(file), key, "-" + key.substr(1));

    // Each round damages only the main file. The device restores it from the copy, so the second
    // round starts from a good pair again. The number in the name grows because the file set aside
    // earlier is kept.
    for (const auto& [damaged, aside] :
         {std::pair(garbage, "sign-in.json.damaged"), std::pair(otherKey, "sign-in.json.damaged-2")}) {
        ASSERT_TRUE(base::WriteFileAtomically(file, damaged));
        const auto me = Device("me");
        EXPECT_EQ(SignInAsGuest(*me), userId) << aside;
        EXPECT_EQ(me->Auth.LostSignIn(), "");
        EXPECT_EQ(Json(*base::ReadFile(file)).Get<std::string>("DeviceKey"), key);
        EXPECT_EQ(base::ReadFile(Folder.Path() / "me" / aside), damaged);
    }

    // With both copies damaged, the guest's account is lost: the game is told where they were put.
    ASSERT_TRUE(base::WriteFileAtomically(file, garbage));
    ASSERT_TRUE(base::WriteFileAtomically(copy, otherKey));
    const auto me = Device("me");
    EXPECT_FALSE(me->Auth.CurrentUser());
    // The main file is damaged for the third time, hence the -3, while the copy is set aside for
    // the first time and gets no number. The loss is reported until the next sign-in clears it.
    EXPECT_EQ(me->Auth.LostSignIn(), Folder.Path() / "me/sign-in.json.damaged-3");
    EXPECT_THAT(SignInAsGuest(*me), testing::AllOf(testing::Ne(userId), testing::Ne("")));
    EXPECT_EQ(me->Auth.LostSignIn(), "");
    EXPECT_EQ(base::ReadFile(Folder.Path() / "me/sign-in.json.damaged-3"), garbage);
    EXPECT_EQ(base::ReadFile(Folder.Path() / "me/sign-in.copy.json.damaged"), otherKey);
}

TEST_F(BackendTest, ALinkedIdentitySignsInElsewhereAndBelongsToOneAccount) {
    const auto me = NewPlayer("me");
    const auto other = NewPlayer("other");
    const auto provider = hosted::Credential::FromProvider(
        "provider.test", protocol::MakeTestProviderToken({.ProviderUserId = "7"}));
    EXPECT_TRUE(Await<hosted::User>([&](auto done) { me->Auth.Link(provider, done); }));
    // The identity stays with the account that linked it first, and the refused account remains a
    // guest.
    EXPECT_THAT(Await<hosted::User>([&](auto done) { other->Auth.Link(provider, done); }).Error,
                HasSubstr("associated with a different user"));
    const auto fresh = Device("provider");
    ASSERT_TRUE(Await<hosted::User>([&](auto done) { fresh->Auth.SignIn(provider, done); }));
    // Another player would be refused this path, so reading the balance proves that the fresh
    // device is signed in to the first player's account.
    EXPECT_EQ(Get(*fresh, Node(*me) + "/ProfileStats/Coins"), "3000");
    EXPECT_FALSE(me->Auth.CurrentUser()->IsAnonymous());
    EXPECT_TRUE(other->Auth.CurrentUser()->IsAnonymous());
}

// An address is linked once the code mailed there comes back; another's link of it changes nothing.
TEST_F(BackendTest, AnAddressIsLinkedOnceItsMailIsAnswered) {
    const auto me = NewPlayer("me");
    const auto other = NewPlayer("other");
    const auto email = hosted::Credential::FromEmail("ann@example.org", "a password");
    // Reads and removes the mails in the outbox, so each call sees only what was sent since the
    // last. The sixth line is returned: the code in a confirmation, a sentence of advice when the
    // address is taken, and an empty string when there is no mail or it is shorter.
    const auto mailedCode = [&] {
        std::vector<std::string> lines;
        for (const auto& mail : std::filesystem::directory_iterator(Folder.Path() / "server/outbox")) {
            lines = base::Split(*base::ReadFile(mail.path()), '\n');
            std::filesystem::remove(mail.path());
        }
        return lines.size() > 5 ? lines[5] : "";
    };
    const auto fresh = Device("fresh");
    const auto signIn = [&] {
        return Await<hosted::User>([&](auto done) { fresh->Auth.SignIn(email, done); });
    };

    ASSERT_TRUE(Await<hosted::User>([&](auto done) { me->Auth.Link(email, done); }));
    // Linking succeeds at once but counts for nothing until the code is confirmed: the user is
    // still a guest, and the address cannot sign in.
    EXPECT_TRUE(me->Auth.CurrentUser()->IsAnonymous());
    EXPECT_FALSE(signIn());
    ASSERT_TRUE(Await([&](auto done) { me->Auth.ConfirmEmail(mailedCode(), done); }));
    EXPECT_FALSE(me->Auth.CurrentUser()->IsAnonymous());

    // For a taken address the link reports the same success as for a free one. Only the mail tells
    // the difference, and the account stays a guest.
    ASSERT_TRUE(Await<hosted::User>([&](auto done) { other->Auth.Link(email, done); }));
    EXPECT_TRUE(other->Auth.CurrentUser()->IsAnonymous());
    EXPECT_EQ(mailedCode(), "If it was you, sign in with the address and its password instead.");
    ASSERT_TRUE(signIn());
    EXPECT_EQ(Get(*fresh, Node(*me) + "/ProfileStats/Coins"), "3000");
}

TEST_F(BackendTest, AnUploadHasItsThumbnailAtOnceAndOnlyItsOwnerChangesIt) {
    const auto me = NewPlayer("me");
    const auto other = NewPlayer("other");
    const std::string album = "Albums/" + me->Auth.CurrentUser()->UserId;
    const std::string path = album + "/17.jpg";
    const std::string jpeg = base::Picture(600, 300).EncodeJpeg();
    // Downloads are made by the other player, so they also show that reading is not limited to the
    // owner.
    const auto download = [&](const std::string& file, std::size_t limit = 1 << 20) {
        return Await<std::string>([&](auto done) { other->Storage.Download(file, limit, done); });
    };
    EXPECT_EQ(Await<std::string>([&](auto done) { me->Storage.Upload(path, jpeg, done); }).Value, path);
    // Not polled for: the thumbnail must exist by the time the upload has been answered.
    const auto thumbnail = base::Picture::Decode(download(album + "/thumbs/thumb@128_17.jpg").Value).value();
    // The longer side is brought to 128 and the shape is kept: 300 * 128 / 600 = 64.
    EXPECT_EQ(std::pair(thumbnail.Width, thumbnail.Height), std::pair(128, 64));
    EXPECT_EQ(download(path).Value, jpeg);
    // A limit one byte short of the size makes the download fail; it does not return a shortened
    // file.
    EXPECT_FALSE(download(path, jpeg.size() - 1));
    EXPECT_FALSE(download("../health"));

    EXPECT_FALSE(Await<std::string>([&](auto done) { other->Storage.Upload(path, jpeg, done); }));
    EXPECT_FALSE(Await([&](auto done) { other->Storage.Delete(path, done); }));
    EXPECT_TRUE(Await([&](auto done) { me->Storage.Delete(path, done); }));
    // Deleting the picture takes its thumbnail along.
    EXPECT_FALSE(download(album + "/thumbs/thumb@128_17.jpg"));
}

TEST_F(BackendTest, AnAlbumHoldsPictureIdsWithTheServersCountsAndItsOwnerOnlyDeletesLikes) {
    const auto me = NewPlayer("me");
    const auto other = NewPlayer("other");
    const std::string myId = me->Auth.CurrentUser()->UserId;
    const std::string album = Node(*me) + "/ProfileData/MiniProfile/Album";
    const std::string likes = Node(*me) + "/ProfileData/Likes/Album/1767700800000";
    const auto like = [&](const std::string& id) {
        return Call(*other, "LikeAlbumImage", {{"otherPlayerId", myId}, {"albumImageId", id}}).Value.Status;
    };

    // An id has to be a whole number in plain digits: a name, a path and an exponent form are each
    // refused.
    for (const char* bad : {R"([{"Id":"Picture_1"}])", R"([{"Id":"../1"}])", R"([{"Id":"1e3"}])"})
        EXPECT_FALSE(Set(*me, album, bad)) << bad;
    ASSERT_TRUE(Set(*me, album, R"([{"Id":1767700800000,"LikeCount":0}])"));
    EXPECT_EQ(like("1767700800000"), 200);
    // The id becomes part of the path under which the like is stored, so one with a slash or dots
    // is answered with 400.
    EXPECT_EQ(like("1767700800000/x"), 400);
    EXPECT_EQ(like("../1767700800000"), 400);
    EXPECT_EQ(Get(*me, likes), R"({")" + other->Auth.CurrentUser()->UserId + R"(":"Ann"})");

    // Entries written anew, as a delete or an upload does, keep the count of the likes.
    EXPECT_TRUE(
        Set(*me, album, R"([{"Id":1767700800000,"LikeCount":7},{"Id":1767700900000,"LikeCount":3}])"));
    EXPECT_TRUE(Set(*me, album + "/2", R"({"Id":1767701000000,"LikeCount":5})"));
    // One like was given, so the claimed counts 7, 3 and 5 are stored as 1, 0 and 0. The third
    // entry was added by writing index 2 alone and is corrected in the same way.
    EXPECT_EQ(Get(*me, album), R"([{"Id":1767700800000,"LikeCount":1},{"Id":1767700900000,"LikeCount":0},)"
                               R"({"Id":1767701000000,"LikeCount":0}])");

    // The owner cannot add a like, and the player who gave one cannot clear the list. Only the
    // owner's deletion goes through.
    EXPECT_FALSE(Set(*me, likes + "/" + myId, R"("Me")"));
    EXPECT_FALSE(Set(*other, likes, "null"));
    EXPECT_TRUE(Set(*me, likes, "null"));
    EXPECT_EQ(Get(*me, likes), "null");
}

TEST_F(BackendTest, APushArrivesInTheReceiversLanguage) {
    const auto me = NewPlayer("me");
    // The handler is in place before the subscription is sent, so no early push can be missed.
    me->Connection.Received(protocol::Channel::Push).Add(Owner, [&](std::string_view message) {
        Heard.emplace_back(message);
    });
    me->Connection.Send(protocol::Channel::Push, base::ToJson(protocol::PushSubscription{"device"}));
    Set(*me, Node(*me) + "/ProfileData/MiniProfile/SelectedLanguage", "1");
    // The like below names this picture, so the album has to hold it first.
    Set(*me, Node(*me) + "/ProfileData/MiniProfile/Album", R"([{"Id":1767700800000}])");
    Call(*NewPlayer("other"), "LikeAlbumImage",
         {{"otherPlayerId", me->Auth.CurrentUser()->UserId}, {"albumImageId", "1767700800000"}});
    ASSERT_TRUE(Eventually([&] { return !Heard.empty(); }));
    EXPECT_THAT(Heard[0], testing::AllOf(HasSubstr("أعجب Ann"), HasSubstr(R"("Type":"Album-Like")")));
}

TEST_F(BackendTest, TheLivePlayersAreThoseWhosePresenceSaysOnline) {
    const auto watcher = NewPlayer("watcher");
    auto me = NewPlayer("me");
    const std::string online = Node(*me) + "/ProfileData/OnlineStatus/IsOnline";
    const std::string entry = "OnlinePlayers/LivePlayers/" + me->Auth.CurrentUser()->UserId;
    const auto becomes = [&](const std::string& value) {
        return Eventually([&] { return Get(*watcher, entry) == value; });
    };
    EXPECT_EQ(Get(*watcher, entry), "null");

    // Registered before the player goes online, so that a cut right afterwards would still take
    // them off the list.
    ASSERT_TRUE(Await([&](auto done) { me->Database.SetOnDisconnect(online, Json("false"), done); }));
    ASSERT_TRUE(Set(*me, online, "true"));
    // The entry is derived from the profile and is there as soon as the write is answered.
    // VIPUntil is 0 because the server did not accept the value the new profile asked for.
    EXPECT_EQ(Get(*watcher, entry), R"({"AvatarUrl":"1#3#000#0#0","VIPUntil":0})");
    // What the strip shows follows the profile while the player stays online.
    Set(*me, Node(*me) + "/ProfileData/MiniProfile/AvatarUrl", R"("0#003#001#0#0")");
    EXPECT_EQ(Get(*watcher, entry), R"({"AvatarUrl":"0#003#001#0#0","VIPUntil":0})");
    // Even its subject cannot write the entry, so VIPUntil cannot be raised there.
    EXPECT_FALSE(Set(*me, entry, R"({"AvatarUrl":"0#003#001#0#0","VIPUntil":9999999999999})"));

    me->Connection.SetNetworkAvailable(false);
    EXPECT_TRUE(becomes("null"));
    me->Connection.SetNetworkAvailable(true);
    // Writing the whole OnlineStatus object has to bring the entry back just as writing the
    // IsOnline leaf did.
    ASSERT_TRUE(Set(*me, Node(*me) + "/ProfileData/OnlineStatus", R"({"IsOnline":true,"State":1})"));
    EXPECT_TRUE(becomes(R"({"AvatarUrl":"0#003#001#0#0","VIPUntil":0})"));
}

TEST_F(BackendTest, NotifyingFriendsReachesThoseOnlineWhoHaveNotBlocked) {
    const auto me = NewPlayer("me");
    const auto online = NewPlayer("online");
    const auto offline = NewPlayer("offline");
    const auto blocking = NewPlayer("blocking");
    const auto notify = [&] { return Call(*me, "NotifyFriends", {}).Value.Status; };
    // The three statuses are told apart step by step: 219 while the player has no friends, 218
    // when the only friend online has blocked them, and 200 once a push goes out.
    EXPECT_EQ(notify(), 219);

    const std::string myId = me->Auth.CurrentUser()->UserId;
    {
        // Its own scope closes this second store before the test goes on with the devices.
        server::Store store(server::Settings{.DataFolder = Folder.Path() / "server"});
        store.Transact([&] {
            server::Player mine(store, myId);
            for (const auto* other : {online.get(), offline.get(), blocking.get()}) {
                server::Player theirs(store, other->Auth.CurrentUser()->UserId);
                // A friendship changes both players, so both need saving: each friend inside the
                // loop, and the player once at the end, after gathering all three.
                server::Friendships::Begin(store, mine, theirs);
                theirs.Save();
            }
            mine.Save();
            store.Tree.Write(server::PlayerPaths(blocking->Auth.CurrentUser()->UserId).BlockList() / myId,
                             "Ann");
        });
    }
    // A failed ASSERT inside a lambda leaves only the lambda, so the test would carry on from the
    // call.
    const auto goOnline = [&](Backend& device) {
        ASSERT_TRUE(Set(device, Node(device) + "/ProfileData/OnlineStatus/IsOnline", "true"));
    };
    // The blocking friend goes online alone at first, so 218 shows that the block counts and not
    // merely that everyone is away.
    goOnline(*blocking);
    EXPECT_EQ(notify(), 218);

    std::vector<std::string> pushed;
    online->Connection.Received(protocol::Channel::Push).Add(Owner, [&](std::string_view message) {
        pushed.emplace_back(message);
    });
    online->Connection.Send(protocol::Channel::Push, base::ToJson(protocol::PushSubscription{"device"}));
    Set(*online, Node(*online) + "/ProfileData/MiniProfile/SelectedLanguage", "2");
    goOnline(*online);
    EXPECT_EQ(notify(), 200);
    ASSERT_TRUE(Eventually([&] { return !pushed.empty(); }));
    EXPECT_THAT(pushed[0], testing::AllOf(HasSubstr("Ann अभी खेल रहे हैं!"),
                                          HasSubstr(R"("Type":"OnlineFriend")"), HasSubstr(myId)));
}

TEST_F(BackendTest, WithTheServerDownRequestsFailAndTheLastConfigurationServes) {
    const auto fetch = [](Backend& device, std::chrono::milliseconds maxAge) {
        const bool fetched = bool(Await([&](auto done) { device.RemoteConfig.Fetch(maxAge, done); }));
        // Activated even when the fetch failed, so the configuration kept from before is what gets
        // served.
        device.RemoteConfig.Activate();
        return fetched;
    };
    // This device is gone after the statement, but what it fetched stays in the folder for the
    // next one.
    EXPECT_TRUE(fetch(*Device("me"), 5h));
    // Made while the server still runs, because Device asks the server for its address.
    const auto me = Device("me");
    Server.reset();

    me->RemoteConfig.SetDefaults({{"Tutorial_Type", "default"}, {"Other", "default"}});
    // With the server gone, a stored configuration younger than five hours still counts as a
    // successful fetch. An age of zero asks for a new one and fails.
    EXPECT_TRUE(fetch(*me, 5h));
    EXPECT_FALSE(fetch(*me, 0h));
    // A fetched value wins over the default; "Other" was not fetched, so its default shows.
    EXPECT_EQ(me->RemoteConfig.GetValue("Tutorial_Type"), R"({"Type":"Short"})");
    EXPECT_EQ(me->RemoteConfig.GetValue("Other"), "default");
    EXPECT_FALSE(Await<Snapshot>([&](auto done) { me->Database.Get("GameData", done); }));
    // The check reports through a plain bool, which is wrapped here as a successful result. That
    // is why Value is examined and not the result itself.
    EXPECT_FALSE(Await<bool>([&](auto done) {
                     me->Connection.CheckReachable([done](bool yes) { done({yes}); });
                 }).Value);
}

TEST_F(BackendTest, PlainHttpStaysOnThisMachine) {
    // Two of these only begin like the local address: in one it is the start of a longer host
    // name, in the other it is the user part before the @ and the host is example.org.
    for (const char* url : {"http://example.org", "http://127.0.0.1.example.org",
                            "http://127.0.0.1@example.org", "ftp://127.0.0.1", "nonsense"}) {
        EXPECT_THROW(Backend({.ServerUrl = url}), std::invalid_argument) << url;
    }
    // An allowed server address does not open other hosts to single requests. Here the refusal
    // arrives as an error in the answer and not as an exception.
    const auto me = Device("me");
    EXPECT_THAT(Await<hosted::HttpReply>([&](auto done) {
                    me->Http.Send(hosted::HttpRequest::Get("http://example.org/"), done);
                }).Error,
                HasSubstr("refused"));
}

/// Two servers on one database, as behind a load balancer: on PostgreSQL, where the tests have a cluster,
/// each with its calls on a pool of connections.
class SharedDatabase : public BackendTest {
protected:
    // The base class has already started a server on the folder alone; it is replaced by one on
    // the shared database.
    SharedDatabase() { Server.emplace(Shared()); }
    /// Before their database goes.
    ~SharedDatabase() override {
        // The first server belongs to the base class and would otherwise be destroyed only after
        // this class's members, the database among them.
        Second.reset();
        Server.reset();
    }

    server::Settings Shared() const {
        return {.DataFolder = Folder.Path() / "server",
                .Database = Database.Address(),
                .Sandbox = true,
                .SharesDatabase = true};
    }

    // Declared before the second server, whose initializer reads the address from it.
    TestDatabase Database;
    std::optional<server::Server> Second{Shared()};
};

TEST_F(SharedDatabase, AListenerHearsWhatAnotherServerCommitsInTheOrderOfTheCommits) {
    const auto me = NewPlayer("me");
    const auto myOtherDevice = Device("me", Second->Url());
    const std::string name = Node(*me) + "/PlayerInfo/PlayerName";
    Follow(*me, name);
    // The writes go to the other server, which would not wait for this one to take the listener.
    ASSERT_TRUE(Eventually([&] { return !Heard.empty(); }));
    const std::vector<std::string> values{R"("Ann")", R"("one")", R"("two")", R"("three")"};
    for (std::size_t i = 1; i < values.size(); ++i) ASSERT_TRUE(Set(*myOtherDevice, name, values[i]));
    ASSERT_TRUE(Eventually([&] { return !Heard.empty() && Heard.back() == values.back(); }));
    // Values that follow each other closely may be heard as the last of them, but never out of order.
    EXPECT_EQ(Heard.front(), values.front());
    // Each value heard is mapped to its place in the list of writes, and the places must not go
    // down. Hearing "Ann" and then "three" passes, while "two" before "one" fails.
    EXPECT_TRUE(std::ranges::is_sorted(Heard, {}, [&](const std::string& value) {
        return std::ranges::find(values, value) - values.begin();
    })) << testing::PrintToString(Heard);

    // The first listener is still active but adds nothing more, since the name does not change
    // again.
    Heard.clear();
    Follow(*me, Node(*me) + "/ProfileStats/Coins");
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 1; }));
    // The function runs on the other server, while the listener is on the first one.
    ASSERT_TRUE(Call(*myOtherDevice, "EnterGame", {{"tierId", "Tier_0"}}));
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 2; }));
    EXPECT_THAT(Heard, ElementsAre("3000", "2500"));
}

TEST_F(SharedDatabase, AnImportOfGameDataReachesEveryServer) {
    const auto me = NewPlayer("me", Second->Url());
    Follow(*me, "GameData/State/Timestamp");
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 1; }));
    Call(*me, "EnterGame", {{"tierId", "Tier_0"}});

    // As the operator's commands open it.
    server::Store store(
        {.DataFolder = Folder.Path() / "server", .Database = Database.Address(), .LogsChanges = true});
    const std::string cheaper =
        base::ReplaceAll(server::Operator::ExportGameData(store), "\"Price\": 500,", "\"Price\": 100,");
    store.Transact([&] { server::Operator::ImportGameData(store, cheaper); });
    ASSERT_TRUE(Eventually([&] { return Heard.size() == 2; }));
    EXPECT_GT(Heard[1], Heard[0]);
    const auto onFirst = Device("me");
    Call(*me, "EnterGame", {{"tierId", "Tier_0"}});
    Call(*onFirst, "EnterGame", {{"tierId", "Tier_0"}});
    // 3000 less 500, and then 100 on each server. If one of them still used the old price, the
    // balance would be 1900.
    EXPECT_EQ(Get(*me, Node(*me) + "/ProfileStats/Coins"), "2300");
}

TEST_F(SharedDatabase, OnlyTheWritesOnDisconnectOfAServerThatHasGoneAreMade) {
    const auto watcher = NewPlayer("watcher");
    const auto me = NewPlayer("me", Second->Url());
    const std::string state = Node(*me) + "/ProfileData/OnlineStatus/State";
    ASSERT_TRUE(Await([&](auto done) { me->Database.SetOnDisconnect(state, Json("0"), done); }));

    // The other server's start leaves alone the clients of one that still runs.
    server::Settings restarted = Shared();
    // Taken before the server goes, so that the watcher finds the new one at the address it
    // already holds.
    restarted.Port = Server->Port();
    Server.reset();
    Server.emplace(restarted);
    // The player is connected to the second server, which still runs, so the starting server must
    // not make their write.
    EXPECT_EQ(Get(*watcher, state), "1");

    // Now the server that held the player's connection is gone, and the remaining one has to see
    // to the write.
    Second.reset();
    EXPECT_TRUE(Eventually([&] { return Get(*watcher, state) == "0"; }));
}

}  // namespace
