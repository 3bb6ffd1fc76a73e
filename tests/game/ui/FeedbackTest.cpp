/*
 * Tests the banners, the loading overlay, the ban panels and the running numbers on the sample
 * home scene. The Notices run in three languages, since text length and reading direction change
 * what fits; the other two suites run once. Effects take time, so the tests move on with Driver
 * waits, and many checks hold only at the moment those waits have reached.
 */
#include <gmock/gmock.h>

#include "engine/core/Screen.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/InterfaceTest.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/gate/BansPopUps.h"

namespace Pelvar {
namespace {

using enum OverScenesElement::LoadingState;
using Feedback::FeedbackType;

using Notices = InterfaceInEveryLanguage;
RUN_IN_EVERY_LANGUAGE(Notices);
using Counters = InterfaceTest;
using LoadingOverlay = InterfaceTest;

TEST_P(Notices, EachBannerFitsItsTextAndKeepsItsOwnTime) {
    const auto feedback = FeedbackManager::Instance();
    feedback->ShowSuccess(FeedbackType::Success, Translation::Get("Quit"));
    Driver.Wait(2);
    feedback->ShowSuccess(FeedbackType::Profile, Translation::Get("Gate-Play-Offline"));
    feedback->ShowFaliure(FeedbackType::Fail, Translation::Get("Gate-Offline-Message"));

    // The times count from the last two calls: the success banner must be gone about 3.5 seconds
    // after them (2 + 1.5), while the failure banner is still up then and gone by about 4.7.
    Driver.Wait(2);
    EXPECT_TRUE(
        FindNode("SuccessBanner")->WorldRect().Intersection(FindNode("FailureBanner")->WorldRect()).IsEmpty())
        << "one lies below the other";
    for (const std::string banner : {"SuccessBanner", "FailureBanner"}) {
        SCOPED_TRACE(banner);
        const Rect area = FindNode(banner)->WorldRect();
        const Rect text = FindNode(banner + "/Text")->WorldRect();
        // A banner reaching past the screen would give a smaller intersection, so equality means
        // that it lies wholly inside.
        EXPECT_EQ(area.Intersection({{}, Screen::Size}), area);
        EXPECT_EQ(text.Intersection(area), text);
        EXPECT_FALSE(Find<Label>(banner + "/Text").IsCutOff());
        // Positive when the text follows the icon in reading order. With the icon at 100 and the
        // text at 300, English gives 200 * 1; in Arabic the places are swapped, and -200 * -1 is
        // 200 again.
        EXPECT_GT((text.Center().x - CenterOf(banner + "/Icon").x) * Forward(), 0);
    }
    // Do and not Tap, whose Settle would add half a second to the times checked below.
    Do("tap Play");

    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("SuccessBanner"));
    EXPECT_TRUE(Shows("FailureBanner"));
    Driver.Wait(1.2);
    EXPECT_FALSE(Shows("FailureBanner"));
}

TEST_P(Notices, TheOverlayBlocksTheScreenAndOffersHelpAfterHalfAMinute) {
    const auto overlay = OverScenesElement::Instance();
    bool shown = false;
    overlay->ShowLoading([&] { shown = true; }, Translation::Get("Preparing-Game"));
    // The action waits for the overlay instead of running inside the call; the half second in
    // PressBack is enough for it.
    EXPECT_FALSE(shown);
    PressBack();
    EXPECT_TRUE(shown);
    EXPECT_EQ(TextOf("OverlayText"), Translation::Get("Preparing-Game"));
    EXPECT_TRUE(Fails("tap Play"));
    // With the half second from PressBack this is about 28.5 seconds, still too early for help;
    // the next wait passes 30.
    Driver.Wait(28);
    EXPECT_FALSE(Shows("LoadingHelp") || Shows("PopUpBody"));
    Driver.Wait(2);
    EXPECT_EQ(Element("LoadingHelp")["tappable"], true);

    overlay->HideLoading();
    Settle();
    Tap("Play");
}

TEST_P(Notices, ABanCountsDownToZeroAndARetryRunsOnce) {
    auto& bans = Layout::Instantiate<BansPopUps>("ui/bans");
    int retries = 0;
    bans.OnRetry.Add(bans, [&] {
        ++retries;
        OverScenesElement::Instance()->HideLoading();
        // The half second that Tap waits leaves about 61 of the 61.5 seconds, which reads as 1
        // minute and 1 second.
        bans.ShowTempPanel(JDateTime::Now().AddMilliseconds(61'500), "<b>Rude</b>");
    });
    bans.ShowOfflinePanel();
    bans.ShowOfflinePanel();
    Settle();
    Tap("OfflineRetryButton");
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(Shows("OfflineHolder"));
    // In the units of the language, and read from the right in Arabic.
    const std::map<Language, std::pair<std::string, std::string>> times{
        {Language::English, {"0d 00h 01m 01s", "0d 00h 00m 00s"}},
        {Language::Arabic, {"\u200F0ي 00س 01د 01ث", "\u200F0ي 00س 00د 00ث"}},
        {Language::Hindi, {"0दि 00घं 01मि 01से", "0दि 00घं 00मि 00से"}}};
    EXPECT_EQ(TextOf("TempTimeRemaining"), times.at(GetParam()).first);
    // Longer than the ban itself, so the text must stop at zero and not run below it.
    Driver.Wait(65);
    EXPECT_EQ(TextOf("TempTimeRemaining"), times.at(GetParam()).second);
    Tap("TempQuitButton");
    EXPECT_TRUE(World::Current().IsQuitting());
}

TEST_F(LoadingOverlay, TheLastCallDecidesAndEveryCallerIsAnswered) {
    const auto overlay = OverScenesElement::Instance();
    int answers = 0;
    const Action answer = [&] { ++answers; };
    // With nothing to hide, the answer comes within the call.
    overlay->HideLoading(answer);
    EXPECT_EQ(answers, 1);

    // Three calls overlap here, and the interrupted ones must still answer: 1 + 3 makes the 4
    // below. The two hides at the end make 6, though the second finds the first under way.
    overlay->ShowLoading(answer);
    overlay->HideLoading(answer);
    Driver.Wait(0.3);
    overlay->ShowLoading(answer);
    Driver.Wait(1);
    EXPECT_EQ(answers, 4);
    EXPECT_EQ(overlay->CurrentLoadingState, Shown);
    EXPECT_EQ(Find<CanvasGroup>("LoadingOverlay").Alpha(), 1);
    EXPECT_TRUE(Shows("LoadingOverlay"));

    overlay->HideLoading(answer);
    overlay->HideLoading(answer);
    Settle();
    EXPECT_EQ(answers, 6);
    EXPECT_EQ(overlay->CurrentLoadingState, Hidden);
}

TEST_F(LoadingOverlay, TheHomeSceneFadesItOutAndTellsEachSubscriberOnce) {
    int told = 0;
    OverScenesElement::OnSceneLoaded().Add(Lifetime::Forever(), [&] { ++told; });
    OverScenesElement::Instance()->ShowLoading([] { Scenes::Load(GameStatics::HOME); });
    Driver.Wait(1.5);
    EXPECT_TRUE(Shows("LoadingOverlay"));
    EXPECT_EQ(told, 0);
    Settle();
    EXPECT_FALSE(Shows("LoadingOverlay"));
    // Loading home a second time must not tell the same subscriber again, so the count stays at 1.
    LoadHome();
    EXPECT_EQ(told, 1);
}

TEST_F(Counters, TheShortFormDropsTrailingZeros) {
    auto& label = Find<Label>("Play/Label");
    const std::map<std::int64_t, std::string> forms{
        {9'999, "9999"}, {10'000, "10k"}, {12'300, "12.3k"}, {1'250'000, "1.25m"}, {2'125'000'000, "2.125b"}};
    for (const auto& [number, text] : forms) {
        // The text is read with no wait between, so this call must write the final form at once.
        FeedbackManager::UpdateNumbers(0, number, label, true);
        EXPECT_EQ(label.Text(), text);
    }
}

TEST_F(Counters, OverlappingCountsEndOnTheNewestBalance) {
    auto& label = Find<Label>("Play/Label");
    FeedbackManager::UpdateFullNumbers(0, 5'000'000'000, label, false);
    Driver.Wait(0.3);
    // Still on the way to 5,000,000,000: one digit from 1 to 4, a comma, and eleven more
    // characters, as in 4,999,999,999. Such numbers can exceed 32 bits.
    EXPECT_THAT(label.Text(), testing::MatchesRegex("[1-4],[0-9,]{11}"));
    // Starts while the first count is running, which must not write over the 150 afterwards.
    FeedbackManager::UpdateFullNumbers(100, 150, label, false);
    Driver.Wait(4);
    EXPECT_EQ(label.Text(), "150");

    FeedbackManager::UpdateCoins(1000, label, false);
    Driver.Wait(0.3);
    // Adds to where the first count was heading, not to the number showing at this moment: 150 +
    // 1000 + 500 = 1650.
    FeedbackManager::UpdateCoins(500, label, false);
    Driver.Wait(4);
    EXPECT_EQ(label.Text(), "1650");
}

TEST_F(Counters, AFieldWarnedTwiceGetsItsColoursBack) {
    auto& field = Find<InputField>("SingleLineInput");
    const auto& ground = Find<Image>("SingleLineInput");
    const Color before = ground.GetColor();
    FeedbackManager::InputFieldWarning(field);
    EXPECT_EQ(ground.GetColor(), (Color{1, 0, 0, 1}));
    // The field is red by now, and that red must not be taken for the colour to go back to.
    FeedbackManager::InputFieldWarning(field);
    Settle();
    EXPECT_EQ(ground.GetColor(), before);
}

}  // namespace
}  // namespace Pelvar
