#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/text/Language.h"
#include "records/Tournaments.h"

// What the lobby of a tournament shows, decided apart from the screen.
namespace Pelvar::TournamentLobby {

enum class Phase { Over, Registered, RegistrationOpen, RegistrationClosed };

/// Every block of the match tab, so that each refresh sets them all.
struct View {
    Phase Phase = Phase::RegistrationClosed;
    bool MatchTab = true;
    bool Count = true;
    bool ScoreBlock = false;
    bool MatchesLine = false;
    bool TargetLine = false;
    int MatchesLeft = 0;
    int TargetScore = 0;
    bool ReadyButton = false;
    /// The key of the status line; empty hides it.
    std::string StatusKey;
    bool Form = false;
    bool RegisterBlock = false;
    bool Features = false;
    bool VipBadge = false;
    bool VoiceBadge = false;
    bool Fee = false;
    bool Prizes = false;
    bool Countdown = false;
};

View Decide(const TournamentInfo& tournament, const std::optional<TournamentPlayerStats>& stats, bool isReady,
            JDateTime now = JDateTime::Now());

/// "37/100" for a limited tournament, "37" otherwise.
std::string RegisteredCount(const LobbyStats& stats);

/// Which fields of the registration form are wrong.
struct FormCheck {
    bool Name = true;
    bool Phone = true;
    bool Email = true;

    bool Passes() const { return Name && Phone && Email; }
};
FormCheck CheckForm(std::string_view name, std::string_view phone, std::string_view email);

/// The texts of each rule in English, Arabic and Hindi, as many as there are English lines. A line that
/// another language lacks is shown in English.
std::vector<std::vector<std::string>> RuleTexts(const TournamentMetadata& data);

/// Only web addresses of the operators are opened.
bool IsWebLink(std::string_view link);

}  // namespace Pelvar::TournamentLobby
