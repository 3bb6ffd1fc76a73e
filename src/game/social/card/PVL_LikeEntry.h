#pragma once

#include <functional>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"

namespace Pelvar {

/// One player in the list of those who liked a picture. A tap opens that player's card, for VIP players.
class PVL_LikeEntry : public PoolObjectBase {
public:
    /// Told true while the card or the VIP popup that a tap opened is up, and false once it has gone, or the
    /// card could not be fetched; the list's viewer stops its own advance meanwhile.
    std::function<void(bool covered)> SetObscured;

    void Set(const std::string& userId, const std::string& displayName);

    void Awake() override;
    void OnEnable() override;

private:
    void Open();

    Element<Button> Button{this, "."};
    Element<Label> Name{this, "./LikerName"};
    Element<Node> VIPBadge{this, "./LikerVIPBadge"};
    std::string _userId;
};

}  // namespace Pelvar
