#pragma once

#include <optional>
#include <string>

#include "server/functions/Call.h"

namespace server {

/// The caller's latest tournament match, kept where no client reads it. The room identifies the match,
/// so that a repeated entry into it counts once.
struct TournamentMatch {
    enum class Outcome { Open, Won, Lost };

    std::string TournamentId;
    std::string RoomId;
    JDateTime Since;
    Outcome Result = Outcome::Open;

    static std::optional<TournamentMatch> Load(Call& call) { return LoadOf(call.Store, call.UserId); }
    static std::optional<TournamentMatch> LoadOf(Store& store, const std::string& userId);
    void Save(Call& call) const;
    /// A player who quits reports a plain loss, which closes his tournament match too.
    static void CloseAsLossIfOpen(Call& call);

    JSON_FIELDS(TournamentId, RoomId, Since, Result)
};

}  // namespace server
