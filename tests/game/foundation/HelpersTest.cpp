/*
 * Pins down the small helpers the rest of the game leans on: stored encryption, number and time
 * texts, colours, the captured log, singletons, pooled rows, fitting and input filters. Most tests
 * list inputs beside exact results, many of them at the limits where rounding or a rule changes.
 * Each test has its own world, which those about nodes run for a few frames so that loading and
 * layout can take effect. The language is shared state, so tests of translated texts set it before
 * they format anything.
 */
#include <gmock/gmock.h>

#include "engine/core/Scenes.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Layout.h"
#include "game/foundation/Encryption.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/HexColor.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/ObjectPooler.h"
#include "game/foundation/PVL_CaptureLogs.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/input/SeparatedInputField.h"
#include "game/foundation/input/SizeFitter.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;

struct Helpers : testing::Test {
    World TheWorld;
};

TEST_F(Helpers, EncryptionKeepsItsStoredFormat) {
    // Made with the openssl command from the default build settings.
    EXPECT_EQ(Encryption::Encrypt("abc"), "dvwXO9FeWlRTxb7p//LPzQ==");
    // 24 characters of base64 hold 16 bytes, so a text that fills a block exactly gets no further
    // block of padding.
    EXPECT_EQ(Encryption::Encrypt(std::string(16, 'a')).size(), 24u);
    for (const char* text : {"", "abc", "seventeen letters", "مضرب"})
        EXPECT_EQ(Encryption::Decrypt(Encryption::Encrypt(text)), text);
    // The first is valid base64 but holds 3 bytes, which is not a whole block; the others already
    // fail to decode.
    for (const char* damaged : {"YWJj", "not base 64!", "====", "A"})
        EXPECT_FALSE(Encryption::Decrypt(damaged)) << damaged;
}

TEST_F(Helpers, NumbersAreShortenedAndGrouped) {
    // From 10,000 on, four significant digits are kept and trailing zeros dropped: 12,346 becomes
    // 12.35k and 123,456 becomes 123.5k. Smaller and negative numbers stay as they are.
    const std::map<std::int64_t, std::string> numbers{
        {-20'000, "-20000"}, {9'999, "9999"},     {10'000, "10k"},         {12'346, "12.35k"},
        {123'456, "123.5k"}, {1'500'000, "1.5m"}, {123'456'789, "123.5m"}, {2'000'000'000, "2b"}};
    for (const auto& [number, text] : numbers) EXPECT_EQ(Extensions::ToKFormat(number), text);
    EXPECT_EQ(SeparatedInputField::SeparateString("1234567", 3, ","), "1,234,567");
    EXPECT_EQ(SeparatedInputField::SeparateString("123456", 3, "-"), "123-456");
    // A group size of zero leaves the text undivided.
    EXPECT_EQ(SeparatedInputField::SeparateString("1234", 0, "-"), "1234");
    // The minus sign does not count as a digit, so -999 gets no comma.
    const std::map<std::int64_t, std::string> grouped{
        {0, "0"},      {999, "999"}, {3'000, "3,000"}, {1'234'567, "1,234,567"}, {-10'000, "-10,000"},
        {-999, "-999"}};
    for (const auto& [number, text] : grouped) EXPECT_EQ(Extensions::ToFullFormat(number), text);
}

