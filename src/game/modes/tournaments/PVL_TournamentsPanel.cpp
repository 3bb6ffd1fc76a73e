/*
 * Asks the server for the tournaments that the remote config names and builds a button for each
 * one returned. Start shows the loading popup, and each way out of it, be it no ids, a failure or
 * an answer, hides the popup again.
 */
#include "game/modes/tournaments/PVL_TournamentsPanel.h"

#include "engine/gui/Layout.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/modes/tournaments/PVL_TournamentButton.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_TournamentsPanel);

void PVL_TournamentsPanel::Start() {
    _empty->SetActive(false);
    GenericPopUp::ShowLoading(0.85f);
    const auto& active = FirebaseRemoteConfigClient::RemoteConfigValues::Tournament.ActiveTournaments;
    // With no ids there is nothing to ask, so the request is skipped.
    if (active.empty()) {
        _empty->SetActive(true);
        return GenericPopUp::HideLoading();
    }
    std::vector<std::string> ids;
    for (const RC_Tournament& tournament : active) ids.push_back(tournament.ID);
    PelvarCloudMethods::GetActiveTournamentList(
        PelvarCloudMethods::TournamentIdList(ids),
        Guard([this](const TournamentsInfo& tournaments) { InitializeTournaments(tournaments); }),
        Guard([this](int) {
            // A failed request looks the same to the player as an empty list.
            _empty->SetActive(true);
            GenericPopUp::HideLoading();
        }));
}

// Replaces the whole list: old buttons are destroyed before new ones are made, so a repeated call
// leaves no duplicates.
void PVL_TournamentsPanel::InitializeTournaments(const TournamentsInfo& tournaments) {
    Tournaments.clear();
    for (const auto& button : TournamentButtons) {
        if (button) button->GetNode().Destroy();
    }
    TournamentButtons.clear();
    for (const TournamentInfo& tournament : tournaments.Tournaments) {
        // A copy that outlives the answer; the button is handed the same object that Tournaments
        // keeps.
        auto shown = std::make_shared<TournamentInfo>(tournament);
        auto& button =
            Layout::Instantiate<PVL_TournamentButton>("modes/tournaments/tournament-button", *Content);
        button.GetNode().SetActive(true);
        button.SetTournamentStats(shown);
        TournamentButtons.emplace_back(&button);
        // Moved last, since shown is empty afterwards.
        Tournaments.push_back(std::move(shown));
    }
    _empty->SetActive(Tournaments.empty());
    GenericPopUp::HideLoading();
}

}  // namespace Pelvar
