/*
 * Checks the store's tree of JSON values: how a value is written, replaced, updated, ordered and
 * read back. The second half checks the texts that the store keeps for whole leaderboard rows, in
 * the column named whole. Each answer of the database service is compared with one built from the
 * value itself, so a kept text that no longer matches its nodes shows up as a difference. Writes,
 * oversized rows and an older data folder are tried in turn.
 */
#include <array>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/TemporaryFolder.h"
#include "protocol/Database.h"
#include "server/database/DatabaseService.h"
#include "server/database/Rules.h"
#include "server/store/Store.h"
#include "support/TestDatabase.h"

namespace {

using testing::ElementsAre;

class Tree : public testing::Test {
protected:
    // Writes in a transaction of its own, so the next read sees it stored. Text that isn't JSON
    // throws at value().
    void Set(const std::string& path, const std::string& json, std::optional<double> priority = {}) {
        Store.Transact([&] { Store.Tree.Set(path, base::JsonValue::Parse(json).value(), priority); });
    }
    // Gives "null" for a path where nothing is stored.
    std::string Get(const std::string& path) { return Store.Tree.Get(path).Dump(); }
    std::vector<std::string> Select(const protocol::Query& query) {
        std::vector<std::string> keys;
        // The loop's own variable keeps the answer alive while its members are walked.
        for (const auto children = Store.Tree.Get("n", query);
             const auto& [key, value] : base::json::Members(children))
            keys.emplace_back(key);
        return keys;
    }

    base::TemporaryFolder Folder;
    TestDatabase Database;
    // Declared last and so destroyed first, while its folder and database still exist.
    server::Store Store{{.DataFolder = Folder.Path(), .Database = Database.Address()}};
};

TEST_F(Tree, ReadsBackWhatIsStoredInItsOwnOrder) {
    // Keys that are plain numbers come first and by value, 9 before 10, while 09 is a text because
    // of its zero. Numbers without a gap from 0 make a list, and a gap leaves an object. Nulls and
    // empty containers aren't stored at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"b":1.5,"a":"","10":true,"9":false,"09":0})", R"({"9":false,"10":true,"09":0,"a":"","b":1.5})"},
        {R"({"1":"b","0":"a"})", R"(["a","b"])"},
        {R"(["a",null,"c"])", R"({"0":"a","2":"c"})"},
        {R"({"1767700800000":"x"})", R"({"1767700800000":"x"})"},
        {R"({"a":{"b":[],"c":null},"d":1})", R"({"d":1})"},
        {R"("a leaf")", R"("a leaf")"},
        {R"({"a":"say \"hi\"","b":-7,"c":18446744073709551615,"d":"é","e":"","f":-0.5,"g":"\\"})",
         R"({"a":"say \"hi\"","b":-7,"c":18446744073709551615,"d":"é","e":"","f":-0.5,"g":"\\"})"},
        {R"({"a":{}})", "null"},
    };
    for (const auto& [written, read] : cases) {
        // Extra slashes don't matter: this is the same node as n/m. Each case replaces the one
        // before it.
        Set("/n//m/", written);
        EXPECT_EQ(Get("n/m"), read);
    }
    // The last case stores nothing, and a node without children is gone, so its parent n is gone
    // as well.
    EXPECT_FALSE(Store.Tree.Exists("n"));
}

TEST_F(Tree, AWriteTouchesOnlyItsOwnNode) {
    // In byte order '-' comes just before '/' and '0' just after it, so a- and a0 lie on either
    // side of everything below a. Removing a must not reach either of them.
    Set("n", R"({"a":{"x":{"y":1}},"a-":{"x":{"y":2}},"a0":{"x":{"y":3}},"b":4})");
    Set("n/a", "null");
    // Writing below the leaf b turns it into a node and its old value 4 is dropped. The name a
    // deeper down has nothing to do with the removed one.
    Set("n/b/below/a/leaf", "5");
    EXPECT_EQ(Get("n"), R"({"a-":{"x":{"y":2}},"a0":{"x":{"y":3}},"b":{"below":{"a":{"leaf":5}}}})");
}

