/*
 * Draws one tournament of the list and starts the way into its lobby. SetTournamentStats stores
 * the shared record and calls RefreshUI, which fills in texts and colours and starts two steps,
 * one ticking the timer and one waiting for the logo. OnDisable stops both, and OnEnable has
 * RefreshUI start them again. Join records the choice in shared state first and connects last.
 */
#include "game/modes/tournaments/PVL_TournamentButton.h"

#include "game/foundation/Extensions.h"
#include "game/foundation/HexColor.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/tournaments/TournamentColors.h"
#include "game/modes/tournaments/TournamentPictures.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_TournamentButton);

void PVL_TournamentButton::SetTournamentStats(std::shared_ptr<TournamentInfo> tournament) {
    _tournamentStats = std::move(tournament);
    // Clear until the logo has come.
    Logo->SetColor({0, 0, 0, 0});
    if (_tournamentStats) TournamentPictures::Of(*_tournamentStats);
    RefreshUI();
}

// Can be called again at will: a step is started only when its handle is empty and the button is
// active. A tournament set on an inactive button gets its steps from OnEnable.
void PVL_TournamentButton::RefreshUI() {
    if (!_tournamentStats) return;
    Name->SetUnshapedText(_tournamentStats->Name());
    const bool counting = _tournamentStats->IsTimerActive();
    Timer->SetActive(counting);
    if (counting && !_countdown && IsActiveAndEnabled()) _countdown = StartStep(CountDown());
    if (!_fillImage && IsActiveAndEnabled()) _fillImage = StartStep(FillImage());

    using namespace TournamentColors;
    const auto& colors = _tournamentStats->Data.Colors;
    for (GradientEffect* gradient : {GlowGradient.Get(), BorderGradient.Get()}) {
        PaintFrom(gradient, colors.MainFirst);
        PaintTo(gradient, colors.MainSecond);
    }
    if (BackgroundGradient && BorderGradient) {
        // The background takes the border's alphas.
        const auto from = HexColor::HexToColor(colors.OuterButtonBackground1);
        const auto to = HexColor::HexToColor(colors.OuterButtonBackground2);
        // An unreadable colour leaves that end of the gradient as it was.
        if (from) BackgroundGradient->From = {from->r, from->g, from->b, BorderGradient->From.a};
        if (to) BackgroundGradient->To = {to->r, to->g, to->b, BorderGradient->To.a};
    }
    Paint(JoinButtonImage.Get(), colors.OuterButtonJoinColor);
}

Step PVL_TournamentButton::CountDown() {
    co_await Frames(4);
    while (_tournamentStats && _tournamentStats->IsTimerActive()) {
        Timer->SetUnshapedText(Extensions::ToTimerString(_tournamentStats->TimeLeftToStart()));
        co_await Seconds(1);
    }
    // The handle is emptied before the redraw, so that RefreshUI sees no countdown running; it
    // then hides the timer that has run out.
    _countdown = {};
    RefreshUI();
}

Step PVL_TournamentButton::FillImage() {
    // A reference of its own keeps the record alive for as long as the wait lasts.
    const std::shared_ptr<TournamentInfo> tournament = _tournamentStats;
    co_await Until([tournament] { return tournament->Pictures && tournament->Pictures->Logo; });
    Logo->SetSprite(tournament->Pictures->Logo);
    Logo->SetColor(Color::White());
}

void PVL_TournamentButton::OnEnable() {
    JoinButton->OnClick.Replace(*this, [this] { Join(); });
    // RefreshUI starts only what has an empty handle, so the stopped jobs are cleared here first.
    _countdown = {};
    _fillImage = {};
    if (_tournamentStats) RefreshUI();
}

void PVL_TournamentButton::OnDisable() {
    _countdown.Stop();
    _fillImage.Stop();
}

void PVL_TournamentButton::Join() {
    if (!_tournamentStats) return;
    // Readiness is static and could remain from an earlier lobby.
    TournamentPhotonHandler::IsReady = false;
    MatchInHand& state = *MatchInHand::Instance();
    state.SelectedTournament = _tournamentStats;
    PhotonManager::Instance()->GameType = GamePlayType::Default;
    state.GameMode = MatchInHand::OnlineGameMode::Tournament;
    BackManager::Instance().Back();
    GenericPopUp::ShowLoading(0.85f);
    PhotonManager::Instance()->ConnectToPhoton();
}

}  // namespace Pelvar
