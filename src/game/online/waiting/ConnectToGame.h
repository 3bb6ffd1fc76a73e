#pragma once

#include <string>
#include <vector>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A plain list of the players in the room.
class ConnectToGame final : public Component {
public:
    void OnPlayerJoined();
    void Configure(const Attributes& attributes) override;

private:
    /// The layout file of one card, which has a label.
    std::string PlayerCard;
    std::vector<Ref<Node>> Players;
};

}  // namespace Pelvar