TEST_F(Tree, ALeafAndASubtreeReplaceEachOther) {
    Set("n", R"({"a":{"x":{"y":1},"z":2},"b":3})");
    Set("n/a", "4");
    EXPECT_EQ(Get("n"), R"({"a":4,"b":3})");
    // The old subtree must be gone from the store itself, not merely hidden behind the new leaf.
    EXPECT_FALSE(Store.Tree.Exists("n/a/x/y"));
    Set("n/b/c", R"({"d":5})");
    EXPECT_EQ(Get("n"), R"({"a":4,"b":{"c":{"d":5}}})");
    // A write replaces the whole node and doesn't merge: c is gone and e alone remains.
    Set("n/b", R"({"e":6})");
    EXPECT_EQ(Get("n"), R"({"a":4,"b":{"e":6}})");
}

TEST_F(Tree, AnUpdateWritesOnlyTheMembersThatDiffer) {
    const auto json = [](const char* text) { return base::JsonValue::Parse(text).value(); };
    Set("n", R"({"a":1,"b":{"c":2},"gone":3})");
    // Empties the list of what the Set above changed, so that the check below sees the update
    // alone.
    Store.Tree.TakeChangedPaths();
    Store.Transact([&] {
        // The member a is equal and left alone, b differs and gone is missing, so those two are
        // written. The new empty list would store nothing and so isn't a change.
        Store.Tree.Update("n", *json(R"({"a":1,"b":{"c":2},"gone":3})"),
                          *json(R"({"a":1,"b":{"c":4},"new":[]})"));
        EXPECT_THAT(Store.Tree.TakeChangedPaths(), ElementsAre("n/b", "n/gone"));
    });
    EXPECT_EQ(Get("n"), R"({"a":1,"b":{"c":4}})");
    Store.Transact([&] {
        Store.Tree.Update("n/new", base::json::Null(), *json(R"({"x":1})"), -1);
        // The value is the same but a priority is given, and that alone counts as a change to the
        // path.
        Store.Tree.Update("n/b", *json(R"({"c":4})"), *json(R"({"c":4})"), -2);
        EXPECT_THAT(Store.Tree.TakeChangedPaths(), ElementsAre("n/new", "n/b"));
    });
    EXPECT_EQ(Get("n"), R"({"a":1,"b":{"c":4},"new":{"x":1}})");
}

TEST_F(Tree, QueriesOrderByPriorityOrByAChild) {
    Set("n/a", R"({"s":10})", -1);
    Set("n/b", R"({"s":9})", -5);
    Set("n/c", R"({"s":"1"})", -5);
    Set("n/d", R"({"t":0})");
    // d has no priority and comes first; b and c share -5 and follow by key; a comes last with -1.
    EXPECT_THAT(Select({.LimitToFirst = 3}), ElementsAre("d", "b", "c"));
    // The last two are still given in ascending order.
    EXPECT_THAT(Select({.LimitToLast = 2}), ElementsAre("c", "a"));
    // By the child s: d lacks it and is first, then the numbers 9 and 10, then the text "1", as
    // texts come after numbers.
    EXPECT_THAT(Select({.OrderByChild = "s"}), ElementsAre("d", "b", "a", "c"));
    EXPECT_THAT(Select({.OrderByChild = "s", .LimitToLast = 2}), ElementsAre("a", "c"));
    // Whole children, however deep, and nothing of those beyond the limit.
    Set("n/b/deep", R"({"x":[1,{"y":2}]})");
    // The keys b, b- and ba share a priority, so a limit that cuts by nodes instead of by children
    // would mix up their subtrees. The write below b has left its own priority in place.
    Set("n/ba", "7", -5);
    Set("n/b-", R"({"q":{"r":1}})", -5);
    EXPECT_EQ(Store.Tree.Get("n", {.LimitToFirst = 4}).Dump(),
              R"({"d":{"t":0},"b":{"deep":{"x":[1,{"y":2}]},"s":9},"b-":{"q":{"r":1}},"ba":7})");
    EXPECT_EQ(Store.Tree.Get("n", {.LimitToLast = 1}).Dump(), R"({"a":{"s":10}})");
    EXPECT_EQ(Store.Tree.Get("empty", {.LimitToFirst = 3}).Dump(), "null");
}