TEST_F(Helpers, DurationsRoundHalvesToEven) {
    LanguageSelector::SetCurrentLanguage(Language::English);
    // Weeks have 7 days, months 30 and years 365. 45 / 30 = 1.5 and 75 / 30 = 2.5 both go to the
    // even 2, while 105 / 30 = 3.5 goes to 4. 547 / 365 is just under 1.5 and 548 / 365 just over.
    // Zero days still show as one.
    const std::map<int, std::string> durations{
        {0, "1 Day"},     {6, "6 Days"},    {10, "1 Week"},    {11, "2 Weeks"}, {44, "1 Month"},
        {45, "2 Months"}, {75, "2 Months"}, {105, "4 Months"}, {547, "1 year"}, {548, "2 years"}};
    for (const auto& [days, text] : durations) EXPECT_EQ(Extensions::ToDaysFormat(days), text);
    // Units start at the largest that is not zero, which is not padded; those after it have two
    // digits and are shown even at zero.
    EXPECT_EQ(Extensions::ToTimerString(TimeSpan::FromSeconds(3605)), "1h 00m 05s");
    EXPECT_EQ(Extensions::ToTimerString(TimeSpan::FromSeconds(86'461)), "1d 00h 01m 01s");

    LanguageSelector::SetCurrentLanguage(Language::Arabic);
    // Arabic counts 5 with the plural of day but 12 with the singular, so the word depends on the
    // number.
    EXPECT_EQ(Extensions::ToAbsoluteDays(5), StringExtension::FixRtlLetters("أيام") + " 5");
    EXPECT_EQ(Extensions::ToAbsoluteDays(12), StringExtension::FixRtlLetters("يوم") + " 12");
    // Countdowns keep Latin digits, as the other numbers do, with the units of the language, and read from
    // the right in Arabic.
    EXPECT_EQ(Extensions::ToTimerString(TimeSpan::FromSeconds(3605)), "\u200F1س 00د 05ث");
    LanguageSelector::SetCurrentLanguage(Language::Hindi);
    EXPECT_EQ(Extensions::ToTimerString(TimeSpan::FromSeconds(86'461)), "1दि 00घं 01मि 01से");
    EXPECT_EQ(Extensions::ToTimerString(TimeSpan::FromSeconds(9)), "9से");
    // 30 hours and 30 seconds are 1 day and 6 hours. The d and h of the pattern are replaced by
    // the units of the language.
    EXPECT_EQ(Extensions::FormatTimeLeft(TimeSpan::FromSeconds(30 * 3600 + 30), "{0:D1}d {1:D2}h"),
              "1दि 06घं");
}

TEST_F(Helpers, ColoursAreReadFromHex) {
    // Three digits are doubled one by one, so F80 becomes FF8800.
    EXPECT_EQ(HexColor::ColorToHex(HexColor::HexToColor("#F80").value()), "#FF8800");
    EXPECT_EQ(HexColor::ColorToHex(HexColor::HexToColor("12345678").value(), true), "#12345678");
    // With seven digits only the first three set the colour, but all must be hexadecimal, as the
    // last text below shows.
    EXPECT_EQ(HexColor::HexToColor("F80abcd"), HexColor::HexToColor("F80"));
    for (const char* text : {"", "12345", "##F80", "F80abcg"})
        EXPECT_FALSE(HexColor::HexToColor(text)) << text;
}

TEST_F(Helpers, TheCapturedLogFollowsTheLevelsAndStaysBounded) {
    Node::Create("Capture").Add<PVL_CaptureLogs>();
    // The log may already hold text from elsewhere, so only what is added after this point is
    // compared.
    const auto before = PVL_CaptureLogs::Log().size();
    HvDebugLogger::ForceOn = false;
    for (const auto level : {DebugLoggingLevel::ErrorsOnly, DebugLoggingLevel::Full}) {
        const HvDebugLogger logger(level, "[A]:");
        logger.Log("note");
        logger.LogWarning("warning");
    }
    // The first level lets neither line through, not even the warning; the second writes both,
    // with the warning under the heading Error.
    EXPECT_EQ(PVL_CaptureLogs::Log().substr(before), "Log\n[A]:note\n\n\nError\n[A]:warning\n\n\n");

    // This adds over a million characters. The oldest text gives way, and the newest entry must
    // still be whole at the end.
    for (int i = 0; i < 1000; ++i)
        PVL_CaptureLogs::AddToLog(std::string(1000, 'x') + std::to_string(i), "", LogLevel::Info);
    EXPECT_LE(PVL_CaptureLogs::Log().size(), PVL_CaptureLogs::MaxSize);
    EXPECT_TRUE(PVL_CaptureLogs::Log().ends_with("x999\n\n\n"));
}

struct Kept : InstancerPersistant<Kept> {};
struct OnDemand : Singleton<OnDemand> {};

// Kept has no instance until a scene makes one, while OnDemand makes its own when asked. The
// second load creates another Kept, which must go in favour of the first. The OnDemand node dies
// with its scene, so the old reference turns false and the next request makes a new one.
TEST_F(Helpers, ASceneLoadKeepsOnlyTheFirstPersistentInstance) {
    Scenes::Register(0, "Only", [] { Node::Create("Kept").Add<Kept>(); });
    const auto load = [this] {
        Scenes::Load(0);
        TheWorld.RunFor(0.1);
    };
    EXPECT_FALSE(Kept::Instance());
    load();
    const Ref<Kept> first = Kept::Instance();
    const Ref<OnDemand> made = OnDemand::Instance();
    load();
    EXPECT_THAT(FindObjects<Kept>(), ElementsAre(first.Get()));
    EXPECT_FALSE(made);
    EXPECT_EQ(OnDemand::Instance().GetNode().Name, "[OnDemand]");
}

struct PooledRow : PoolObjectBase {};
REGISTER_COMPONENT(PooledRow);

TEST_F(Helpers, APoolReusesItsRowsAndRecyclesTheOldestShownWhenFull) {
    Layout::Define("row", "<Layout><PooledRow/></Layout>");
    Node& list = Node::Create("List");
    ObjectPooler<PooledRow> pool("row", 1, &list);
    pool.MaxPooledObjects = 2;
    EXPECT_FALSE(pool.IsAnyActive());

    PooledRow* first = pool.GetObject();
    PooledRow* second = pool.GetObject();
    pool.ResetRange(0, 1);
    // The row given back is used again instead of a third being made, and it moves behind the
    // other so that the children stay in the order they were shown.
    EXPECT_EQ(pool.GetObject(), first);
    EXPECT_THAT(list.Children(), ElementsAre(&second->GetNode(), &first->GetNode()));
    // Full: the row shown longest is taken again and goes last, each in turn.
    EXPECT_EQ(pool.GetObject(), second);
    EXPECT_THAT(list.Children(), ElementsAre(&first->GetNode(), &second->GetNode()));
    EXPECT_EQ(pool.GetObject(), first);
    EXPECT_THAT(list.Children(), ElementsAre(&second->GetNode(), &first->GetNode()));

    pool.GetObjectPastMax();
    // Going past the limit raises it by ten, from 2 to 12.
    EXPECT_EQ(pool.MaxPooledObjects, 12);
    pool.ResetRange(1, 3);
    EXPECT_EQ(pool.ActiveCount(), 3);
    pool.ResetAllPooledObjects();
    // Asking for a row by its id shows it again, so after the reset it is the only active one.
    EXPECT_EQ(pool.GetObjectById(second->Id), second);
    EXPECT_THAT(pool.GetAllActive(), ElementsAre(second));
}

TEST_F(Helpers, AFitterEnclosesItsActiveChildrenAndSettles) {
    Layout::Define("post", R"(<Layout>
        <SizeFitter size="100" padding="10" fitVertical="true">
          <Node top="0" h="40"/> <Node top="50" h="60"/> <Node top="120" h="30"/> <Node top="400" h="9" active="false"/>
        </SizeFitter></Layout>)");
    Node& post = Layout::Instantiate("post");
    TheWorld.RunFor(0.2);
    // The lowest active child ends at 120 + 30 = 150, and padding of 10 above and below makes 170.
    // The inactive child at 400 does not count.
    EXPECT_EQ(post.Size(), (Vec2{100, 170}));
    // A second fit must not add the padding again. Each child sits at its top plus 10, with y
    // pointing up: 50 becomes -60, and the inactive child is moved too, to -410.
    post.Get<SizeFitter>()->Fit();
    std::vector<float> heights;
    for (const Node* child : post.Children()) heights.push_back(child->AnchoredPosition().y);
    EXPECT_THAT(heights, ElementsAre(-10, -60, -130, -410));
}

TEST_F(Helpers, ValidatorsFilterWhatIsTyped) {
    // The attributes also serve as the layout's name, so each validator gets a layout of its own.
    const auto typeInto = [this](const std::string& attributes, std::u32string_view typed) {
        Layout::Define(attributes, "<Layout><InputField " + attributes + "/></Layout>");
        const auto& field = Layout::Instantiate<InputField>(attributes);
        TheWorld.RunFrame();
        std::u32string kept;
        for (const char32_t character : typed) {
            // The validator returns the character to insert, which may differ from the typed one,
            // or zero to drop it.
            if (const char32_t accepted = field.OnValidateInput(kept, 0, character)) kept += accepted;
        }
        return kept;
    };
    // The class \p{Lu} covers capitals beyond ASCII, so É stays while a and the hyphen are
    // dropped.
    EXPECT_EQ(typeInto(R"(with="RegexValidator" pattern="[\p{Lu}0-9]")", U"aB7É-"), U"B7É");
    // Besides the 1, the input holds the digit three in three other scripts; just one of them is
    // accepted, and it comes out as a Latin 3.
    EXPECT_EQ(typeInto(R"(with="ArabicPinValidator")", U"1\u0663\u06F3३x"), U"13");
}

}  // namespace
}  // namespace Pelvar
