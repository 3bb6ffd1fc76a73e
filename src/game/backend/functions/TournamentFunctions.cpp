#include <fmt/format.h>

#include "base/Json.h"
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/http/HttpRequests.h"
#include "game/services/manager/Later.h"

namespace Pelvar {

namespace {

std::string Logged(const auto& record) {
    return base::ToJson(record);
}

}  // namespace

std::string PelvarCloudMethods::TournamentIdList(const std::vector<std::string>& ids) {
    std::string list = "[";
    for (const auto& id : ids) {
        if (list.size() > 1) list += ", ";
        list += base::ToJson(id);
    }
    return list + "]";
}

void PelvarCloudMethods::TournamentRegister(const std::string& name, const std::string& email,
                                            const std::string& phone, const std::string& tournamentId,
                                            TournamentPlayerStatsResult onComplete,
                                            IntegerCallback onFailed) {
    CloudCall{.Name = "TournamentRegister",
              .Fields = {{"tournamentId", tournamentId}, {"name", name}, {"email", email}, {"phone", phone}},
              .Keyed = CloudCall::Key::EachCall,
              .SuccessLine = "successfully registered in the tournament",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::TournamentEnterGame(const std::string& tournamentId,
                                             TournamentPlayerStatsResult onComplete,
                                             IntegerCallback onFailed) {
    CloudCall{.Name = "TournamentEnterGame",
              .Fields = {{"tournamentId", tournamentId}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .SuccessLine = "successfully entered tournament game",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::TournamentExitGame(bool won, const std::string& opponentId, int myScore,
                                            int otherScore, const std::string& tournamentId,
                                            TournamentPlayerStatsResult onComplete,
                                            IntegerCallback onFailed) {
    CloudCall{.Name = "TournamentExitGame",
              .Fields = {{"status", won ? "1" : "0"},
                         {"opponentId", opponentId},
                         {"myScore", std::to_string(myScore)},
                         {"otherScore", std::to_string(otherScore)},
                         {"tournamentId", tournamentId}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor<TournamentPlayerStats>([onComplete](const TournamentPlayerStats& stats) {
            DebugLogger.Log(
                "[PelvarCloudMethods]::TournamentExitGame successfully finished game. Current player stats=" +
                Logged(stats));
            Call(onComplete, stats);
        });
}

void PelvarCloudMethods::TournamentPlayerResetReady(const std::string& tournamentId,
                                                    TournamentPlayerStatsResult onComplete,
                                                    IntegerCallback onFailed) {
    CloudCall{.Name = "TournamentPlayerResetReady",
              .Fields = {{"tournamentId", tournamentId}},
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::GetActiveTournamentList(const std::string& tournamentIds,
                                                 TournamentsResult onComplete, IntegerCallback onFailed) {
    HttpPostRequest request(FunctionUrl("GetActiveTournamentList/"));
    request.AddParameter("activeTournaments", tournamentIds);
    request
        .Then([onComplete, onFailed](const std::string& body, int code) {
            const auto tournaments = code == 200 ? base::FromJson<TournamentsInfo>(body) : std::nullopt;
            if (!tournaments) {
                DebugLogger.LogError(fmt::format(
                    "[PelvarCloudMethods]::GetActiveTournamentList Other Error. ResponseCode={}", code));
                return CallLater(onFailed, code == 200 ? Failed : code);
            }
            DebugLogger.Log("[PelvarCloudMethods]::GetActiveTournamentList Current tournaments=" + body);
            CallLater(onComplete, *tournaments);
        })
        .Catch([onFailed](const std::string& error) {
            DebugLogger.LogError(
                fmt::format("[PelvarCloudMethods]::GetActiveTournamentList Error=: {}.", error));
            CallLater(onFailed, Failed);
        })
        .Send();
}

void PelvarCloudMethods::TournamentClaimRewards(const std::string& tournamentId,
                                                TournamentPrizeResult onComplete, IntegerCallback onFailed) {
    CloudCall{.Name = "TournamentClaimRewards",
              .Fields = {{"tournamentId", tournamentId}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .SuccessLine = "successfully claimed tournament prize",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor(onComplete);
}

void PelvarCloudMethods::TournamentGetPlayerRewardTier(const std::string& tournamentId,
                                                       TournamentPrizeResult onComplete,
                                                       IntegerCallback onFailed) {
    CloudCall{.Name = "TournamentGetPlayerRewardTier",
              .Fields = {{"tournamentId", tournamentId}},
              .ReplyLine = "reward tier = {0}",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendAndRead([onComplete](const std::string& body, int) -> Action {
            // An empty answer names the tier without its prizes.
            auto tier =
                body.empty() ? std::optional<RewardTier>(RewardTier{}) : base::FromJson<RewardTier>(body);
            if (!tier) return {};
            return [onComplete, tier = std::move(*tier)] { Call(onComplete, tier); };
        });
}

}  // namespace Pelvar
