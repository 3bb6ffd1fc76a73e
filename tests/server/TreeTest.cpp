#include <gmock/gmock.h>

#include "base/TemporaryFolder.h"
#include "server/store/Store.h"
#include "support/TestDatabase.h"

namespace {

using testing::ElementsAre;

class Tree : public testing::Test {
protected:
    void Set(const std::string& path, const std::string& json, std::optional<double> priority = {}) {
        Store.Transact([&] { Store.Tree.Set(path, base::JsonValue::Parse(json).value(), priority); });
    }
    std::string Get(const std::string& path) { return Store.Tree.Get(path).Dump(); }
    std::vector<std::string> Select(const protocol::Query& query) {
        std::vector<std::string> keys;
        for (const auto children = Store.Tree.Get("n", query);
             const auto& [key, value] : base::json::Members(children))
            keys.emplace_back(key);
        return keys;
    }

    base::TemporaryFolder Folder;
    TestDatabase Database;
    server::Store Store{{.DataFolder = Folder.Path(), .Database = Database.Address()}};
};

TEST_F(Tree, ReadsBackWhatIsStoredInItsOwnOrder) {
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
        Set("/n//m/", written);
        EXPECT_EQ(Get("n/m"), read);
    }
    EXPECT_FALSE(Store.Tree.Exists("n"));
}

TEST_F(Tree, AWriteTouchesOnlyItsOwnNode) {
    Set("n", R"({"a":{"x":{"y":1}},"a-":{"x":{"y":2}},"a0":{"x":{"y":3}},"b":4})");
    Set("n/a", "null");
    Set("n/b/below/a/leaf", "5");
    EXPECT_EQ(Get("n"), R"({"a-":{"x":{"y":2}},"a0":{"x":{"y":3}},"b":{"below":{"a":{"leaf":5}}}})");
}

TEST_F(Tree, ALeafAndASubtreeReplaceEachOther) {
    Set("n", R"({"a":{"x":{"y":1},"z":2},"b":3})");
    Set("n/a", "4");
    EXPECT_EQ(Get("n"), R"({"a":4,"b":3})");
    EXPECT_FALSE(Store.Tree.Exists("n/a/x/y"));
    Set("n/b/c", R"({"d":5})");
    EXPECT_EQ(Get("n"), R"({"a":4,"b":{"c":{"d":5}}})");
    Set("n/b", R"({"e":6})");
    EXPECT_EQ(Get("n"), R"({"a":4,"b":{"e":6}})");
}

TEST_F(Tree, AnUpdateWritesOnlyTheMembersThatDiffer) {
    const auto json = [](const char* text) { return base::JsonValue::Parse(text).value(); };
    Set("n", R"({"a":1,"b":{"c":2},"gone":3})");
    Store.Tree.TakeChangedPaths();
    Store.Transact([&] {
        Store.Tree.Update("n", *json(R"({"a":1,"b":{"c":2},"gone":3})"),
                          *json(R"({"a":1,"b":{"c":4},"new":[]})"));
        EXPECT_THAT(Store.Tree.TakeChangedPaths(), ElementsAre("n/b", "n/gone"));
    });
    EXPECT_EQ(Get("n"), R"({"a":1,"b":{"c":4}})");
    Store.Transact([&] {
        Store.Tree.Update("n/new", base::json::Null(), *json(R"({"x":1})"), -1);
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
    EXPECT_THAT(Select({.LimitToFirst = 3}), ElementsAre("d", "b", "c"));
    EXPECT_THAT(Select({.LimitToLast = 2}), ElementsAre("c", "a"));
    EXPECT_THAT(Select({.OrderByChild = "s"}), ElementsAre("d", "b", "a", "c"));
    EXPECT_THAT(Select({.OrderByChild = "s", .LimitToLast = 2}), ElementsAre("a", "c"));
    // Whole children, however deep, and nothing of those beyond the limit.
    Set("n/b/deep", R"({"x":[1,{"y":2}]})");
    Set("n/ba", "7", -5);
    Set("n/b-", R"({"q":{"r":1}})", -5);
    EXPECT_EQ(Store.Tree.Get("n", {.LimitToFirst = 4}).Dump(),
              R"({"d":{"t":0},"b":{"deep":{"x":[1,{"y":2}]},"s":9},"b-":{"q":{"r":1}},"ba":7})");
    EXPECT_EQ(Store.Tree.Get("n", {.LimitToLast = 1}).Dump(), R"({"a":{"s":10}})");
    EXPECT_EQ(Store.Tree.Get("empty", {.LimitToFirst = 3}).Dump(), "null");
}

}  // namespace
