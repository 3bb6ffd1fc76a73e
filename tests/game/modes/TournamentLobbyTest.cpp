// What a tournament's lobby shows, decided from its record and the player's standing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "game/modes/tournaments/TournamentLobby.h"

namespace Pelvar {
namespace {

using TournamentLobby::Decide;
using TournamentLobby::Phase;

// A fixed moment makes every case repeatable, and it is large enough to leave room for times
// before it.
constexpr JDateTime Now{1'000'000'000};

// Both arguments are milliseconds counted from Now, and negative ones lie in the past. By default
// the end is far enough ahead that only the start matters.
TournamentInfo Starting(std::int64_t startsIn, std::int64_t endsIn = 100'000'000) {
    TournamentInfo tournament;
    tournament.TournamentId = "cup";
    tournament.LobbyStats.StartDate = Now.AddMilliseconds(startsIn);
    tournament.LobbyStats.EndDate = Now.AddMilliseconds(endsIn);
    return tournament;
}

TEST(TournamentRecords, ReadTheServersFormAndItsTimes) {
    // Times arrive wrapped in an object with a value, the reward type as a number, and a key that
    // the record does not have must not make the reading fail.
    const auto info = base::FromJson<TournamentsInfo>(R"({"Tournaments":[{"TournamentId":"cup",
        "LobbyStats":{"StartDate":{"value":5},"EndDate":{"value":10},"ClosedEarly":false,"MaximumPlayerCount":2},
        "Data":{"EntryFee":500,"RewardType":1,"MaxNumberOfGames":3,"Tier":{"Id":"t1","Price":100},
                "RulesEn":["a"],"RewardTiers":[{"MinimumTargetScore":4,"Prizes":[{"Id":"VIP","Amount":7}]}],
                "Colors":{"MainFirst":"#F1AC09"},"Unknown":1}}]})");
    ASSERT_TRUE(info);
    const TournamentInfo& cup = info->Tournaments.at(0);
    EXPECT_EQ(cup.Data.RewardType, TournamentMetadata::Rewarding::Tiers);
    EXPECT_EQ(cup.Data.Tier.Id, "t1");
    EXPECT_EQ(cup.Data.RewardTiers.at(0).Prizes.at(0).Amount, 7);
    EXPECT_EQ(cup.Data.Colors.MainFirst, "#F1AC09");
    // The start is at 5 and belongs to the running time: at 4 the timer still counts and
    // registration is open, at 5 both have ended. The end at 10 likewise already counts as over.
    EXPECT_TRUE(cup.IsTimerActive(JDateTime{4}));
    EXPECT_FALSE(cup.IsTimerActive(JDateTime{5}));
    EXPECT_TRUE(cup.CanRegister(JDateTime{4}));
    // Registration closes at the start, free places or not.
    EXPECT_FALSE(cup.CanRegister(JDateTime{5}));
    EXPECT_TRUE(cup.IsTournamentOver(JDateTime{10}));

    // Two registered of two places closes registration although the start has not come. A maximum
    // of 0 means no limit, so the same two players no longer fill it. Closing early ends the
    // tournament at 4, well before its end at 10.
    TournamentInfo full = cup;
    full.LobbyStats.RegisteredPlayerCount = 2;
    EXPECT_FALSE(full.CanRegister(JDateTime{4}));
    full.LobbyStats.MaximumPlayerCount = 0;
    EXPECT_TRUE(full.CanRegister(JDateTime{4}));
    full.LobbyStats.ClosedEarly = true;
    EXPECT_TRUE(full.IsTournamentOver(JDateTime{4}));
}

