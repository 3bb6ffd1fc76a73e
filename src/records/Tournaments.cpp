/*
 * Scores a match, and finds a player's prize tier by replaying the awards from first place down.
 */
#include "records/Tournaments.h"

namespace Pelvar {

int TournamentMetadata::PointsFor(bool won, int myScore, int otherScore) const {
    if (!won) return 0;
    if (ScoreType == Scoring::Games) return 1;
    constexpr int ForAWin = 3;
    constexpr int ForADraw = 1;
    return myScore == otherScore ? ForADraw : ForAWin;
}

std::optional<std::size_t> TournamentMetadata::TierAt(const std::vector<int>& scoresBefore, int score) const {
    std::vector<int> left;
    // -1 marks a tier without limit, so that 0 means only one that is used up.
    for (const RewardTier& tier : RewardTiers)
        left.push_back(tier.NumberOfPlayers > 0 ? tier.NumberOfPlayers : -1);
    const auto place = [&](int reached) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < RewardTiers.size(); ++i) {
            if (left[i] == 0 || reached < RewardTiers[i].MinimumTargetScore) continue;
            if (left[i] > 0) --left[i];
            return i;
        }
        return std::nullopt;
    };
    // Called only to use up places: with tiers for 1 and 2 players and every target met, two
    // earlier scores leave {0, 1}, and the third player gets index 1.
    for (const int before : scoresBefore) place(before);
    return place(score);
}

}  // namespace Pelvar