TEST_F(Tree, TellsWhichOfSeveralPathsExistInOneLook) {
    Set("n", R"({"a":{"b":1},"c":2})");
    // A node with children exists as a leaf does, but n/a/b/c lies below the leaf n/a/b and
    // doesn't. The answers keep the order of the paths.
    const std::array<server::Path, 5> paths{"n/a/b", "n/x", "n/c", "n/a", "n/a/b/c"};
    EXPECT_THAT(Store.Tree.Exist(paths), ElementsAre(true, false, true, true, false));
    EXPECT_TRUE(Store.Tree.Exist({}).empty());
}

/// A board as the wins leave it, with what else a node may hold.
class BoardAnswers : public Tree {
protected:
    // Stands in for a client and keeps the last frame sent to it. Being closed fails the test,
    // even where the read is refused.
    class Reader final : public server::Peer {
    public:
        void Send(std::string frame) override { Sent = std::move(frame); }
        void Close() override { ADD_FAILURE() << "closed"; }
        std::string Sent;
    };

    // Builds a row with the members 0 to 4, where 1 repeats the priority, or 0 if there is none.
    // The key and the name go through ToJson, so that quotes and control characters are escaped.
    void AddRow(const std::string& key, const std::string& name, std::optional<double> priority) {
        const std::string row =
            fmt::format(R"({{"0":{},"1":{},"2":{},"3":"https://pictures/{}.png","4":1767700800000}})",
                        base::ToJson(key), priority.value_or(0), base::ToJson(name), key);
        Set(Board + "/" + key, row, priority);
    }

    /// What the service sends, and what it sent when it made the reply's JSON from the value's.
    std::pair<std::string, std::string> Answers(const std::string& path, const protocol::Query& query) {
        const protocol::DatabaseRequest request{.Path = path, .Selection = query, .Listener = 7};
        const std::string payload = base::ToJson(request);
        // Cleared first, so that a request without an answer can't pass with the frame of the one
        // before.
        Peer.Sent.clear();
        Service.OnFrame(Peer, {protocol::Channel::Database, 12, payload});
        protocol::DatabaseReply before{.Listener = 7};
        // Asks the same rules as the service, so that refused reads are compared as well.
        if (server::Rules::MayRead(Peer.UserId(), path)) {
            before.Value = Store.Tree.Get(path, query);
        } else {
            before.Error = "Permission denied.";
        }
        return {Peer.Sent, protocol::Frame{protocol::Channel::Database, 12, base::ToJson(before)}.Encode()};
    }

    const std::string Board = "Leaderboards_V2/WeeklyCoins";
    server::DatabaseService Service{Store};
    Reader Peer;
};

