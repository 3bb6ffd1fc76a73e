/*
 * Keeps the list of online players in step with each player's own presence: `Refresh` replaces the
 * entry or removes it, so callers need not know whether the player is listed or has just left.
 */
#include "server/players/LivePlayers.h"

#include "protocol/tree/Player.h"

namespace server::LivePlayers {

namespace db = protocol::tree;

void Refresh(Store& store, const Player& player) {
    if (!store.Tree.Read<bool>(player.Paths.OnlineStatus() / db::player::IsOnline))
        return Remove(store, player.Id);
    store.Tree.Set(Root / player.Id, *base::JsonValue()
                                          .Set(db::player::AvatarUrl, player.Profile().AvatarUrl)
                                          .Set(db::player::VIPUntil, player.Stats.VIPUntil.value));
}

void Remove(Store& store, const std::string& userId) {
    store.Tree.Remove(Root / userId);
}

}  // namespace server::LivePlayers
