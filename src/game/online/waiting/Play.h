#pragma once

#include "engine/gui/Element.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The actions of a plain menu that starts a match.
class Play final : public Component {
public:
    void PlayGame() const;
    static void PlayLocal();
    static void PlayCpu();

private:
    Element<Node> MatchFinderMenu{this, "MatchFinderMenu"};
};

}  // namespace Pelvar
