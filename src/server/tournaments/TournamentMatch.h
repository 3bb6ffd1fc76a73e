#pragma once

#include <optional>
#include <string>

#include "server/functions/Call.h"

namespace server {

/// The caller's latest tournament match, kept where no client reads it. The room identifies the match,
/// so that a repeated entry into it counts once.
struct TournamentMatch {
    /// `Disputed`: both players reported a win that the other's report denies, and neither counts.
    enum class Outcome { Open, Won, Lost, Disputed };

    std::string TournamentId;
    std::string RoomId;
    JDateTime Since;
    Outcome Result = Outcome::Open;
    /// As the player reported them.
    int MyScore = 0;
    int OtherScore = 0;
    /// What his report added to his score, and whether it made him one of those who have won.
    int Points = 0;
    bool CountedAsWinner = false;

    static std::optional<TournamentMatch> Load(Call& call) { return LoadOf(call.Store, call.UserId); }
    static std::optional<TournamentMatch> LoadOf(Store& store, const std::string& userId);
    void Save(Call& call) const { SaveOf(call.Store, call.UserId); }
    void SaveOf(Store& store, const std::string& userId) const;
    /// A player who quits reports a plain loss, which closes his tournament match too.
    static void CloseAsLossIfOpen(Call& call);

    JSON_FIELDS(TournamentId, RoomId, Since, Result, MyScore, OtherScore, Points, CountedAsWinner)
};

}  // namespace server
