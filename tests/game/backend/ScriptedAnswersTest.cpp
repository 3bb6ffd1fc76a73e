/*
 * Feeds the game chosen answers from a scripted server and checks both sides: the outcome that
 * callers hear, and the path, fields, key and authorization of what was posted. Most tests set an
 * answer, make a call, let Settle finish it and then look at the last post or the recorded
 * callbacks. The later tests do the same for published configuration values and for reports.
 */
#include "ScriptedFunctionsTest.h"
#include "engine/core/Scenes.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/reports/Reporter.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"

namespace Pelvar {
namespace {

using Cloud = PelvarCloudMethods;
using testing::HasSubstr;

struct ScriptedAnswersTest : ScriptedFunctionsTest {
    // The new scene can be empty, because the tests are about leaving the current one.
    void LoadAnotherScene() {
        Scenes::Register(9, "Empty", [] {});
        Scenes::Load(9);
    }
};

TEST_F(ScriptedAnswersTest, EachAnswerBecomesOneOutcome) {
    SignInAsGuest();
    std::string outcome;
    // Both callbacks append to the outcome, so a call that reported twice would show as "okfailed"
    // and not pass for a single answer.
    const auto ok = [&](const auto&...) { outcome += "ok"; };
    const auto failed = [&](const auto&... why) {
        // Adds each argument after a space: code 215 gives "failed 215", and a callback without
        // arguments gives "failed".
        outcome += (std::string("failed") + ... + fmt::format(" {}", why));
    };
    const auto enter = [&] { Cloud::EnterGame(PVL_Tier{.Id = "t"}, ok, failed); };
    const auto win = [&] { Cloud::WinGame({}, 1, 1, 1, false, ok, failed); };
    const auto claim = [&] { Cloud::ClaimReward("r", "", ok, failed); };
    const auto inventory = [&] { Cloud::GetPlayerInventory(ok, failed); };
    const auto purchase = [&] { Cloud::IAPurchase("p", "", {}, ok, failed); };
    const auto notify = [&] { Cloud::NotifyFriends(ok, failed); };
    const auto message = [&] { Cloud::SendDM("u", "m", ok, failed); };
    const auto like = [&] { Cloud::LikeProfile("u", ok, failed); };
    const auto rename = [&] {
        // There is one callback for all results here, so the word "failed" in the rename rows
        // merely introduces the code.
        Cloud::ChangePlayerName("n", [&](auto code) { failed(static_cast<int>(code)); });
    };
    // Each row holds a call, the status and body of its answer, and the expected outcome. Callers
    // of EnterGame see 215 as it is, while 212 and 500 both become -1. A status of 200 is not
    // enough where the reply must carry data: a win answered with "{}" fails, as does an inventory
    // answered with a web page. The accepted status also differs by call: a message succeeds with
    // 201 and fails with 200, while a like succeeds with 200.
    const AnsweredCall cases[] = {
        {enter, 200, "", "ok"},
        {enter, 215, "", "failed 215"},
        {enter, 212, "", "failed -1"},
        {enter, 500, "", "failed -1"},
        {win, 200, R"({"NewPlayerStats":{}})", "ok"},
        {win, 200, "{}", "failed -1"},
        {win, 216, "", "failed -1"},
        {claim, 218, "", "failed 218"},
        {claim, 200, "", "failed -1"},
        {inventory, 200, "<html>Sign in to the hotel's network</html>", "failed -1"},
        {purchase, 200, R"({"NewPlayerStats":{}})", "failed -1"},
        {notify, 219, "", "ok"},
        {notify, 220, "", "failed"},
        {message, 201, "false", "ok"},
        {message, 200, "true", "failed Bad request"},
        {message, 223, "Too often", "failed Too many tries"},
        {like, 200, "", "ok"},
        {like, 217, "", "failed Bad request"},
        {like, 223, "Too often", "failed Too many tries"},
        {rename, 222, "", "failed 222"},
        {rename, 400, "", "failed 401"},
    };
    ExpectOutcomes(outcome, cases);
}

TEST_F(ScriptedAnswersTest, WithoutAPlayerOrANameNothingIsSentAndTheCallerHears) {
    Heard<Cloud::ChangeDisplayNameResponse> renamed;
    Heard<int> failed;
    // Nobody is signed in for these first two calls, so they fail without a request.
    Cloud::ChangePlayerName("Nadia", renamed.Callback());
    Cloud::EnterGame(PVL_Tier{.Id = "t"}, {}, failed.Callback());
    SignInAsGuest();
    Cloud::ChangePlayerName("", renamed.Callback());
    // A missing rival sends nothing, unlike an empty one, which is posted as "nemesisId=".
    Cloud::LoseGame(std::nullopt);
    Settle();
    // One answer for the rename without a player and one for the empty name.
    EXPECT_EQ(renamed.Count(), 2);
    EXPECT_EQ(renamed.Last(), Cloud::ChangeDisplayNameResponse::Faulted);
    EXPECT_EQ(failed.Last(), -1);
    EXPECT_TRUE(Server.Posts().empty());
}

TEST_F(ScriptedAnswersTest, FieldsGoInTheirOrderAndEmptyOptionalOnesStayBehind) {
    SignInAsGuest();
    // The strings fix the exact form: 95.5f is written as 95.5 and true as 1. An empty optional
    // field is left out, as in ClaimRewardItems, but the empty nemesisId stays. BuyItem sends the
    // type before the item, though its arguments come the other way round. SendLogs carries no
    // token even with a player signed in, and the path of DeleteProfile has no closing slash.
    const PostedCall cases[] = {
        {[] { Cloud::WinGame({.Id = "t"}, 9, 2, 95.5f, true, {}, {}); },
         "WinGame/ token=T&tierId=t&totalPucks=9&maxPucksPerTurn=2&matchDuration=95.5&endedPrematurely=1"},
        {[] { Cloud::LoseGame(""); }, "LoseGame/ token=T&nemesisId="},
        {[] { Cloud::ClaimRewardItems("DailyGift", "", "s", {}, {}); },
         "ClaimRewardItems/ token=T&rewardId=DailyGift&segmentId=s"},
        {[] { Cloud::BuyItem("i", "Strikers", "", {}, {}); }, "BuyItem/ token=T&itemType=Strikers&itemId=i"},
        {[] { Cloud::SendLogs("l", "", "Settings", {}); }, "SendLogs/ logs=l&screen=Settings"},
        {[] { Cloud::DeleteProfile({}, {}); }, "DeleteProfile token=T"},
    };
    ExpectPosts(cases);
}

TEST_F(ScriptedAnswersTest, OnlyTheRetryOfAnUnansweredStakeRepeatsItsKey) {
    SignInAsGuest();
    // Sets the answer for the next request, enters the same tier and returns the key that the
    // request carried.
    const auto keyOfAttempt = [&](int status) {
        Server.Answer(status);
        Cloud::EnterGame(PVL_Tier{.Id = "t"}, {}, {});
        Settle();
        return Server.Posts().back().IdempotencyKey;
    };
    const auto first = keyOfAttempt(ScriptedServer::LostAnswer);
    // The lost answer leaves it open whether the stake was taken, so the retry repeats the key.
    // The 200 settles that stake, and the next one starts with a new key.
    EXPECT_EQ(keyOfAttempt(200), first);
    const auto second = keyOfAttempt(ScriptedServer::LostAnswer);
    EXPECT_NE(second, first);
    // Loading a scene ends the retry: the stake after it gets a new key, although the last answer
    // was lost.
    LoadAnotherScene();
    Settle();
    EXPECT_NE(keyOfAttempt(200), second);

    const auto analytics = *base::ReadFile(hosted::Analytics::File.Path());
    // Two of the four attempts were answered with 200, and each of those writes three lines: 2 × 3
    // = 6. The lost ones write none.
    EXPECT_EQ(std::ranges::count(analytics, '\n'), 6) << "two properties and an event for each stake taken";
    EXPECT_THAT(analytics,
                HasSubstr(R"("gold_balance","parameters":{"goldBalance":0,"reason":"entered_game")"));
}

TEST_F(ScriptedAnswersTest, ARetriedWinRepeatsItsKeyAndEachClaimHasOneOfItsOwn) {
    SignInAsGuest();
    const auto keyOf = [&](int status, const Action& call) {
        Server.Answer(status);
        call();
        Settle();
        return Server.Posts().back().IdempotencyKey;
    };
    const auto win = [] { Cloud::WinGame({.Id = "t"}, 9, 2, 95.5f, false, {}, {}); };
    const auto claim = [] { Cloud::ClaimReward("Watch_Ad", "", {}, {}); };
    const auto won = keyOf(ScriptedServer::LostAnswer, win);
    // Two missing keys would also compare equal, so the key must first be shown to exist.
    EXPECT_FALSE(won.empty());
    EXPECT_EQ(keyOf(200, win), won);
    const auto claimed = keyOf(ScriptedServer::LostAnswer, claim);
    EXPECT_FALSE(claimed.empty());
    EXPECT_NE(keyOf(200, claim), claimed) << "watching another advertisement is a new claim";
    // Asking for the inventory carries no key.
    EXPECT_EQ(keyOf(200, [] { Cloud::GetPlayerInventory({}, {}); }), "");
}

TEST_F(ScriptedAnswersTest, ARequestOutlivesItsSceneButItsCallbackDoesNot) {
    SignInAsGuest();
    Heard<> heard;
    Cloud::LoseGame("rival");
    Cloud::UsePowder(1, heard.Callback(), heard.Callback());
    // The scene changes before Settle, while both calls are still unanswered. Both posts must
    // arrive all the same.
    LoadAnotherScene();
    Settle();
    EXPECT_EQ(Server.Posts().size(), 2);
    // The same counter serves success and failure, so 0 means that neither callback ran.
    EXPECT_EQ(heard.Count(), 0);
}

TEST_F(ScriptedAnswersTest, OnlyTheProfileAskedForIsCachedAndItsStateIsRenewed) {
    SignInAsGuest();
    PelvarLocalDataBase::InitUserDependencies();
    Heard<std::shared_ptr<PlayerMiniProfile>> profile;
    // Returns the path of the request, which tells whether the whole profile was asked for or just
    // the state.
    const auto ask = [&](const char* userId, int status, const char* body) {
        Server.Answer(status, body);
        Cloud::GetPlayerMiniProfile(userId, profile.Callback());
        Settle();
        return Server.Posts().back().Path;
    };
    // The answer to "a" describes "b". Were it cached, the next question about "b" would ask for
    // the state alone and the name would stay "Impostor".
    ask("a", 200, R"({"UserId":"b","DisplayName":"Impostor"})");
    EXPECT_EQ(ask("b", 200, R"({"UserId":"b","DisplayName":"Omar","Coins":5})"),
              "/functions/GetPlayerMiniProfile/");

    // "b" is cached by now, so a smaller request suffices. Its State and Coins are merged into the
    // cached profile, and the name from the earlier answer remains.
    EXPECT_EQ(ask("b", 200, R"({"State":2,"Coins":70})"), "/functions/GetPlayerState/");
    EXPECT_EQ(profile.Last()->DisplayName, "Omar");
    EXPECT_EQ(profile.Last()->State, PlayerState::InRoom);

    // An unreadable answer makes the player Offline but keeps the other cached values, such as the
    // 70 coins.
    ask("b", 200, "not JSON");
    EXPECT_EQ(profile.Last()->State, PlayerState::Offline);
    EXPECT_EQ(profile.Last()->Coins, 70);
    // Each of the four questions was answered once, including the one with the wrong profile and
    // the one that could not be read.
    EXPECT_EQ(profile.Count(), 4);
}

TEST_F(ScriptedAnswersTest, PublishedValuesThatParseReplaceTheDefaults) {
    using Values = FirebaseRemoteConfigClient::RemoteConfigValues;
    // Mixes usable and unusable values. " TRUE " counts as true despite its spaces and capitals,
    // but "1" does not. "two" and "{" do not parse, so the panel stays 1 and the persona "Random".
    // Of the two tournaments, the one with the HideDate 5 is dropped.
    Server.Publish({{"Tutorial_Type", R"({"Type":"long"})"},
                    {"ShowIDFA", " TRUE "},
                    {"InterstitialRewardedEnabled", "1"},
                    {"Default_Store_Panel", "two"},
                    {"Persona", "{"},
                    {"Tournament_V2", R"({"ActiveTournaments":[{"ID":"over","HideDate":{"value":5}},
                                          {"ID":"on","HideDate":{"value":9000000000000}}]})"}});
    Settle();
    EXPECT_TRUE(FirebaseRemoteConfigClient::Initialized);
    EXPECT_EQ(Values::TutorialType.TutType(), TutorialType::TutType_enum::LONG);
    EXPECT_TRUE(Values::CanShowIDFA);
    EXPECT_FALSE(Values::InterstitialRewardedEnabled);
    EXPECT_EQ(Values::DefaultStorePanel, 1);
    EXPECT_EQ(Values::Persona.Type, "Random");
    EXPECT_THAT(Values::Tournament.ActiveTournaments, ElementsAre(testing::Field(&RC_Tournament::ID, "on")));
}

TEST_F(ScriptedAnswersTest, AReportHasAtMostFifteenValuesAndAMessageItsScreenshot) {
    // Twenty values go in, and the numbering starts at p0, so p14 is the fifteenth and last; the
    // other five are dropped.
    Reporter::Instance().SendReport(Server.Url() + "/form", false, std::vector<std::string>(20, "v"));
    Settle();
    EXPECT_THAT(Server.Posts().back().Body, testing::EndsWith("&p13=v&p14=v"));

    Reporter::ReportMessage("rude", "b", "Omar", "me", "Nadia", "room", {{"Omar", "Nadia"}}, "");
    Settle();
    const auto post = Server.Posts().back();
    const auto form = *protocol::DecodeForm(post.Body);
    EXPECT_EQ(post.Path, "/macros/s/report-message/exec");
    EXPECT_THAT(form.front().second, testing::StartsWith("iVBOR")) << "a PNG in Base64";
    // The lines of the conversation travel in one field, numbered from 1.
    EXPECT_THAT(form, testing::Contains(testing::Pair("p6", "[1] Omar.[2] Nadia.")));
    // No player has signed in yet, so the report goes out without an authorization.
    EXPECT_EQ(post.Authorization, "");

    // A signed-in player's reports are signed, so that the server counts them for the account.
    SignInAsGuest();
    Reporter::SendContactUsMessage("Contact Us", "Nadia", "n@example.org", "hello", "me");
    Settle();
    EXPECT_EQ(Server.Posts().back().Authorization, "Bearer T");
}

}  // namespace
}  // namespace Pelvar
