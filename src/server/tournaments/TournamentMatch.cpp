#include "server/tournaments/TournamentMatch.h"

namespace server {
namespace {

Path PathOf(const std::string& userId) {
    return Path("TournamentMatches") / userId;
}

}  // namespace

std::optional<TournamentMatch> TournamentMatch::Load(Call& call) {
    if (!call.Store.Tree.Exists(PathOf(call.UserId))) return std::nullopt;
    return call.Store.Tree.Read<TournamentMatch>(PathOf(call.UserId));
}

void TournamentMatch::Save(Call& call) const {
    call.Store.Tree.Write(PathOf(call.UserId), *this);
}

void TournamentMatch::CloseAsLossIfOpen(Call& call) {
    auto match = Load(call);
    if (!match || match->Result != Outcome::Open) return;
    match->Result = Outcome::Lost;
    match->Save(call);
}

}  // namespace server
