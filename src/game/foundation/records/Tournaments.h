#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/records/JDateTime.h"
#include "game/foundation/records/PVL_Tier.h"

// The records of a tournament, as the server's functions answer them and its database node holds them.
namespace Pelvar {

/// Dates and counters of one tournament.
struct LobbyStats {
    /// Ended before its end date: it counts as over.
    bool ClosedEarly = false;
    /// Registration is open only before it.
    JDateTime StartDate;
    JDateTime EndDate;
    int RegisteredPlayerCount = 0;
    /// 0 or less: no limit.
    int MaximumPlayerCount = 0;
    int WonPlayersCount = 0;

    JSON_FIELDS(ClosedEarly, StartDate, EndDate, RegisteredPlayerCount, MaximumPlayerCount, WonPlayersCount)
};

/// One prize: "VIP" (days), "Coins", or an item id whose part before the first "_" names its kind.
struct PrizeItem {
    std::string Id;
    /// Days of VIP, coins, or the item's days (-1: for good).
    int Amount = 0;

    JSON_FIELDS(Id, Amount)
};

struct RewardTier {
    int NumberOfPlayers = 0;
    int MinimumTargetScore = 0;
    std::vector<PrizeItem> Prizes;

    JSON_FIELDS(NumberOfPlayers, MinimumTargetScore, Prizes)
};

/// The settings of one tournament.
struct Metadata {
    enum class Scoring { Games, Points };
    /// With `Tiers` a player has `MaxNumberOfGames` matches; with `Games` the lobby shows the first target.
    enum class Rewarding { Games, Tiers };

    struct SocialUrls {
        std::string Facebook;
        std::string Twitter;
        std::string Instagram;
        std::string Snapchat;

        JSON_FIELDS(Facebook, Twitter, Instagram, Snapchat)
    };

    /// Hex colours; one that does not parse leaves its target as it is.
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

    /// The table whose looks and values the matches use.
    PVL_Tier Tier;
    /// Every seat plays with these, whatever it has chosen.
    std::string StrikerId;
    std::string PucksId;
    bool HasReward = false;
    bool IsProvidedBy = false;
    std::vector<std::string> RulesEn;
    /// One for each English line, at the same index.
    std::vector<std::string> RulesAr;
    SocialUrls Social;
    /// Coins paid at registration; 0 or less: free.
    int EntryFee = 0;
    Scoring ScoreType = Scoring::Games;
    Rewarding RewardType = Rewarding::Games;
    /// Registration asks for a name, a phone and an e-mail.
    bool RequireUserData = false;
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

    JSON_FIELDS(Tier, StrikerId, PucksId, HasReward, IsProvidedBy, RulesEn, RulesAr, Social, EntryFee,
                ScoreType, RewardType, RequireUserData, MaxNumberOfGames, RewardTiers, Colors, IsVIPOnly,
                IsVoiceActivated, SetWinners)
};

/// The pictures of a tournament, which only the game downloads.
struct TournamentPictures;

struct TournamentInfo {
    std::string TournamentId;
    Pelvar::LobbyStats LobbyStats;
    Metadata Data;
    /// Not in the record; empty until the game has asked for them.
    std::shared_ptr<TournamentPictures> Pictures;

    TimeSpan TimeLeftToStart(JDateTime now = JDateTime::Now()) const { return LobbyStats.StartDate - now; }
    TimeSpan TimeLeftToEnd(JDateTime now = JDateTime::Now()) const { return LobbyStats.EndDate - now; }
    /// Not started yet.
    bool IsTimerActive(JDateTime now = JDateTime::Now()) const {
        return TimeLeftToStart(now).Milliseconds > 0;
    }
    bool IsTournamentOver(JDateTime now = JDateTime::Now()) const {
        return TimeLeftToEnd(now).Milliseconds <= 0 || LobbyStats.ClosedEarly;
    }
    bool IsTournamentLimited() const { return LobbyStats.MaximumPlayerCount > 0; }
    bool CanRegister(JDateTime now = JDateTime::Now()) const {
        return IsTimerActive(now) && !IsTournamentOver(now) &&
               (!IsTournamentLimited() || LobbyStats.RegisteredPlayerCount < LobbyStats.MaximumPlayerCount);
    }

    JSON_FIELDS(TournamentId, LobbyStats, Data)
};

struct TournamentsInfo {
    std::vector<TournamentInfo> Tournaments;

    JSON_FIELDS(Tournaments)
};

/// The signed-in player's standing in one tournament.
struct TournamentPlayerStats {
    int MatchesEntered = 0;
    int Score = 0;
    bool ClaimedPrize = false;

    JSON_FIELDS(MatchesEntered, Score, ClaimedPrize)
};

}  // namespace Pelvar
