/*
 * Checks the game's texts from the translation tables to what a label or field finally holds: key
 * lookup, Arabic shaping and drawing order, the change of language, text entry and the masking of
 * bad words. The fixture sets up a bare World with English as its language, and Show puts small
 * layouts into it, so no home scene is involved. The current language is shared static state that
 * elements follow, so a test that changes it usually has to run a frame before reading them. The
 * profanity tests need none of this and use no fixture.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/TemporaryFolder.h"
#include "base/Utf8.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/gui/Widgets.h"
#include "game/account/AccountServices.h"
#include "game/account/PelvarPlayer.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "records/ProfanityFilter.h"

namespace Pelvar {
namespace {

// TheWorld is a member and so exists before the constructor body installs the services.
struct GameText : testing::Test {
    World TheWorld;

    GameText() {
        LanguageSelector::SetCurrentLanguage(Language::English);
        LanguageSelector::Install();
        AccountServices::Install();
    }
    Node& Show(const std::string& xml) {
        Layout::Define("test", "<Layout><Canvas>" + xml + "</Canvas></Layout>");
        Node& root = Layout::Instantiate("test");
        // One frame passes before the root is returned, so tests find the elements after their
        // first update.
        TheWorld.RunFrame();
        return root;
    }
};

TEST_F(GameText, EveryRowHasThreeUnshapedTextsWithTheSamePlaceholders) {
    // Shaped letters would be shaped again on their way to a label.
    const auto isShaped = [](char32_t c) {
        // These are the Unicode blocks of Arabic presentation forms, the letters already cast into
        // their joined shapes. The second range stops at U+FEFC, the last letter, and so leaves
        // out the byte order mark U+FEFF.
        return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
    };
    for (const auto& [key, row] : Translation::Instance().LocalizedWords) {
        EXPECT_FALSE(std::ranges::any_of(base::ToCodePoints(row.Arabic), isShaped)) << key;
        for (const std::string& text : {row.Arabic, row.Hindi}) {
            EXPECT_EQ(text.empty(), row.English.empty()) << key;
            // The closing brace is left off so that "{0}" and "{0:N0}" both match. What is
            // compared is whether a placeholder occurs, not how often.
            for (const char* placeholder : {"{0", "{1", "{2"}) {
                EXPECT_EQ(text.find(placeholder) == text.npos, row.English.find(placeholder) == text.npos)
                    << key;
            }
        }
    }
}

TEST_F(GameText, TheFirstFileWithAKeyWins) {
    const base::TemporaryFolder folder;
    ASSERT_TRUE(base::WriteFileAtomically(folder.Path() / "b.json", R"({"Key": ["second", "", ""]})"));
    // Written after b.json and yet expected to win, so the order comes from the file names and not
    // from the time of writing.
    ASSERT_TRUE(base::WriteFileAtomically(folder.Path() / "a.json", R"({"Key": ["first", "", ""]})"));
    EXPECT_EQ(Translation(folder.Path()).Find("Key")->English, "first");
    // A row with fewer than three texts must make the whole load fail, not leave the other
    // languages blank.
    ASSERT_TRUE(base::WriteFileAtomically(folder.Path() / "c.json", R"({"Short": ["only English"]})"));
    EXPECT_THROW(Translation{folder.Path()}, std::runtime_error);
}

TEST_F(GameText, ArabicIsShapedAndAMissingKeyShowsItself) {
    LanguageSelector::SetCurrentLanguage(Language::Arabic);
    EXPECT_EQ(Translation::GetRaw("Buy"), "شراء");
    // In drawing order, with the two letters that stand alone folded.
    EXPECT_EQ(Translation::Get("Buy"), "\u0621\u0627\uFEAE\uFEB7");
    EXPECT_EQ(StringExtension::FixLetters("\uFE8D\uFE8E\uFECD\uFED1\uFEF1a"),
              "\u0627\uFE8E\u063A\u0641\u064Aa");

    // Numbers filled in keep the Latin digits of the game's other numbers, and an id the order of its groups.
    EXPECT_EQ(Translation::Format("Rerent-Only", "3000"), "3000 " + StringExtension::FixRtlLetters("فقط"));
    EXPECT_EQ(Translation::InEveryLanguage("Player-Id", "123-456")[1],
              "123-456 " + StringExtension::FixRtlLetters("الرقم:"));
    // The marks U+2068 and U+2069 isolate a value, so its own direction cannot reorder the Arabic
    // around it. The doubled braces are an escape and not a value, and the English text below is
    // left alone.
    EXPECT_EQ(StringExtension::IsolateValues("{{0}} {0:N0} باب {1}"),
              "{{0}} \u2068{0:N0}\u2069 باب \u2068{1}\u2069");
    EXPECT_EQ(StringExtension::IsolateValues("{0} days"), "{0} days");

    const int errors = Log::ErrorCount();
    // Keys are case-sensitive, so "buy" is not found although "Buy" is. The error count is
    // compared with its earlier value, since other tests may have logged errors too.
    EXPECT_EQ(Translation::Get("buy"), "buy");
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST_F(GameText, WhatAPlayerWroteKeepsTheDirectionOfItsFirstLetterInEveryLanguage) {
    const std::string marhaba = StringExtension::FixRtlLetters("مرحبا");
    for (const Language language : {Language::English, Language::Arabic}) {
        LanguageSelector::SetCurrentLanguage(language);
        // Each line goes by its own first letter. The first starts in Hindi and keeps its order,
        // with just the Arabic word shaped; the second starts in Arabic, so the 5 written after
        // the word is drawn before it.
        EXPECT_EQ(StringExtension::FixWrittenText("नमस्ते मित्र مرحبا!\nمرحبا 5"),
                  "नमस्ते मित्र " + marhaba + "!\n5 " + marhaba);
    }
    EXPECT_EQ(StringExtension::FixWrittenText(""), "");
}

TEST_F(GameText, ElementsFollowAChangeOfLanguageAndMirrorOnce) {
    Node& screen = Show(R"(
        <Label name="Keyed" key="Yes"/>
        <Node with="LanguageSelector" objects="First Rest"><Node name="First"/><Node name="Rest"/></Node>
        <Node name="Mirrored" with="LTRUI" properties="AnchorPivotPosition InvertScaleX" left="20" size="40"/>
        <Node mirror="false"><Node name="Fixed" with="LTRUI" properties="AnchorPivotPosition" left="20" size="40"/></Node>)");
    // Arabic comes twice in a row because mirroring must not be applied on top of itself: a second
    // flip would bring the scale back to 1. On a screen 520 wide, a left of 20 mirrors to 520 - 20
    // = 500.
    for (const Language language : {Language::Arabic, Language::Arabic, Language::Hindi, Language::English}) {
        LanguageSelector::ChangeLanguage(language);
        TheWorld.RunFrame();
        const bool arabic = language == Language::Arabic;
        EXPECT_EQ(screen.Find("Keyed")->Get<Label>()->Text(), Translation::GetRaw("Yes"));
        EXPECT_EQ(screen.Find("Rest")->ActiveSelf(), language != Language::English);
        EXPECT_EQ(screen.Find("Mirrored")->LocalScale().x, arabic ? -1 : 1);
        EXPECT_EQ(screen.Find("Mirrored")->Position().x, arabic ? 500 : 20);
        EXPECT_EQ(screen.Find("Fixed")->Position().x, arabic ? 500 : 20);
    }
}

TEST_F(GameText, TheChooserOffersEnglishAndTheRegionsLanguage) {
    PelvarPlayer::LocalMiniProfile().Region = "Hindi";
    LanguageSelector::ChangeLanguage(Language::Arabic);
    Node& screen = Show(R"(<Include file="ui/language-chooser"/>)");
    // Arabic is the current language but not on offer here, so opening the chooser must also move
    // the game to English and back to left-to-right.
    EXPECT_FALSE(screen.Find("Arabic")->ActiveSelf());
    EXPECT_TRUE(screen.Find("English")->Get<Toggle>()->IsOn());
    EXPECT_FALSE(Node::IsRightToLeft());

    screen.Find("Hindi")->Get<Toggle>()->SetIsOn(true);
    EXPECT_EQ(LanguageSelector::CurrentLanguage(), Language::Hindi);
}

TEST_F(GameText, TheChooserKeepsALanguageThatTheCommandLineAskedFor) {
    Device::SetLanguage("hi");
    LanguageSelector::ChangeLanguage(Language::Hindi);
    Node& screen = Show(R"(<Include file="ui/language-chooser"/>)");
    EXPECT_TRUE(screen.Find("Hindi")->ActiveSelf());
    EXPECT_EQ(LanguageSelector::CurrentLanguage(), Language::Hindi);
}

TEST_F(GameText, AFieldCountsItsTextAndGrowsToItsLineLimit) {
    Node& screen = Show(R"(<Label name="CharacterCounter"/>
        <Field name="Chat" with="ArabicInputField" w="300" limit="100" multiline="true" expand="true" expandLines="3"/>)");
    auto& field = *screen.Find("Chat")->Get<InputField>();
    const float height = field.GetNode().Size().y;
    field.SetText("a\nb\nc\nd\ne");
    TheWorld.RunFor(0.2);
    EXPECT_EQ(screen.Find("CharacterCounter")->Get<Label>()->Text(), "9/100");
    // The text has five letters and four line breaks, hence 9 of 100. Its five lines exceed the
    // limit of three, so the field grows by two line heights from its first one.
    EXPECT_FLOAT_EQ(field.GetNode().Size().y, height + 2 * field.LineHeight());
}

TEST(Profanity, DisguisedWordsAreMaskedAndInnocentOnesKept) {
    // Each text is paired with its masked form, and an empty one means that the text must pass
    // unchanged. The disguises are capitals, signs or spaces between letters, digits and signs for
    // letters, repeated letters and vowel marks. The innocent words merely contain a listed word
    // or resemble one.
    const std::map<std::string, std::string> cases{{"oh SHIT", "oh @#$%"},
                                                   {"s.h.i.t! shot", "@#$% shot"},
                                                   {"a b 1 t c h", "a @#$%"},
                                                   {"shiiit  $hit", "@#$%  @#$%"},
                                                   {"يا حَقِير", "يا @#$%"},
                                                   {"(kos)", "(@#$%)"},
                                                   {"तू चूतिया है", "तू @#$% है"},
                                                   {"shit खेल", "@#$% खेल"},
                                                   {"Scunthorpe cocktail class", ""},
                                                   {"مكسور", ""},
                                                   {"अच्छा खेल", ""}};
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(ProfanityFilter::ContainsProfanity(text), !masked.empty()) << text;
        EXPECT_EQ(ProfanityFilter::ReplaceProfanity(text), masked.empty() ? text : masked);
    }
}

TEST(Profanity, LongRunsOfSignsDoNotHideAWordOrStallTheFilter) {
    const auto started = std::chrono::steady_clock::now();
    // A run of signs that can stand for letters offers a possible start at every position, which
    // gets very slow for a matcher that tries them all. The word behind the run must still be
    // masked, and the invalid byte \xff must come out as U+FFFD.
    for (const std::string& run :
         {std::string(500, '$'), "a" + std::string(500, '$'), "sh" + std::string(500, '!'),
          "@" + std::string(250, '@') + std::string(250, '$')}) {
        EXPECT_TRUE(ProfanityFilter::ReplaceProfanity(run + "x asshole \xff").ends_with("x @#$% \uFFFD"));
    }
    // One limit covers all four runs, measured on a clock that changes of the system time do not
    // affect.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace Pelvar
