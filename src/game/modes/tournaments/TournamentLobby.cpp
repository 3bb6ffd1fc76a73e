/*
 * Turns a tournament record, the player's own numbers and the time into plain values for the lobby
 * to draw, without touching a widget. Decide tests its cases in order of precedence: over,
 * registered, open for registration, closed. The other functions are independent of it and keep no
 * state: they count entrants, check the form, line up the rules by language and test links.
 */
#include "game/modes/tournaments/TournamentLobby.h"

#include <fmt/format.h>

#include "base/Utf8.h"
#include "engine/text/Shaper.h"

namespace Pelvar::TournamentLobby {
namespace {

constexpr std::size_t ShortestName = 5;
constexpr std::size_t ShortestPhone = 9;
constexpr std::size_t ShortestEmail = 5;

// Counts code points, not bytes: three Arabic letters take six bytes in UTF-8 but count as 3, so
// they fall short of a minimum of 5.
std::size_t Length(std::string_view text) {
    return base::ToCodePoints(text).size();
}

bool HasPrefix(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t at = 0; at < prefix.size(); ++at) {
        const char letter =
            text[at] >= 'A' && text[at] <= 'Z' ? static_cast<char>(text[at] - 'A' + 'a') : text[at];
        if (letter != prefix[at]) return false;
    }
    return true;
}

}  // namespace

View Decide(const TournamentInfo& tournament, const std::optional<TournamentPlayerStats>& stats, bool isReady,
            JDateTime now) {
    const TournamentMetadata& data = tournament.Data;
    View view;
    if (tournament.IsTournamentOver(now)) {
        view.Phase = Phase::Over;
        view.MatchTab = false;
        view.Count = false;
        if (stats) {
            view.ScoreBlock = true;
            view.MatchesLine = data.RewardType == TournamentMetadata::Rewarding::Tiers;
            // A player who entered 12 matches where 10 are allowed has 0 left, not -2.
            view.MatchesLeft = std::max(0, data.MaxNumberOfGames - stats->MatchesEntered);
        }
        return view;
    }
    // Having stats is what counts as registered, so this comes before CanRegister: a registered
    // player is not offered the form again.
    if (stats) {
        view.Phase = Phase::Registered;
        view.ScoreBlock = true;
        view.Countdown = true;
        view.MatchesLine = data.RewardType == TournamentMetadata::Rewarding::Tiers;
        view.MatchesLeft = std::max(0, data.MaxNumberOfGames - stats->MatchesEntered);
        if (data.RewardType == TournamentMetadata::Rewarding::Games && !data.RewardTiers.empty() &&
            data.RewardTiers.front().MinimumTargetScore > 0) {
            view.TargetLine = true;
            view.TargetScore = data.RewardTiers.front().MinimumTargetScore;
        }
        // Only tiered tournaments run out of matches; with other rewards the count does not hold
        // back the ready button.
        const bool usedUp = data.RewardType == TournamentMetadata::Rewarding::Tiers &&
                            stats->MatchesEntered >= data.MaxNumberOfGames;
        if (usedUp || tournament.IsTimerActive(now)) {
            // Neither the button nor the line.
        } else if (isReady) {
            view.StatusKey = "Tournament-Preparing";
        } else {
            view.ReadyButton = true;
        }
        return view;
    }
    if (tournament.CanRegister(now)) {
        view.Phase = Phase::RegistrationOpen;
        view.Form = data.RequireUserData;
        view.RegisterBlock = true;
        view.Features = data.EntryFee > 0 || data.IsVIPOnly || data.IsVoiceActivated;
        view.VipBadge = data.IsVIPOnly;
        view.VoiceBadge = data.IsVoiceActivated;
        view.Fee = data.EntryFee > 0;
        view.Prizes = data.HasReward;
        view.Countdown = true;
        return view;
    }
    view.Phase = Phase::RegistrationClosed;
    view.StatusKey = "Tournament-Registration-Closed";
    return view;
}

std::string RegisteredCount(const LobbyStats& stats) {
    // A maximum of 0 or less counts as no limit.
    if (stats.MaximumPlayerCount > 0)
        return fmt::format("{}/{}", stats.RegisteredPlayerCount, stats.MaximumPlayerCount);
    return std::to_string(stats.RegisteredPlayerCount);
}

FormCheck CheckForm(std::string_view name, std::string_view phone, std::string_view email) {
    // The name passes from 5 characters and the phone from 9, while the email needs both 5
    // characters and an @.
    return {.Name = Length(name) >= ShortestName,
            .Phone = Length(phone) >= ShortestPhone,
            .Email = Length(email) >= ShortestEmail && email.find('@') != std::string_view::npos};
}

std::vector<std::vector<std::string>> RuleTexts(const TournamentMetadata& data) {
    std::vector<std::vector<std::string>> rules;
    // English sets the number of rules: with three English lines a fourth Arabic one is dropped,
    // and a missing or empty one falls back to English.
    for (std::size_t line = 0; line < data.RulesEn.size(); ++line) {
        const std::string& english = data.RulesEn[line];
        const auto inOther = [&](const std::vector<std::string>& lines) -> const std::string* {
            return line < lines.size() && !lines[line].empty() ? &lines[line] : nullptr;
        };
        const std::string* arabic = inOther(data.RulesAr);
        const std::string* hindi = inOther(data.RulesHi);
        rules.push_back(
            {english, arabic ? engine::Shaper::Shape(*arabic) : english, hindi ? *hindi : english});
    }
    return rules;
}

bool IsWebLink(std::string_view link) {
    return HasPrefix(link, "https://") || HasPrefix(link, "http://");
}

}  // namespace Pelvar::TournamentLobby
