/*
 * Sends the tournament requests, from registration through entering and finishing games to
 * claiming the prize, and turns the replies into records for the caller's callbacks. They go out
 * as CloudCall records, except for the list of active tournaments, which builds its own post and
 * so does its own status check, parsing and logging. Callers pass the tournament ids with each
 * call, as no current tournament is remembered here. Entering, finishing and claiming hold their
 * key until answered, so that a repeat can be matched with the first try.
 */
#include <fmt/format.h>

#include "base/Json.h"
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/http/HttpRequests.h"
#include "game/services/manager/Later.h"
#include "protocol/functions/Tournaments.h"

namespace Pelvar {

namespace {

namespace fn = protocol::functions;

// Writes the parsed record back as JSON, so the log shows what was understood of the reply rather
// than its raw body.
std::string Logged(const auto& record) {
    return base::ToJson(record);
}

}  // namespace

// Builds a JSON array as text: the ids a and b give ["a", "b"], and an empty vector gives [].
std::string PelvarCloudMethods::TournamentIdList(const std::vector<std::string>& ids) {
    std::string list = "[";
    for (const auto& id : ids) {
        // At the first id the list holds only the bracket, so its size is 1 and no comma is added.
        // Even an empty id adds two quotes, so the test holds for the one after it.
        if (list.size() > 1) list += ", ";
        // ToJson quotes and escapes the id, so a quote inside it can't end the text early.
        list += base::ToJson(id);
    }
    return list + "]";
}

void PelvarCloudMethods::TournamentRegister(const std::string& name, const std::string& email,
                                            const std::string& phone, const std::string& tournamentId,
                                            TournamentPlayerStatsResult onComplete,
                                            IntegerCallback onFailed) {
    namespace form = fn::TournamentRegister;
    CloudCall{.Name = form::Name,
              .Fields = {{fn::TournamentId, tournamentId},
                         {form::PlayerName, name},
                         {form::Email, email},
                         {form::Phone, phone}},
              .Keyed = CloudCall::Key::EachCall,
              .SuccessLine = "successfully registered in the tournament",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::TournamentEnterGame(const std::string& tournamentId,
                                             TournamentPlayerStatsResult onComplete,
                                             IntegerCallback onFailed) {
    // If the answer is lost, entering again carries the same key, so it can pass for a retry
    // instead of a second entry.
    CloudCall{.Name = fn::TournamentEnterGame::Name,
              .Fields = {{fn::TournamentId, tournamentId}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .SuccessLine = "successfully entered tournament game",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::TournamentExitGame(bool won, const std::string& opponentId, int myScore,
                                            int otherScore, const std::string& tournamentId,
                                            TournamentPlayerStatsResult onComplete,
                                            IntegerCallback onFailed) {
    namespace form = fn::TournamentExitGame;
    // Form values are text, so the flag becomes "1" or "0" and the scores decimal numbers. A game
    // lost by 3 to 5 sends "0", "3" and "5", the player's own score before the opponent's.
    CloudCall{.Name = form::Name,
              .Fields = {{form::Status, won ? "1" : "0"},
                         {form::OpponentId, opponentId},
                         {form::MyScore, std::to_string(myScore)},
                         {form::OtherScore, std::to_string(otherScore)},
                         {fn::TournamentId, tournamentId}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor<TournamentPlayerStats>([onComplete](const TournamentPlayerStats& stats) {
            // Logged before the callback runs, so the stats are in the log whatever the caller
            // then does with them.
            DebugLogger.Log(
                "[PelvarCloudMethods]::TournamentExitGame successfully finished game. Current player stats=" +
                Logged(stats));
            Call(onComplete, stats);
        });
}

void PelvarCloudMethods::TournamentPlayerResetReady(const std::string& tournamentId,
                                                    TournamentPlayerStatsResult onComplete,
                                                    IntegerCallback onFailed) {
    CloudCall{.Name = fn::TournamentPlayerResetReady::Name,
              .Fields = {{fn::TournamentId, tournamentId}},
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor<TournamentPlayerStats>([onComplete](const TournamentPlayerStats& stats) {
            DebugLogger.Log(
                "[PelvarCloudMethods]::TournamentPlayerResetReady reset ready. Current player stats=" +
                Logged(stats));
            Call(onComplete, stats);
        });
}

void PelvarCloudMethods::GetActiveTournamentList(const std::string& tournamentIds,
                                                 TournamentsResult onComplete, IntegerCallback onFailed) {
    namespace form = fn::GetActiveTournamentList;
    // The slash belongs to the path, as in "EnterGame/". This request goes straight to
    // HttpPostRequest, so its failures must be logged and reported by the two handlers below.
    HttpPostRequest request(FunctionUrl(std::string(form::Name) + "/"));
    request.AddParameter(form::ActiveTournaments, tournamentIds);
    request
        .Then([onComplete, onFailed](const std::string& body, int code) {
            // Then runs for any status below 400, so 200 has to be tested here: a 204 counts as a
            // failure although the request itself went through.
            const auto tournaments = code == 200 ? base::FromJson<TournamentsInfo>(body) : std::nullopt;
            if (!tournaments) {
                DebugLogger.LogError(fmt::format(
                    "[PelvarCloudMethods]::GetActiveTournamentList Other Error. ResponseCode={}", code));
                // A 200 gets here only when its body couldn't be read. Passing 200 on would look
                // like success, so Failed takes its place; a 204 is passed on as 204.
                return CallLater(onFailed, code == 200 ? Failed : code);
            }
            DebugLogger.Log("[PelvarCloudMethods]::GetActiveTournamentList Current tournaments=" + body);
            CallLater(onComplete, *tournaments);
        })
        .Catch([onFailed](const std::string& error) {
            DebugLogger.LogError(
                fmt::format("[PelvarCloudMethods]::GetActiveTournamentList Error=: {}.", error));
            // Only the error text arrives here, without a status, so a 404 reaches the caller as
            // Failed and not as 404.
            CallLater(onFailed, Failed);
        })
        .Send();
}

void PelvarCloudMethods::TournamentClaimRewards(const std::string& tournamentId,
                                                TournamentPrizeResult onComplete, IntegerCallback onFailed) {
    // A claim whose answer was lost can be sent again under the same key, which lets the server
    // tell it from a second claim.
    CloudCall{.Name = fn::TournamentClaimRewards::Name,
              .Fields = {{fn::TournamentId, tournamentId}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .SuccessLine = "successfully claimed tournament prize",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::TournamentGetPlayerRewardTier(const std::string& tournamentId,
                                                       TournamentPrizeResult onComplete,
                                                       IntegerCallback onFailed) {
    // SendAndRead hands over the raw body, which is needed because an empty one is a valid answer
    // here and must become a default RewardTier instead of a parsing failure.
    CloudCall{.Name = fn::TournamentGetPlayerRewardTier::Name,
              .Fields = {{fn::TournamentId, tournamentId}},
              .ReplyLine = "reward tier = {0}",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendAndRead([onComplete](const std::string& body, int) -> Action {
            // An empty answer names the tier without its prizes.
            auto tier =
                body.empty() ? std::optional<RewardTier>(RewardTier{}) : base::FromJson<RewardTier>(body);
            // An empty Action stands for a body that couldn't be read. Otherwise the returned
            // action owns the tier, since the local one is gone once this handler returns.
            if (!tier) return {};
            return [onComplete, tier = std::move(*tier)] { Call(onComplete, tier); };
        });
}

}  // namespace Pelvar
