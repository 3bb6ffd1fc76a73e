/*
 * Checks the text helpers: filling patterns, parsing numbers, measuring in UTF-16 units, repairing
 * UTF-8 and comparing names by their look. Most tests run a table of inputs through one rule.
 */
#include <gtest/gtest.h>

#include "base/Format.h"
#include "base/Utf8.h"

namespace base {
namespace {

TEST(Format, FillsPatterns) {
    // Placeholders without an argument or with an unknown format stay as written, and inserted
    // text is not scanned again, so an argument `{1}` survives. -0.04 rounds to 0.0 without a
    // minus sign.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{0:D2}:{1:D2}", 3, 125), "03:125"},
        {Format("{1} {0} {1}", "a", 2), "2 a 2"},
        {Format("{0:0.##}|{1:0.##}|{2:0.##}", 1.5f, 2.0, 2.675), "1.5|2|2.68"},
        {Format("{0:0.#}|{1:F1}", 9.96, -0.04), "10|0.0"},
        {Format("{0:N0}|{1:#,0}", -1234567, 999), "-1,234,567|999"},
        {Format("{0}|{1}", 0.1f, 9007199254740993), "0.1|9007199254740993"},
        {Format("{{0}} {7} {x} {0:Q} {", 1), "{0} {7} {x} {0:Q} {"},
        {Format("{0}{1}", "{1}", "b"), "{1}b"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, ParsesOnlyWholeNumbers) {
    EXPECT_EQ(ParseInt("-12"), -12);
    // Trailing letters and leading spaces are refused, as is a number too large for an `int`.
    for (const char* bad : {"", "1x", " 1", "99999999999"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_FALSE(ParseDouble("nan"));
}

TEST(Utf8, CountsAndCutsInUtf16Units) {
    // The letters take one unit each and the emoji two. A cut at 3 would split the emoji, so it is
    // dropped whole.
    EXPECT_EQ(Utf16Length("aم😀"), 4);
    EXPECT_EQ(Utf16Prefix("aم😀", 3), "aم");
    EXPECT_EQ(Utf16Prefix("aم😀", 4), "aم😀");
    EXPECT_EQ(Trim("\u00a0 a b\n"), "a b");
}

TEST(Utf8, ReplacesInvalidBytes) {
    for (const char* good : {"", "aم😀", "नमस्ते\ufffd", "\x7f"}) EXPECT_TRUE(IsValidUtf8(good)) << good;
    // A stray byte, a sequence cut short, a surrogate, an overlong slash and a code point above
    // U+10FFFF.
    for (const char* bad : {"\xff", "\xe2\x82", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80ok"}) {
        EXPECT_FALSE(IsValidUtf8(bad));
        EXPECT_TRUE(SanitizeUtf8(bad).starts_with("\ufffd"));
    }
    EXPECT_EQ(SanitizeUtf8("a\xffz"), "a\ufffdz");
}

TEST(Utf8, NamesCompareAsTheyLook) {
    const std::string key = LookAlikeKey("pelvar");
    // Zero-width, fullwidth, Cyrillic, Greek, a mark of direction, upper case.
    for (const char* alike : {"pelvar\u200b", "\uff50\uff45\uff4c\uff56\uff41\uff52", "p\u0435lvar",
                              "\u03a1ELVAR", "pel\u200fvar", "Pel\u00advar", "\U0001D429elvar"}) {
        EXPECT_EQ(LookAlikeKey(alike), key) << alike;
    }
    // An added letter, an accent and a digit in place of a letter are visible differences, so the
    // keys must differ.
    for (const char* other : {"pelvars", "p\u00e9lvar", "pe1var"})
        EXPECT_NE(LookAlikeKey(other), key) << other;
    // The joiners go only from the key; the name keeps them.
    EXPECT_EQ(LookAlikeKey("\u0915\u094d\u200d\u0937"), LookAlikeKey("\u0915\u094d\u0937"));
    EXPECT_EQ(WithoutUndrawable("\u0915\u094d\u200d\u0937\u200c"), "\u0915\u094d\u200d\u0937\u200c");
}

TEST(Utf8, ANameOfInvisibleCharactersIsBlank) {
    // Spaces, zero-width characters, fillers, combining marks with no letter to sit on, and
    // direction marks.
    for (const char* blank : {"", " \u00a0", "\u200b\u200c\u200d", "\u3164\u3164\u3164", "\u2800\u2800\u2800",
                              "\u0301\u0301\u0301", "\u202e\u2066\ufeff"}) {
        EXPECT_TRUE(IsBlank(blank)) << blank;
    }
    // One visible character is enough, whatever invisible ones follow it.
    for (const char* drawn : {"a\u200b\u200b", "\u0645\u200c", ".", "\u0640"})
        EXPECT_FALSE(IsBlank(drawn)) << drawn;
}

}  // namespace
}  // namespace base
