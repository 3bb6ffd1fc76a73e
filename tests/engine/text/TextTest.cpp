/*
 * Checks how text goes from reading order to rows on the screen. The shaper tests compare strings:
 * Arabic goes in as it is read and comes out as joined forms from left to right, with digits, tags
 * and placeholders kept usable. The layout tests then measure rows, carets and hits, either on
 * such shaped text or, with `LogicalOrder`, on text as it was typed. Widths are measured with the
 * default style and passed on as wrap widths, so the cases do not depend on fixed pixel sizes.
 */
#include <gmock/gmock.h>

#include "base/Utf8.h"
#include "engine/text/Shaper.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

using testing::ElementsAre;

// "سلام" and "باب" as presentation forms, from left to right.
const std::string Salam = "\uFEE1\uFEFC\uFEB3";
// The last letter comes first here: the isolated form, then the alef, then the initial form with
// which reading begins.
const std::string Bab = "\uFE8F\uFE8E\uFE91";

// The ranges are byte offsets into the plain text, where tags are already gone, and `To` lies one
// past the row's last byte.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& row : layout.Block()->Rows) {
        lines.push_back(layout.PlainText().substr(row.Range.From, row.Range.To - row.Range.From));
    }
    return lines;
}

// Lays the text out without a wrap width. Tags are read, so a bold text gives its bold width.
float WidthOf(std::string_view text) {
    return TextLayout(text, {}).Size().x;
}

