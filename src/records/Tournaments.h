#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "records/JDateTime.h"
#include "records/PVL_Tier.h"

// The records of a tournament, as the server keeps them under "Tournament_V2/<id>/" and answers them.
namespace Pelvar {

/// One prize: "Coins", days of "VIP", or days of an item (-1 for good).
struct PrizeItem {
    std::string Id;
    int Amount = 0;

    JSON_FIELDS(Id, Amount)
};

/// One prize tier. The tiers of a tournament are listed best first.
struct RewardTier {
    /// How many players at most win this tier, the best placed first; 0 or less for any number.
    int NumberOfPlayers = 0;
    int MinimumTargetScore = 0;
    std::vector<PrizeItem> Prizes;

    JSON_FIELDS(NumberOfPlayers, MinimumTargetScore, Prizes)
};

/// A registered player's standing in one tournament.
struct TournamentPlayerStats {
    int MatchesEntered = 0;
    int Score = 0;
    bool ClaimedPrize = false;

    JSON_FIELDS(MatchesEntered, Score, ClaimedPrize)
};

struct LobbyStats {
    bool ClosedEarly = false;
    /// Registration is open until then, and play from then.
    JDateTime StartDate;
    JDateTime EndDate;
    int RegisteredPlayerCount = 0;
    /// 0 or less for no limit.
    int MaximumPlayerCount = 0;
    /// Players who have won at least one match of the tournament.
    int WonPlayersCount = 0;

    bool IsOver(JDateTime now) const { return ClosedEarly || EndDate <= now; }
    bool HasStarted(JDateTime now) const { return StartDate <= now; }
    bool IsFull() const { return MaximumPlayerCount > 0 && RegisteredPlayerCount >= MaximumPlayerCount; }
    bool CanRegister(JDateTime now) const { return !HasStarted(now) && !IsOver(now) && !IsFull(); }

    JSON_FIELDS(ClosedEarly, StartDate, EndDate, RegisteredPlayerCount, MaximumPlayerCount, WonPlayersCount)
};

/// A tournament's settings.
struct TournamentMetadata {
    enum class Scoring { Games, Points };
    enum class Rewarding { Games, Tiers };

    struct SocialUrls {
        std::string Facebook;
        std::string Twitter;
        std::string Instagram;
        std::string Snapchat;

        JSON_FIELDS(Facebook, Twitter, Instagram, Snapchat)
    };

    /// Hex colours, each with an optional "#".
    struct TournamentColors {
        std::string MainFirst;
        std::string MainSecond;
        std::string BackgroundBaseColor;
        std::string BackgroundTop;
        std::string BackgroundBottom;
        std::string FormBackground;
        std::string RegisterButtonBorder;
        std::string RegisterButtonBackground;
        std::string ReadyButtonBorder;
        std::string ReadyButtonBackground;
        std::string ClaimButtonBorder;
        std::string ClaimButtonBackground;
        std::string LeaderboardFirst;
        std::string LeaderboardSecondAndThird;
        std::string LeaderboardLocal;
        std::string LeaderboardGeneric;
        std::string LeaderboardBackground;
        std::string OuterButtonBackground1;
        std::string OuterButtonBackground2;
        std::string OuterButtonJoinColor;
        std::string RulesColor1;
        std::string RulesColor2;
        std::string TabsBackground1;
        std::string TabsBackground2;
        std::string TabIconColor1;
        std::string TabIconColor2;
        std::string TabIconColor3;

        JSON_FIELDS(MainFirst, MainSecond, BackgroundBaseColor, BackgroundTop, BackgroundBottom,
                    FormBackground, RegisterButtonBorder, RegisterButtonBackground, ReadyButtonBorder,
                    ReadyButtonBackground, ClaimButtonBorder, ClaimButtonBackground, LeaderboardFirst,
                    LeaderboardSecondAndThird, LeaderboardLocal, LeaderboardGeneric, LeaderboardBackground,
                    OuterButtonBackground1, OuterButtonBackground2, OuterButtonJoinColor, RulesColor1,
                    RulesColor2, TabsBackground1, TabsBackground2, TabIconColor1, TabIconColor2,
                    TabIconColor3)
    };

