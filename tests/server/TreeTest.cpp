#include <gmock/gmock.h>

#include "base/TemporaryFolder.h"
#include "server/store/Store.h"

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
    server::Store Store{{.DataFolder = Folder.Path()}};
};

TEST_F(Tree, ReadsBackWhatIsStoredInItsOwnOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"b":1.5,"a":"","10":true,"9":false,"09":0})", R"({"9":false,"10":true,"09":0,"a":"","b":1.5})"},
        {R"({"1":"b","0":"a"})", R"(["a","b"])"},
        {R"(["a",null,"c"])", R"({"0":"a","2":"c"})"},
        {R"({"1767700800000":"x"})", R"({"1767700800000":"x"})"},
        {R"({"a":{"b":[],"c":null},"d":1})", R"({"d":1})"},
        {R"("a leaf")", R"("a leaf")"},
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

TEST_F(Tree, QueriesOrderByPriorityOrByAChild) {
    Set("n/a", R"({"s":10})", -1);
    Set("n/b", R"({"s":9})", -5);
    Set("n/c", R"({"s":"1"})", -5);
    Set("n/d", R"({"t":0})");
    EXPECT_THAT(Select({.LimitToFirst = 3}), ElementsAre("d", "b", "c"));
    EXPECT_THAT(Select({.LimitToLast = 2}), ElementsAre("c", "a"));
    EXPECT_THAT(Select({.OrderByChild = "s"}), ElementsAre("d", "b", "a", "c"));
    EXPECT_THAT(Select({.OrderByChild = "s", .LimitToLast = 2}), ElementsAre("a", "c"));
}

}  // namespace