TEST(ShaperTest, JoinsAndReordersAndLeavesTheRestUsable) {
    // Digits follow the text before them: the 2 after a Latin word stays European, while 25 after
    // Arabic becomes ٢٥. Tags must still enclose the same words once the order is turned round,
    // and placeholders must come out unbroken.
    const std::pair<std::string, std::string> cases[] = {
        {"سلام باب", Bab + " " + Salam},
        {"سلام Pelvar 2!", "!Pelvar 2 " + Salam},
        {"باب (25)", "(٢٥) " + Bab},
        {"سلام\nباب<br>سلام", Salam + "\n" + Bab + "\n" + Salam},
        {"<b>سلام <color=#f00>باب</color></b> x", "x <b><color=#f00>" + Bab + "</color> " + Salam + "</b>"},
        {"سلام {0} باب {1:N0}", "{1:N0} " + Bab + " {0} " + Salam},
        {"باب नमस्ते दुनिया", "नमस्ते दुनिया " + Bab},
        {"باب 👨‍👩‍👧🇮🇳", "🇮🇳👨‍👩‍👧 " + Bab},
        {"Hello 12, <b>नमस्ते</b>!", "Hello 12, <b>नमस्ते</b>!"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Shaper::Shape(text), expected) << text;
    // In a right-to-left line x would stand to the right of the Arabic word, so this result shows
    // a line kept from left to right.
    EXPECT_EQ(Shaper::Shape("x باب", DigitMode::Contextual, true), "x " + Bab);
}

TEST(ShaperTest, WritesDigitsInEachMode) {
    // Numbers move to the left of the Arabic word, but their own digits keep their order, so 12
    // never becomes 21.
    EXPECT_EQ(Shaper::Shape("باب ١2", DigitMode::European), "12 " + Bab);
    EXPECT_EQ(Shaper::Shape("a12", DigitMode::ArabicIndic), "a١٢");
    EXPECT_EQ(Shaper::Shape("a12", DigitMode::Persian), "a۱۲");
    EXPECT_EQ(Shaper::Shape("باب 12 ١", DigitMode::AsWritten), "١ 12 " + Bab);
}

TEST(ShaperTest, WrapsInReadingOrder) {
    const float width = WidthOf(Salam + " " + Salam) + 1;
    // Lines are filled in reading order and each is reordered by itself. Reordering the whole text
    // first would put its end, the 7, on the first line.
    EXPECT_EQ(Shaper::ShapeWrapped("سلام سلام باب 7", width, {}), Salam + " " + Salam + "\n7 " + Bab);
}

TEST(TextLayoutTest, WrapsAtSpacesFromTheSideWhereReadingStarts) {
    const TextStyle narrow{.WrapWidth = WidthOf("one two") + 1};
    const TextLayout english("one two  three\n\nfour", narrow);
    // The two spaces at the break belong to neither row, and the empty paragraph still counts as a
    // row, which makes the height four lines.
    EXPECT_THAT(LinesOf(english), ElementsAre("one two", "three", "", "four"));
    EXPECT_FLOAT_EQ(english.Size().y, 4 * narrow.LineHeight());
    EXPECT_FALSE(english.SplitsWord());

    // A word wider than the wrap width has to be broken inside, and `SplitsWord` reports it.
    const TextLayout longWord("incomprehensibilities", narrow);
    EXPECT_TRUE(longWord.SplitsWord());
    EXPECT_LE(longWord.Size().x, narrow.WrapWidth + 0.1f);

    // Shaped text has its first word at the right end, so wrapping must fill the first row from
    // there. Filled from the left, the first row would hold the last word.
    const std::string first = TextLayout(Shaper::Shape("سلام باب"), {}).PlainText();
    EXPECT_THAT(LinesOf(TextLayout(Shaper::Shape("سلام باب كتب"), {.WrapWidth = WidthOf(first) + 1})),
                ElementsAre(first, Shaper::Shape("كتب")));
}

TEST(TextLayoutTest, ALatinNameInArabicWrapsWholeAndKeepsTheDirection) {
    const std::string text = "سلام سلام Harbour Club!";
    // This width has room for the first Latin word beside the Arabic ones but not for the whole
    // text. The shaped text must still move both Latin words down together.
    const float width = WidthOf(Shaper::Shape("سلام سلام Harbour")) + 1;
    EXPECT_EQ(LinesOf(TextLayout(Shaper::Shape(text), {.WrapWidth = width})).back(), "!Harbour Club");

    // Typed text breaks at the last space that fits, so only the final word moves down. Its end
    // caret stands at the left, since the paragraph reads from the right even where a row holds
    // only Latin letters.
    const TextLayout typed(text, {.WrapWidth = width, .LogicalOrder = true});
    ASSERT_EQ(LinesOf(typed).back(), "Club!");
    EXPECT_NEAR(typed.CaretAt(text.size()).Min.x, 0, 0.1);
}

TEST(TextLayoutTest, TypedTextIsReadFromTheSideOfItsFirstStrongLetter) {
    // Whether each paragraph starts on its left; each would have been read the other way by its letters'
    // count.
    const std::pair<std::string, bool> cases[] = {
        {"नमस्ते मित्र مرحبا", true},
        {"Hi مرحبا بكم friend", true},
        {"مرحبا Harbour Club Pelvar", false},
        {"\u200F12 Harbour Club", false},
    };
    // The caret before the first byte stands on the edge where reading starts: x is 0 for the
    // left, or the full width for the right. In the last case the invisible mark U+200F is the
    // first strong character, as digits are not strong.
    for (const auto& [text, startsLeft] : cases) {
        const TextLayout typed(text, {.LogicalOrder = true});
        EXPECT_NEAR(typed.CaretAt(0).Min.x, startsLeft ? 0 : typed.Size().x, 0.5) << text;
    }
    const std::string both = "नमस्ते मित्र مرحبا\nمرحبا नमस्ते मित्र";
    const TextLayout paragraphs(both, {.LogicalOrder = true});
    // One past the line break is the first byte of the second paragraph, which must find its own
    // direction.
    const int second = static_cast<int>(both.find('\n')) + 1;
    EXPECT_LT(paragraphs.CaretAt(0).Min.x, 0.5);
    EXPECT_GT(paragraphs.CaretAt(second).Min.x, paragraphs.Block()->Rows[1].Line.Width() - 0.5);
}

TEST(TextLayoutTest, ReadsKnownTagsUnlessLiteral) {
    const std::string text = "<b>a</b><br><size=200%>b</size> <color=#0f0>c</color> <x> 1<2";
    const TextLayout rich(text, {});
    // The unknown tag and the lone less-than sign remain as text, while the known tags vanish and
    // the break tag becomes a newline.
    EXPECT_EQ(rich.PlainText(), "a\nb c <x> 1<2");
    // One normal row and one at 200% make three line heights.
    EXPECT_FLOAT_EQ(rich.Size().y, 3 * TextStyle{}.LineHeight());
    EXPECT_TRUE(rich.Block()->Has(TextPass::Colored));
    EXPECT_GT(WidthOf("<b>wide</b>"), WidthOf("wide"));
    EXPECT_EQ(TextLayout(text, {.RichText = false}).PlainText(), text);
}

TEST(TextLayoutTest, ShapedArabicIsDrawnWhollyInTajawal) {
    const TextLayout layout(Shaper::Shape("اللاعب الأول يدخل غرفة ذات طاولة وجوائز آمنة ء"), {});
    // Walks Pango's own list of runs, which belongs to the layout, so only the font description
    // made for each run is freed here.
    for (const GSList* link = layout.Block()->Rows[0].Line.Shaped()->runs; link; link = link->next) {
        const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
        PangoFontDescription* font = pango_font_describe(run.item->analysis.font);
        EXPECT_THAT(pango_font_description_get_family(font), testing::StartsWith("Tajawal"));
        pango_font_description_free(font);
        // An odd level means right to left. Shaped text already stands in screen order, so Pango
        // must not turn it again.
        EXPECT_EQ(run.item->analysis.level % 2, 0) << "reversed a second time";
    }
}

TEST(TextLayoutTest, CaretsStepOverWholeCharactersAndMatchHits) {
    const std::string text = "aकि👍🏽\nb";
    const TextLayout layout(text, {.RichText = false, .LogicalOrder = true});
    // Byte offsets: a takes 1, the consonant with its vowel sign 3 + 3, the thumb with its skin
    // tone 4 + 4, and the newline and b 1 each. This gives 1, 7, 15, 16 and 17.
    const std::vector<int> stops{0, 1, 7, 15, 16, 17};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        EXPECT_EQ(layout.NextIndex(stops[i - 1]), stops[i]);
        EXPECT_EQ(layout.PreviousIndex(stops[i]), stops[i - 1]);
    }
    for (const int stop : stops) EXPECT_EQ(layout.IndexAt(layout.CaretAt(stop).Center()), stop);
    // A point far outside still gives an index, here the end of the last row.
    EXPECT_EQ(layout.IndexAt({1000, -1000}), 17);
    // The ends may come in either order.
    EXPECT_EQ(layout.SelectionRects(17, 16).size(), 1u);

    const TextLayout arabic("باب", {.LogicalOrder = true});
    // Byte 6 is the end of three letters of two bytes each, and it lies to the left of the start.
    EXPECT_GT(arabic.CaretAt(0).Min.x, arabic.CaretAt(6).Min.x + 10);
}

TEST(TextLayoutTest, SurvivesInvalidUtf8AndOddSizes) {
    // The length must be given, or the string would end at the null byte. That null becomes a
    // space in the plain text, and each bad byte becomes U+FFFD.
    const std::string broken("a\xff\0\xd8", 4);
    EXPECT_EQ(TextLayout(broken, {}).PlainText(), "a\uFFFD \uFFFD");
    EXPECT_TRUE(base::IsValidUtf8(Shaper::Shape("باب" + broken)));
    // A negative size, a zero base size, a tiny wrap width and a closing tag without its opening
    // must still leave the letter.
    EXPECT_EQ(TextLayout("<size=-900>a</size></b>", {.Size = 0, .WrapWidth = 0.01f}).PlainText(), "a");
    EXPECT_EQ(TextLayout("", {}).LineCount(), 1);
}

}  // namespace
}  // namespace engine