TEST_F(BoardAnswers, AreTheTextOfTheValueThatTheRowsMake) {
    // Without a user the board may not be read, as the end of this test shows, and the comparisons
    // would be of refusals.
    Peer.SetUser("reader", false);
    const char* names[] = {"Ali",        "علي الأحمد",    "राहुल शर्मा", "😀 x",
                           "say \"hi\"", "back\\slash",   "tab\there", "\x01",
                           "",           "é\u00a0\u200f", "\x7f"};
    for (int i = 0; i < 36; ++i) {
        // Ties among the scores, keys that read as numbers, and some rows without a priority.
        const std::string key = i % 9 == 0 ? std::to_string(i) : fmt::format("u{:02}Z{}", (i * 7) % 36, i);
        // For i = 1 the key is u07Z1, as 1 * 7 % 36 = 7, so the order of the keys differs from
        // that of the scores. Dividing by 3 gives neighbours one score: 3 and 4 both get -100,
        // while 5 gets none.
        AddRow(key, names[i % std::size(names)],
               i % 11 == 5 ? std::nullopt : std::optional(-(i / 3) * 100.0));
    }
    Set(Board + "/leaf", R"("a row that is a text")", -300);
    Set(Board + "/nested", R"({"0":"n","2":{"b":[1.5,-0.25,true,false],"a":{"1":"x","0":"y"}},"9":-7})",
        -300);
    // The largest unsigned and the smallest signed 64-bit numbers must keep every digit, which a
    // detour through a double would lose.
    Set(Board + "/numbers", R"({"0":18446744073709551615,"1":-9223372036854775808,"2":1e300,"3":-0.0,"4":0})",
        -200);
    // The key has leading zeros and so counts as a text, unlike the plain numbers among the other
    // keys.
    Set(Board + "/007", R"(["leading", "zero"])", -200);
    if (!TestDatabase::IsPostgres()) {
        // Only another program could leave such bytes: a write replaces them. The next write to the row
        // makes its text again from what is there.
        Store.Sql.Execute("UPDATE nodes SET value = :value WHERE parent = :row AND key = '2'",
                          {{":value", std::string("\"bad \xff\xfe text\"")}, {":row", Board + "/u07Z1"}});
        Set(Board + "/u07Z1/4", "1767700800001");
    }

    // The board has 36 + 4 = 40 rows, so 30 cuts some off and 1000 asks for more than there are.
    const protocol::Query queries[] = {{.LimitToFirst = 30},
                                       {.LimitToFirst = 1},
                                       {.LimitToFirst = 1000},
                                       {.LimitToLast = 30},
                                       {.LimitToLast = 2}};
    for (const protocol::Query& query : queries) {
        const auto [now, before] = Answers(Board, query);
        EXPECT_EQ(now, before) << base::ToJson(query);
        EXPECT_EQ(Store.Tree.GetText(Board, query), Store.Tree.Get(Board, query).Dump());
    }
    // Inside a row the members are sorted too: a comes before b, and its members 0 and 1 read as a
    // list.
    EXPECT_THAT(Answers(Board, {.LimitToFirst = 30}).first,
                testing::HasSubstr(R"("nested":{"0":"n","2":{"a":["y","x"],"b":[1.5,)"));
    EXPECT_THAT(Answers(Board, {.LimitToFirst = 30}).first, testing::HasSubstr("राहुल शर्मा"));

    // Fewer rows than the limit, none at all, a whole node, and a read that is refused.
    Set("Leaderboards_V2/Short/b", R"(["b",2])", -2);
    // Has the same priority as b and is written after it, but its key puts it first.
    Set("Leaderboards_V2/Short/a", R"(["a",2])", -2);
    for (const auto& [path, query] :
         {std::pair<std::string, protocol::Query>{"Leaderboards_V2/Short", {.LimitToFirst = 30}},
          {"Leaderboards_V2/Empty", {.LimitToFirst = 30}},
          {"Leaderboards_V2/Short", {}},
          {"Leaderboards_V2/Short", {.OrderByChild = "1"}}}) {
        const auto [now, before] = Answers(path, query);
        EXPECT_EQ(now, before) << path;
    }
    // Spelled out in full, because the comparison alone would not notice a change made to both
    // sides.
    EXPECT_EQ(Answers("Leaderboards_V2/Empty", {.LimitToFirst = 30}).first,
              R"(d12 {"Error":"","Value":null,"Conflict":false,"Listener":7})");
    // The board is full of rows by now, yet a peer without a user must get the refusal and none of
    // them.
    Peer.SetUser("", false);
    const auto [refused, before] = Answers(Board, {.LimitToFirst = 30});
    EXPECT_EQ(refused, before);
    EXPECT_THAT(refused, testing::HasSubstr("Permission denied."));
}