TEST(TournamentRecords, TheEntryFeeSetsTheAimLinesClass) {
    // Each limit belongs to the class above it: 499,999 is still class 0 and 500,000 is class 1.
    // The other limits, 2,000,000 and 5,000,000, are tested from both sides in the same way.
    for (const auto& [fee, expected] : {std::pair{0, 0},
                                        {499'999, 0},
                                        {500'000, 1},
                                        {1'999'999, 1},
                                        {2'000'000, 2},
                                        {4'999'999, 2},
                                        {5'000'000, 3}}) {
        EXPECT_EQ(TournamentMetadata::AimScaleClass(fee), expected) << fee;
    }
}

TEST(TournamentLobby, EachPhaseSetsEveryBlock) {
    TournamentInfo open = Starting(60'000);
    open.Data.EntryFee = 1000;
    open.Data.RequireUserData = true;
    open.Data.HasReward = true;
    // No standing at all means that the player has not registered, while a default one means
    // registered with nothing played yet. That difference alone turns the open registration here
    // into the waiting state below.
    const auto registering = Decide(open, std::nullopt, false, Now);
    EXPECT_EQ(registering.Phase, Phase::RegistrationOpen);
    EXPECT_TRUE(registering.RegisterBlock && registering.Form && registering.Fee && registering.Prizes);
    EXPECT_TRUE(registering.Features && !registering.VipBadge && !registering.VoiceBadge);
    EXPECT_FALSE(registering.ReadyButton || registering.ScoreBlock);

    const auto waiting = Decide(open, TournamentPlayerStats{}, false, Now);
    EXPECT_EQ(waiting.Phase, Phase::Registered);
    EXPECT_TRUE(waiting.ScoreBlock && waiting.Countdown);
    EXPECT_FALSE(waiting.ReadyButton || waiting.RegisterBlock || waiting.Form);
    EXPECT_TRUE(waiting.StatusKey.empty());

    // This one started a second ago, so the same registered player now gets the ready button.
    // While a match is being prepared the button gives way to a status text.
    const TournamentInfo running = Starting(-1000);
    EXPECT_TRUE(Decide(running, TournamentPlayerStats{}, false, Now).ReadyButton);
    const auto preparing = Decide(running, TournamentPlayerStats{}, true, Now);
    EXPECT_FALSE(preparing.ReadyButton);
    EXPECT_EQ(preparing.StatusKey, "Tournament-Preparing");

    // Someone who did not register before the start gets neither a form nor a button nor a
    // countdown, only the text that says why.
    const auto closed = Decide(running, std::nullopt, false, Now);
    EXPECT_EQ(closed.Phase, Phase::RegistrationClosed);
    EXPECT_EQ(closed.StatusKey, "Tournament-Registration-Closed");
    EXPECT_FALSE(closed.RegisterBlock || closed.ReadyButton || closed.Countdown);

    // Over hides the match tab and the count; the next refresh of a running one shows both again.
    const auto over = Decide(Starting(-2000, -1000), TournamentPlayerStats{}, false, Now);
    EXPECT_EQ(over.Phase, Phase::Over);
    EXPECT_FALSE(over.MatchTab || over.Count || over.ReadyButton);
    // The answer depends only on the arguments, so hiding the tab for a finished tournament has no
    // effect on the next call.
    const auto again = Decide(running, TournamentPlayerStats{}, false, Now);
    EXPECT_TRUE(again.MatchTab && again.Count);
}

TEST(TournamentLobby, MatchesAreCountedOnlyForTiersAndTheTargetOnlyForGames) {
    TournamentInfo tiers = Starting(-1000);
    tiers.Data.RewardType = TournamentMetadata::Rewarding::Tiers;
    tiers.Data.MaxNumberOfGames = 5;
    // Five allowed less five entered leaves 0, which takes the ready button away without putting a
    // status text in its place. With two entered, 5 - 2 = 3 are left.
    const auto usedUp = Decide(tiers, TournamentPlayerStats{.MatchesEntered = 5}, false, Now);
    EXPECT_TRUE(usedUp.MatchesLine);
    EXPECT_EQ(usedUp.MatchesLeft, 0);
    EXPECT_FALSE(usedUp.ReadyButton);
    EXPECT_TRUE(usedUp.StatusKey.empty());
    EXPECT_EQ(Decide(tiers, TournamentPlayerStats{.MatchesEntered = 2}, false, Now).MatchesLeft, 3);

    // The reward type stays at its default here, so the 40 matches entered limit nothing and the
    // button remains. The target of 12 comes from the reward tier's minimum score.
    TournamentInfo games = Starting(-1000);
    games.Data.RewardTiers = {RewardTier{.MinimumTargetScore = 12}};
    const auto target = Decide(games, TournamentPlayerStats{.MatchesEntered = 40}, false, Now);
    EXPECT_TRUE(target.TargetLine && target.ReadyButton && !target.MatchesLine);
    EXPECT_EQ(target.TargetScore, 12);
    // A reward tier that sets no minimum score gives no target line.
    games.Data.RewardTiers = {RewardTier{}};
    EXPECT_FALSE(Decide(games, TournamentPlayerStats{}, false, Now).TargetLine);
}

TEST(TournamentLobby, CountsShowTheLimitOnlyWhenThereIsOne) {
    EXPECT_EQ(TournamentLobby::RegisteredCount({.RegisteredPlayerCount = 37, .MaximumPlayerCount = 100}),
              "37/100");
    // Both 0 and -1 stand for no limit, and then the count appears without a slash.
    EXPECT_EQ(TournamentLobby::RegisteredCount({.RegisteredPlayerCount = 37, .MaximumPlayerCount = 0}), "37");
    EXPECT_EQ(TournamentLobby::RegisteredCount({.RegisteredPlayerCount = 37, .MaximumPlayerCount = -1}),
              "37");
}

TEST(TournamentLobby, TheFormNeedsAFullNameAPhoneAndAnAddress) {
    // The cases sit on either side of each limit: five letters pass for a name and four do not,
    // nine digits pass for a phone and eight do not. An address needs a dot as well as the at
    // sign, so a@bc fails. Each row spoils at most one field, which shows that the fields are
    // judged separately.
    const struct {
        const char* Name;
        const char* Phone;
        const char* Email;
        bool NameOk, PhoneOk, EmailOk;
    } cases[] = {
        {"Nadia", "123456789", "a@b.c", true, true, true},
        {"Nadi", "123456789", "a@b.c", false, true, true},
        {"Nadia", "12345678", "a@b.c", true, false, true},
        {"Nadia", "123456789", "a@bc", true, true, false},
        {"Nadia", "123456789", "abcdefgh", true, true, false},
        // Letters count, not bytes.
        {"نادية", "123456789", "a@b.c", true, true, true},
        {"نادي", "123456789", "a@b.c", false, true, true},
    };
    // The four-letter Arabic name takes eight bytes in UTF-8 and would pass if bytes were counted.
    for (const auto& each : cases) {
        const auto check = TournamentLobby::CheckForm(each.Name, each.Phone, each.Email);
        EXPECT_EQ(check.Name, each.NameOk) << each.Name;
        EXPECT_EQ(check.Phone, each.PhoneOk) << each.Phone;
        EXPECT_EQ(check.Email, each.EmailOk) << each.Email;
        EXPECT_EQ(check.Passes(), each.NameOk && each.PhoneOk && each.EmailOk);
    }
}

TEST(TournamentLobby, RulesThatALanguageLacksAreShownInEnglish) {
    TournamentMetadata data;
    data.RulesEn = {"Win", "Play fair", "Have fun"};
    // Both translations are shorter than the English list of three. Hindi has only the first rule,
    // so its second and third are filled from the English.
    data.RulesAr = {"", "العب بنزاهة"};
    data.RulesHi = {"जीतें"};
    const auto rules = TournamentLobby::RuleTexts(data);
    ASSERT_EQ(rules.size(), 3u);
    // The result has one entry for each rule, and within it the texts stand in the order English,
    // Arabic, Hindi.
    EXPECT_THAT(rules[0], testing::ElementsAre("Win", "Win", "जीतें"));
    EXPECT_NE(rules[1][1], "Play fair");
    EXPECT_EQ(rules[1][2], "Play fair");
    EXPECT_THAT(rules[2], testing::ElementsAre("Have fun", "Have fun", "Have fun"));
    // The English list alone decides how many rules there are: ten in Arabic still give three.
    data.RulesAr.resize(10, "زيادة");
    EXPECT_EQ(TournamentLobby::RuleTexts(data).size(), 3u);
}

TEST(TournamentLobby, OnlyWebLinksAreOpened) {
    // The scheme is compared without regard to case.
    for (const char* link : {"https://example.org/cup", "HTTP://example.org"}) {
        EXPECT_TRUE(TournamentLobby::IsWebLink(link)) << link;
    }
    // A scheme that merely begins with http does not count, and neither does a bare host name,
    // since nothing is added to a link that lacks its scheme.
    for (const char* link : {"", "file:///etc/passwd", "mailto:a@b.c", "javascript:alert(1)", "httpx://a",
                             "; rm -rf /", "example.org"}) {
        EXPECT_FALSE(TournamentLobby::IsWebLink(link)) << link;
    }
}

}  // namespace
}  // namespace Pelvar
