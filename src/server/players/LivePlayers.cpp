#include "server/players/LivePlayers.h"

namespace server::LivePlayers {

void Refresh(Store& store, const Player& player) {
    if (!store.Tree.Read<bool>(player.Paths.OnlineStatus() / "IsOnline")) return Remove(store, player.Id);
    store.Tree.Set(Root / player.Id, *base::JsonValue()
                                          .Set("AvatarUrl", player.Profile().AvatarUrl)
                                          .Set("VIPUntil", player.Stats.VIPUntil.value));
}

void Remove(Store& store, const std::string& userId) {
    store.Tree.Remove(Root / userId);
}

}  // namespace server::LivePlayers