TEST_F(BoardAnswers, FollowEveryWriteBelowARow) {
    Peer.SetUser("reader", false);
    const auto json = [](const char* text) { return base::JsonValue::Parse(text).value(); };
    // Gives back the write instead of doing it, with copies of its arguments, so that the steps
    // can be listed first and run one by one.
    const auto write = [&](const std::string& path, std::string value, std::optional<double> priority = {}) {
        return [=, this] { Set(Board + "/" + path, value, priority); };
    };
    const auto update = [&](const std::string& path, const char* after, double priority) {
        return [=, this] {
            Store.Transact([&] {
                const server::Path row = Board + "/" + path;
                // Compares with what is stored at that moment, read in the same transaction, so
                // that the members that differ are the ones written.
                Store.Tree.Update(row, *Store.Tree.Get(row), *json(after), priority);
            });
        };
    };
    // Both go past what is kept as one text, this one by its length and the next by its number of
    // nodes, 60 members and the row itself.
    const std::string large(1100, 'x');
    const std::string many = [] {
        base::JsonValue row;
        for (int i = 0; i < 60; ++i) row.Set(fmt::format("k{}", i), i);
        return row.Dump();
    }();
    struct Step {
        const char* Name;
        std::function<void()> Change;
        /// The rows too large to keep, which are read from their nodes.
        int Unkept = 0;
    };
    // The steps build on each other. Priority 1 moves the member a of u2 behind b, which has none,
    // so the kept text must change its order though no value does. Later u6 and u7 grow too large
    // and shrink again, so the rows without a text go from 1 to 2, back to 1 and to none.
    const Step steps[] = {
        {"a leaf of a row", write("u1/2", R"("Renamed")")},
        {"a whole row", write("u2", R"({"0":"u2","1":5,"5":{"b":1,"a":2}})", -900)},
        {"the order within a row", write("u2/5/a", "2", 1)},
        {"a removal within a row", write("u2/5/b", "null")},
        {"an update", update("u3", R"({"0":"u3","1":7,"2":{"x":true}})", -50)},
        {"a leaf that becomes a node", write("u4/3", R"({"x":[1,2]})")},
        {"and a leaf again", write("u4/3", R"("back")")},
        {"a row removed", write("u0", "null")},
        {"a row that is a leaf", write("u5", R"("a leaf")", -1000)},
        {"a row too long to keep", write("u6", base::ToJson(large), -2000), 1},
        {"a row of too many nodes", write("u7", many, -3000), 2},
        {"one made small", write("u6", R"(["u6",1])"), 1},
        {"the other too", write("u7", R"(["u7",2])")},
    };
    for (int i = 0; i < 5; ++i) AddRow(fmt::format("u{}", i), fmt::format("Player {}", i), -100.0 * i);
    for (const Step& step : steps) {
        step.Change();
        // Read from both ends, as the large rows have the lowest priorities and a short limit from
        // the end may not meet them.
        for (const protocol::Query& query : {protocol::Query{.LimitToFirst = 30}, {.LimitToLast = 3}}) {
            const auto [now, before] = Answers(Board, query);
            EXPECT_EQ(now, before) << step.Name << " " << base::ToJson(query);
        }
        // Equal answers would not show whether a text was kept or the row was read from its nodes,
        // so the column itself is counted.
        EXPECT_EQ(Store.Sql.QueryInteger("SELECT count(*) FROM nodes WHERE parent = :board AND whole IS NULL",
                                         {{":board", Board}}),
                  step.Unkept)
            << step.Name;
    }
}

TEST_F(BoardAnswers, AreKeptForTheRowsOfAnOlderDataFolder) {
    Peer.SetUser("reader", false);
    for (int i = 0; i < 5; ++i) AddRow(fmt::format("u{}", i), fmt::format("Player {}", i), -100.0 * i);
    Set("Leaderboards_V2/PreviousWeek/WeeklyCoins/u1", R"(["u1",100])", -100);
    Set("Tournament_V2/Cup/Leaderboards/Current/u2", R"({"0":"u2","1":3})", -3);
    // Clears the kept texts and sets the schema version back to 5, which makes the data look like
    // that of an older folder.
    Store.Sql.Execute("UPDATE nodes SET whole = NULL");
    Store.Sql.SetSchemaVersion(5);
    // Opening the folder a second time is what must bring the schema up to date and fill in the
    // texts.
    const server::Store reopened{{.DataFolder = Folder.Path(), .Database = Database.Address()}};
    // The board's rows, last week's winner and the list that holds him, and the tournament's row.
    EXPECT_EQ(Store.Sql.QueryInteger("SELECT count(*) FROM nodes WHERE whole IS NOT NULL"), 5 + 2 + 1);
    for (const std::string& list : {Board, std::string("Leaderboards_V2/PreviousWeek/WeeklyCoins"),
                                    std::string("Tournament_V2/Cup/Leaderboards/Current")}) {
        // Asked through the first store's service, which reads the texts that the second opening
        // has written.
        const auto [now, before] = Answers(list, {.LimitToFirst = 30});
        EXPECT_EQ(now, before) << list;
    }
}

}  // namespace
