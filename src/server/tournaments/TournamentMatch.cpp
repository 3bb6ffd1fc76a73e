/*
 * Keeps one match record per user in the store's tree, at a path made from the user's id.
 */
#include "server/tournaments/TournamentMatch.h"

namespace server {
namespace {

Path PathOf(const std::string& userId) {
    return Path("TournamentMatches") / userId;
}

}  // namespace

std::optional<TournamentMatch> TournamentMatch::LoadOf(Store& store, const std::string& userId) {
    if (userId.empty() || !store.Tree.Exists(PathOf(userId))) return std::nullopt;
    return store.Tree.Read<TournamentMatch>(PathOf(userId));
}

void TournamentMatch::SaveOf(Store& store, const std::string& userId) const {
    store.Tree.Write(PathOf(userId), *this);
}

void TournamentMatch::CloseAsLossIfOpen(Call& call) {
    auto match = Load(call);
    // No match at all, or one already won, lost or disputed, is left as it is, so a second call
    // changes nothing.
    if (!match || match->Result != Outcome::Open) return;
    match->Result = Outcome::Lost;
    match->Save(call);
}

}  // namespace server
