/*
 * Runs the database client and the connectivity probe against the hosted backend. Calls only queue
 * their work: Settle lets it finish, and the Heard objects record how often each callback ran and
 * with what. So a result is read after Settle, and a count taken before it shows that nothing was
 * answered inside the call. Tests on DatabaseClientTest are signed in as a guest, while those on
 * ServicesTest start without a sign-in.
 */
#include "ServicesTest.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/services/database/FirebaseDatabaseClient.h"

namespace Pelvar {
namespace {

using Db = FirebaseDatabaseClient;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The sign-in is part of initialising Place, so it has happened before any test body runs.
struct DatabaseClientTest : ServicesTest {
    /// A node that the player may write freely.
    const std::string Place = "Users-V2/" + SignInAsGuest() + "//PlayerInfo/Notes";

    std::vector<std::string> StoredList() {
        Heard<std::vector<std::string>> list;
        Db::GetArrayFromLocation<std::string>(Place, list.Callback());
        Settle();
        return list.Last();
    }
};

TEST_F(DatabaseClientTest, AMissingNodeIsASuccess) {
    Heard<std::string> raw;
    Heard<std::shared_ptr<hosted::User>> record;
    Heard<bool, std::string> exists;
    Db::GetRawDataFromLocation(Place, raw.Callback());
    Db::GetDataFromLocation<hosted::User>(Place, record.Callback());
    Db::CheckIfReferenceExists(Place, exists.Callback());
    // StoredList settles the backend, which also answers the three reads queued above. It
    // therefore has to come before their results are checked.
    EXPECT_THAT(StoredList(), ElementsAre());
    EXPECT_EQ(raw.Last(), "");
    EXPECT_EQ(record.Last(), nullptr);
    EXPECT_FALSE(exists.Last());
}

TEST_F(DatabaseClientTest, EachRefusalFailsOnceAndNeverInsideTheCall) {
    const std::pair<const char*, std::function<void(VoidCallback)>> cases[] = {
        {"no location", [&](auto failed) { Db::SetValue("", 1, {}, failed); }},
        {"no text", [&](auto failed) { Db::SetRawJsonDataToLocation(Place, "", {}, failed); }},
        {"not JSON", [&](auto failed) { Db::SetRawJsonDataToLocation(Place, "{", {}, failed); }},
        {"no record",
         [&](auto failed) {
             Db::SetRawJsonDataToLocation(Place, std::shared_ptr<hosted::User>(), {}, failed);
         }},
        {"no element", [&](auto failed) { Db::PushToArray(Place, nullptr, {}, failed); }},
        {"another's node",
         [&](auto failed) { Db::GetRawDataFromLocation("Users-V2/bot000/PlayerInfo", {}, failed); }},
        {"not a record", [&](auto failed) { Db::GetDataFromLocation<hosted::User>(Place, {}, failed); }},
        {"offline",
         [&](auto failed) {
             // This cuts the network for everything that follows, so the case must stay last. The
             // node it reads is open even without a sign-in, which leaves the missing network as
             // the only ground for refusal.
             hosted::Backend::Instance().Connection.SetNetworkAvailable(false);
             Db::GetRawDataFromLocation("GameData/State", {}, failed);
         }},
    };
    // Gives the "not a record" case a number to stumble over. On a missing node the same read
    // would succeed with a null record. The refused writes before it must leave the 7 in place.
    Db::SetValue(Place, 7);
    for (const auto& [name, run] : cases) {
        Heard<> failed;
        run(failed.Callback());
        EXPECT_EQ(failed.Count(), 0) << name;
        Settle();
        EXPECT_EQ(failed.Count(), 1) << name;
    }
}

TEST_F(ServicesTest, OnlyReadsThatSaySoWorkBeforeSignIn) {
    Heard<std::string> state;
    Heard<> failed;
    // The closing false lifts the need for a sign-in. The same read below leaves it out and must
    // fail, which accounts for one success and one failure.
    Db::GetRawDataFromLocation("GameData/State", state.Callback(), failed.Callback(), Db::Once, false);
    EXPECT_TRUE(FirebaseManager::IsReady()) << "the first operation starts the manager";
    Db::GetRawDataFromLocation("GameData/State", state.Callback(), failed.Callback());
    Settle();
    EXPECT_EQ(state.Count(), 1);
    EXPECT_THAT(state.Last(), testing::HasSubstr("Timestamp"));
    EXPECT_EQ(failed.Count(), 1);
}

TEST_F(DatabaseClientTest, ConvertsIntegers) {
    // An empty optional means that the read must fail. Halves go to the even neighbour, so 2.5
    // gives 2 but 3.5 gives 4. Text may carry spaces and a plus sign but no fraction, and
    // 3000000000 is beyond the 2147483647 that an int can hold.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"null", 0},        {"-7", -7},       {"2.5", 2},         {"3.5", 4},        {"true", 1},
        {R"(" +12 ")", 12}, {R"("2.5")", {}}, {"3000000000", {}}, {R"({"a":1})", {}}};
    for (const auto& [json, expected] : cases) {
        std::optional<int> value;
        Heard<> failed;
        Db::SetRawJsonDataToLocation(Place, json);
        // Asked for before the write has settled: operations on a node take effect in the order of
        // the calls.
        Db::GetValue<int>(Place, [&](int read) { value = read; }, failed.Callback());
        Settle();
        EXPECT_EQ(value, expected) << json;
        EXPECT_EQ(failed.Count(), !expected) << json;
    }
}

TEST_F(DatabaseClientTest, AListenerEndsWithItsOwner) {
    auto screen = std::make_unique<Object>();
    Heard<std::string> values;
    // Passing an object in place of Db::Once keeps the read listening for as long as that object
    // lives.
    Db::GetRawDataFromLocation(Place, values.Callback(), {}, *screen);
    Settle();
    Db::SetValue(Place, "first");
    Settle();
    screen.reset();
    Db::SetValue(Place, "second");
    Settle();
    // One call for the node while it was still missing and one for "first". The second write came
    // after the owner was gone. The raw value keeps its JSON quotes.
    EXPECT_EQ(values.Count(), 2);
    EXPECT_EQ(values.Last(), R"("first")");
}

TEST_F(DatabaseClientTest, OverlappingListChangesAreAllKept) {
    Db::SetArrayValue<std::string>(Place, {"old", "kept"});
    Settle();
    std::map<std::string, int> indexes;
    // The removal and the three appends are all under way at once. If each wrote back the list it
    // had first read, the last would wipe out the others.
    Db::RemoveArrayElement<std::string>(Place, [](const auto& entry) { return entry == "old"; });
    for (const std::string entry : {"a", "b", "c"}) {
        // The callback runs after the loop has moved on, so it holds its own copy of the entry.
        Db::PushToArray(Place, entry, [&, entry](int index) { indexes[entry] = index; });
    }
    Settle();
    const auto list = StoredList();
    ASSERT_THAT(list, UnorderedElementsAre("kept", "a", "b", "c"));
    ASSERT_EQ(indexes.size(), 3);
    // The order of the appends is left open, but each reported index must be the entry's place in
    // the final list, with "old" already taken out.
    for (const auto& [entry, index] : indexes) EXPECT_EQ(list.at(index), entry);
}

// A failed append must neither turn the text into a list nor replace it.
TEST_F(DatabaseClientTest, AnAppendLeavesANodeThatIsNoListAlone) {
    Heard<> failed;
    Heard<std::string> stored;
    Db::SetValue(Place, "precious");
    Db::PushToArray(Place, "a", {}, failed.Callback());
    Settle();
    Db::GetValue<std::string>(Place, stored.Callback());
    Settle();
    EXPECT_EQ(failed.Count(), 1);
    EXPECT_EQ(stored.Last(), "precious");
}

TEST_F(ServicesTest, TheProbeAnswersEveryoneInOrderEvenIfOneThrows) {
    std::string answers;
    const auto ask = [&](char name) {
        ConnectivityTest::CheckInternetConnection(
            [&, name](bool online) { answers += {name, online ? '+' : '-'}; });
    };
    ask('a');
    ConnectivityTest::CheckInternetConnection([](bool) { throw std::runtime_error("a screen's fault"); });
    // Asks again from inside an answer. The new question joins the end of the queue, behind 'b',
    // which was already waiting, hence "b+c+" below.
    ConnectivityTest::CheckInternetConnection([&](bool) { ask('c'); });
    ask('b');
    Settle();
    hosted::Backend::Instance().Connection.SetNetworkAvailable(false);
    // No Settle follows, so without a network the answer has to come within the call itself.
    ask('d');
    EXPECT_EQ(answers, "a+b+c+d-");
}

}  // namespace
}  // namespace Pelvar
