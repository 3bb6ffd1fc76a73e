// The tournament functions against scripted answers.
#include "ScriptedFunctionsTest.h"
#include "game/backend/functions/PelvarCloudMethods.h"

namespace Pelvar {
namespace {

using Cloud = PelvarCloudMethods;

using TournamentFunctionsTest = ScriptedFunctionsTest;

// A 200 with a readable body reaches the success callback. The codes 210, 212, 214 and 216 reach
// the failure callback unchanged, while a 500 or a body that cannot be read arrives as -1. An
// empty 200 fails a registration or a claim, but for the reward tier it means no prizes.
TEST_F(TournamentFunctionsTest, EachAnswerBecomesOneOutcome) {
    SignInAsGuest();
    std::string outcome;
    // All callbacks write to the same string, which is cleared before each call, so a callback
    // that never ran shows as an empty outcome.
    const auto failed = [&](int code) { outcome = fmt::format("failed {}", code); };
    // A field missing from the answer reads as zero: a body with only a Score of 9 gives "score 9
    // matches 0".
    const auto standing = [&](const TournamentPlayerStats& stats) {
        outcome = fmt::format("score {} matches {}", stats.Score, stats.MatchesEntered);
    };
    const auto prizes = [&](const RewardTier& tier) {
        outcome = fmt::format("{} prizes", tier.Prizes.size());
    };
    const auto listed = [&](const TournamentsInfo& info) {
        outcome = fmt::format("{} listed", info.Tournaments.size());
    };
    const auto signUp = [&] { Cloud::TournamentRegister("", "", "", "cup", standing, failed); };
    const auto exit = [&] { Cloud::TournamentExitGame(true, "o", 7, 3, "cup", standing, failed); };
    const auto claim = [&] { Cloud::TournamentClaimRewards("cup", prizes, failed); };
    const auto tier = [&] { Cloud::TournamentGetPlayerRewardTier("cup", prizes, failed); };
    const auto list = [&] { Cloud::GetActiveTournamentList(R"(["cup"])", listed, failed); };
    const AnsweredCall cases[] = {
        {signUp, 200, R"({"Score":4,"MatchesEntered":1})", "score 4 matches 1"},
        {signUp, 210, "", "failed 210"},
        {signUp, 214, "", "failed 214"},
        {signUp, 500, "", "failed -1"},
        // A standing that did not come is not a registration.
        {signUp, 200, "", "failed -1"},
        {exit, 200, R"({"Score":9})", "score 9 matches 0"},
        {claim, 200, R"({"Prizes":[{"Id":"Coins","Amount":5}]})", "1 prizes"},
        {claim, 212, "", "failed 212"},
        // Nothing to show was granted.
        {claim, 200, "", "failed -1"},
        {tier, 200, "", "0 prizes"},
        {tier, 216, "", "failed 216"},
        {list, 200, R"({"Tournaments":[{"TournamentId":"cup"}]})", "1 listed"},
        {list, 200, "<html>", "failed -1"},
        {list, 500, "", "failed -1"},
    };
    // The callbacks hold references to locals of this test; each call is settled before the next,
    // so they run while those still exist.
    ExpectOutcomes(outcome, cases);
}

TEST_F(TournamentFunctionsTest, FieldsCarryTheMatchAndTheListGoesWithoutAToken) {
    SignInAsGuest();
    // Nothing is scripted, so each post gets an empty 200, and the callbacks may be empty because
    // only the request counts. The token T is the one the server hands out at sign-in.
    const PostedCall cases[] = {
        {[] { Cloud::TournamentExitGame(true, "o", 7, 3, "cup", {}, {}); },
         "TournamentExitGame/ token=T&status=1&opponentId=o&myScore=7&otherScore=3&tournamentId=cup"},
        {[] { Cloud::TournamentRegister("", "", "", "cup", {}, {}); },
         "TournamentRegister/ token=T&tournamentId=cup&name=&email=&phone="},
        {[] { Cloud::GetActiveTournamentList(Cloud::TournamentIdList({"a", "b"}), {}, {}); },
         "GetActiveTournamentList/ activeTournaments=%5B%22a%22%2C%20%22b%22%5D"},
    };
    ExpectPosts(cases);
    // Ids are joined with a comma and a space; that space is the %20 after %2C in the posted form
    // above.
    EXPECT_EQ(Cloud::TournamentIdList({"a"}), R"(["a"])");
    EXPECT_EQ(Cloud::TournamentIdList({"a", "b", "c"}), R"(["a", "b", "c"])");
}

}  // namespace
}  // namespace Pelvar
