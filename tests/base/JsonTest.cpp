/*
 * Checks how records with `JSON_FIELDS` are read and written. Reading is lenient about single
 * fields but strict about the text as a whole: a bad field keeps its default, while a malformed
 * text gives no record. The last test holds the direct writer against the one that builds a
 * `JsonValue` first, since both must give the same bytes.
 */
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
    // The stake is 2^53 + 1, which a double cannot hold, so it must stay an integer throughout.
    // The empty password must come back as a text and not as null.
    const std::string text = R"({"Name":"ملكة","Seats":4,"Stake":9007199254740993,)"
                             R"("Discs":[{"Radius":0.1,"Owner":1}],"Password":"","Queen":null})";
    EXPECT_EQ(ToJson(FromJson<Table>(text).value()), text);
}

TEST(Json, UnreadableFieldsKeepTheirDefaults) {
    // Unknown, mistyped and oversized values: 4294967296 is 2^32, too large for an `int`, and
    // 18446744073709551615 exceeds a signed 64-bit integer.
    for (const char* text :
         {R"({"Other":1})", R"({"Name":null,"Seats":"4","Discs":{},"Queen":3})",
          R"({"Seats":4294967296,"Stake":18446744073709551615})", R"({"Stake":1e300,"Password":[]})"}) {
        EXPECT_EQ(ToJson(FromJson<Table>(text).value()), ToJson(Table{})) << text;
    }
}

TEST(Json, RefusesWhatIsNotARecord) {
    // The last two are a text that is cut off and one with a byte that is not UTF-8.
    for (const char* text : {"", "null", "[]", "7", R"({"Name":)", "{\"Name\":\"\xff\"}"}) {
        EXPECT_FALSE(FromJson<Table>(text)) << text;
    }
}

TEST(Json, BoundsDepthButNotBracketsInTexts) {
    // A depth of 2 gives `[[]]`.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonValue::Parse(nested(MaxJsonDepth)));
    EXPECT_FALSE(JsonValue::Parse(nested(MaxJsonDepth + 1)));
    // The escaped quote does not end the text, so its brackets are not nesting. Below, the escaped
    // backslash leaves the next quote to close the text, and the 500 brackets after it count.
    EXPECT_TRUE(JsonValue::Parse(R"("\")" + nested(500) + '"'));
    EXPECT_FALSE(JsonValue::Parse(R"(["\\",)" + nested(500) + ']'));
}

TEST(Json, WritesInvalidUtf8AsReplacementCharacters) {
    EXPECT_EQ(JsonValue().Set("Name", "a\xff").Dump(), "{\"Name\":\"a\uFFFD\"}");
}

/// A type of its own form.
struct Moment {
    std::int64_t Value = 0;

    // A value of 5 becomes `{"value":5}`.
    void WriteTo(Json& target) const {
        WriteJson(target, std::map<std::string, std::int64_t>{{"value", Value}});
    }
    bool ReadFrom(const Json&) { return false; }
};

struct Everything {
    std::string Text;
    bool Flag = false;
    std::uint64_t Big = 0;
    std::int64_t Small = 0;
    // `int8_t` is commonly a character type, and 97 would show as `a` if it were printed as one.
    std::int8_t Letter = 97;
    double Real = 0;
    Side Colour = Side::Black;
    std::vector<bool> Flags;
    std::map<std::string, std::optional<int>> Named;
    std::shared_ptr<Table> Inner;
    Moment When;
    JsonValue Raw;

    JSON_FIELDS(Text, Flag, Big, Small, Letter, Real, Colour, Flags, Named, Inner, When, Raw)
};

TEST(Json, TextIsWrittenAsTheValueWouldBeDumped) {
    // Covers plain and non-Latin texts, characters that need escaping, control characters, invalid
    // bytes and a sequence cut short.
    const char* texts[] = {"",           "plain",        "علي الأحمد", "राहुल",         "😀",
                           "say \"hi\"", "back\\slash",  "tab\there",  "\x01\x1f\x7f", "a\xff\xfe b",
                           "\xe0\xa4",   "é\u00a0\u200f"};
    for (const char* text : texts) {
        // The lowest 64-bit integer is written as a subtraction because its digits without the
        // sign do not fit the signed type.
        Everything value{
            .Text = text,
            .Flag = true,
            .Big = 18446744073709551615u,
            .Small = -9223372036854775807 - 1,
            .Real = 0.1,
            .Flags = {true, false},
            .Named = {{text, 3}, {"none", std::nullopt}},
            .Inner = std::make_shared<Table>(Table{.Name = text, .Discs = {{}, {.Radius = 1e-7f}}}),
            .When = {1767700800000},
            .Raw = JsonValue::Parse(R"({"a":[1.5,-0.0,null],"b":"\u0001"})").value()};
        EXPECT_EQ(ToJson(value), ToJsonValue(value).Dump()) << text;
        EXPECT_EQ(ToJson(Everything{}), ToJsonValue(Everything{}).Dump());
        EXPECT_EQ(ToJson(std::string(text)), ToJsonValue(std::string(text)).Dump()) << text;
    }
    EXPECT_EQ(ToJson(std::vector<Table>{}), "[]");
    EXPECT_EQ(ToJson(std::map<std::string, int>{}), "{}");
}

}  // namespace
}  // namespace base
