#pragma once

#include <memory>
#include <vector>

#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/Tournaments.h"

namespace Pelvar {

class PVL_TournamentButton;

/// The tournaments that run now, a button each. The list is asked for once, when the panel first starts.
class PVL_TournamentsPanel final : public PVL_LevelTwoPanel {
public:
    /// The server's last answer.
    std::vector<std::shared_ptr<TournamentInfo>> Tournaments;
    std::vector<Ref<PVL_TournamentButton>> TournamentButtons;

    void InitializeTournaments(const TournamentsInfo& tournaments);

    void Start() override;

private:
    Element<Node> Content{this, "TournamentButtons"};
    Element<Node> _empty{this, "NoTournaments"};
};

}  // namespace Pelvar
