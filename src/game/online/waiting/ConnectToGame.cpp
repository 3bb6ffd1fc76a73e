/*
 * Rebuilds the cards from nothing whenever a player joins, one for each player counted in the
 * current room, captioned by position from zero.
 */
#include "game/online/waiting/ConnectToGame.h"

#include <fmt/format.h>

#include "engine/gui/Widgets.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {

REGISTER_COMPONENT(ConnectToGame);

void ConnectToGame::Configure(const Attributes& attributes) {
    PlayerCard = attributes.Text("card");
}

void ConnectToGame::OnPlayerJoined() {
    const hosted::Room* room = hosted::RoomClient::Instance().CurrentRoom();
    if (!room) return;
    // The exchange empties the member first, so the loop below refills a clean list and no card is
    // destroyed twice.
    for (const auto& card : std::exchange(Players, {})) card->Destroy();
    for (int position = 0; position < room->PlayerCount(); ++position) {
        Node& card = Layout::Instantiate(PlayerCard, GetNode());
        if (auto* caption = card.GetInChildren<Label>()) caption->SetText(fmt::format("Player {}", position));
        Players.emplace_back(card);
    }
}

}  // namespace Pelvar