    /// The table whose board and theme the matches use. They are played for no stake.
    PVL_Tier Tier;
    std::string StrikerId;
    std::string PucksId;
    bool HasReward = false;
    bool IsProvidedBy = false;
    /// One line for each rule, in English, Arabic and Hindi, the same rule at the same place.
    std::vector<std::string> RulesEn;
    std::vector<std::string> RulesAr;
    std::vector<std::string> RulesHi;
    SocialUrls Social;
    /// Coins paid at registration; 0 or less for none.
    int EntryFee = 0;
    Scoring ScoreType = Scoring::Games;
    Rewarding RewardType = Rewarding::Games;
    bool RequireUserData = false;
    /// The matches that a player may enter, with `Rewarding::Tiers`; 0 or less for any number.
    int MaxNumberOfGames = 0;
    std::vector<RewardTier> RewardTiers;
    TournamentColors Colors;
    bool IsVIPOnly = false;
    bool IsVoiceActivated = false;
    bool SetWinners = false;

    /// The class of the aim line's length in the tournament's matches, from 0 to 3, by the entry fee.
    static int AimScaleClass(int entryFee) {
        if (entryFee < 500'000) return 0;
        if (entryFee < 2'000'000) return 1;
        if (entryFee < 5'000'000) return 2;
        return 3;
    }
    /// Whether a player who has entered that many matches may enter another.
    bool AllowsAnotherMatch(int matchesEntered) const {
        return RewardType != Rewarding::Tiers || MaxNumberOfGames <= 0 || matchesEntered < MaxNumberOfGames;
    }
    /// What a match adds to the player's score. A draw is reported as won by both players.
    int PointsFor(bool won, int myScore, int otherScore) const;
    /// The tier that the player at that place of the standings (0 the first) wins, given the scores of
    /// all those placed before him, best first. A tier goes to the best placed who reach its target, up to
    /// its number of players; a player who misses a full tier may still win a lower one.
    std::optional<std::size_t> TierAt(const std::vector<int>& scoresBefore, int score) const;

    JSON_FIELDS(Tier, StrikerId, PucksId, HasReward, IsProvidedBy, RulesEn, RulesAr, RulesHi, Social,
                EntryFee, ScoreType, RewardType, RequireUserData, MaxNumberOfGames, RewardTiers, Colors,
                IsVIPOnly, IsVoiceActivated, SetWinners)
};

/// The pictures of a tournament, which only the game downloads.
struct TournamentPictures;

/// One tournament, as `GetActiveTournamentList` answers it.
struct TournamentInfo {
    std::string TournamentId;
    Pelvar::LobbyStats LobbyStats;
    TournamentMetadata Data;
    /// Not in the record; empty until the game has asked for them.
    std::shared_ptr<TournamentPictures> Pictures;

    TimeSpan TimeLeftToStart(JDateTime now = JDateTime::Now()) const { return LobbyStats.StartDate - now; }
    TimeSpan TimeLeftToEnd(JDateTime now = JDateTime::Now()) const { return LobbyStats.EndDate - now; }
    /// Not started yet.
    bool IsTimerActive(JDateTime now = JDateTime::Now()) const { return !LobbyStats.HasStarted(now); }
    bool IsTournamentOver(JDateTime now = JDateTime::Now()) const { return LobbyStats.IsOver(now); }
    bool IsTournamentLimited() const { return LobbyStats.MaximumPlayerCount > 0; }
    bool CanRegister(JDateTime now = JDateTime::Now()) const { return LobbyStats.CanRegister(now); }
    /// The id as players read it: "Winter_Cup" is the Winter Cup.
    std::string Name() const {
        std::string name = TournamentId;
        std::ranges::replace(name, '_', ' ');
        return name;
    }

    JSON_FIELDS(TournamentId, LobbyStats, Data)
};

struct TournamentsInfo {
    std::vector<TournamentInfo> Tournaments;

    JSON_FIELDS(Tournaments)
};

/// One tournament of the remote configuration's "Tournament_V2".
struct RC_Tournament {
    std::string ID;
    JDateTime ShowDate;
    JDateTime HideDate;

    bool IsActive(JDateTime now) const { return ShowDate <= now && now <= HideDate; }

    JSON_FIELDS(ID, ShowDate, HideDate)
};

struct RC_Tournaments {
    std::vector<RC_Tournament> ActiveTournaments;

    void FilterActiveTournaments(JDateTime now = JDateTime::Now()) {
        std::erase_if(ActiveTournaments, [now](const auto& entry) { return !entry.IsActive(now); });
    }

    JSON_FIELDS(ActiveTournaments)
};

}  // namespace Pelvar
