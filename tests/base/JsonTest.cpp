#include "base/Json.h"

#include <gtest/gtest.h>

namespace base {
namespace {

enum class Side { White, Black };

struct Disc {
    float Radius = 0.77f;
    Side Owner = Side::White;

    JSON_FIELDS(Radius, Owner)
};

struct Table {
    std::string Name = "unnamed";
    int Seats = 2;
    std::int64_t Stake = 0;
    std::vector<Disc> Discs;
    std::optional<std::string> Password;
    std::shared_ptr<Disc> Queen;

    JSON_FIELDS(Name, Seats, Stake, Discs, Password, Queen)
};

TEST(Json, ARecordRoundTripsInDeclarationOrder) {
    const std::string text = R"({"Name":"ملكة","Seats":4,"Stake":9007199254740993,)"
                             R"("Discs":[{"Radius":0.1,"Owner":1}],"Password":"","Queen":null})";
    EXPECT_EQ(ToJson(FromJson<Table>(text).value()), text);
}

TEST(Json, UnreadableFieldsKeepTheirDefaults) {
    for (const char* text :
         {R"({"Other":1})", R"({"Name":null,"Seats":"4","Discs":{},"Queen":3})",
          R"({"Seats":4294967296,"Stake":18446744073709551615})", R"({"Stake":1e300,"Password":[]})"}) {
        EXPECT_EQ(ToJson(FromJson<Table>(text).value()), ToJson(Table{})) << text;
    }
}

TEST(Json, RefusesWhatIsNotARecord) {
    for (const char* text : {"", "null", "[]", "7", R"({"Name":)", "{\"Name\":\"\xff\"}"}) {
        EXPECT_FALSE(FromJson<Table>(text)) << text;
    }
}

TEST(Json, BoundsDepthButNotBracketsInTexts) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonValue::Parse(nested(MaxJsonDepth)));
    EXPECT_FALSE(JsonValue::Parse(nested(MaxJsonDepth + 1)));
    EXPECT_TRUE(JsonValue::Parse(R"("\")" + nested(500) + '"'));
    EXPECT_FALSE(JsonValue::Parse(R"(["\\",)" + nested(500) + ']'));
}

TEST(Json, WritesInvalidUtf8AsReplacementCharacters) {
    EXPECT_EQ(JsonValue().Set("Name", "a\xff").Dump(), "{\"Name\":\"a\uFFFD\"}");
}

}  // namespace
}  // namespace base
