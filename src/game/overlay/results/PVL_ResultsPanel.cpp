/*
 * Carries a match from its end to the results on screen. Show, ShowAutomaticWin and
 * ForceFinishTournamentGame first pass EndMatch, which turns away a match that has already ended,
 * and then pick a path. Stake wins and tournament results go through a cloud call before they are
 * shown, while the other outcomes are shown directly. A failed call is repeated a few times and
 * then left to the player to decide. The paths meet in ShowOutcome, which fills the panel and may
 * run the callback that offers a bonus.
 */
#include "game/overlay/results/PVL_ResultsPanel.h"

#include <cmath>

#include "base/Format.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/reports/Reporter.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/overlay/menus/SubMenus.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

PVL_PlayerInfoUI& OwnSeat() {
    const auto match = GameManager::Instance();
    return *match->PlayerInfoUi.at(match->MyIndex());
}

// Also stands guard for Table(), whose value() throws when no tier is selected.
bool IsStakeGame() {
    return PhotonManager::Instance()->IsPaidMatch() && MatchInHand::Instance()->SelectedTier;
}

const PVL_Tier& Table() {
    return MatchInHand::Instance()->SelectedTier.value();
}

void NoteMood(bool won) {
    GameStatics::WonLastGame = won;
    GameStatics::HappyEvents += won ? 5 : -2;
}

/// The loading panel outlives the scene, so an answer takes it down even if the player has left meanwhile.
auto AfterLoading(auto callback) {
    return [callback](const auto&... answer) mutable {
        // Hidden before the callback runs, because a callback that tries again puts the loading
        // panel back up.
        GenericPopUp::HideLoading();
        callback(answer...);
    };
}

/// The seat that is not the local player's, in a match for two.
const PVL_PlayerInfoUI* OtherSeat() {
    const auto match = GameManager::Instance();
    for (int seat = 0; seat < match->SeatCount(); ++seat) {
        if (seat != match->MyIndex()) return match->PlayerInfoUi.at(seat).Get();
    }
    // Null when nobody else has a seat. Callers then use an empty id and a score of 0.
    return nullptr;
}

void ReportFailedWin(int code) {
    Reporter::ReportPlayer(
        "Pelvar", PelvarPlayer::UserId(), "Failed Win",
        base::Format("TierId={0},NumOfStrikes={1},MaximumPucksPerTurn={2},StatusCode={3}", Table().Id,
                     OwnSeat().NumOfStrikesPerPlayer, OwnSeat().MaximumPucksPerTurn, code));
}

}  // namespace

REGISTER_COMPONENT(PVL_ResultsPanel);

Ref<PVL_ResultsPanel> PVL_ResultsPanel::Instance() {
    return FindObject<PVL_ResultsPanel>(true);
}

void PVL_ResultsPanel::ConnectToMatch() {
    const Object& owner = World::Current().Service<Object>();
    // The handlers look the panel up when the event arrives and capture no pointer, as the panel
    // goes with its scene while this connection belongs to the world's service object.
    MatchEvents::Get().ResultsDue.Replace(owner, [] { Instance()->Show(); });
    MatchEvents::Get().TournamentClosing.Replace(owner, [] { Instance()->ForceFinishTournamentGame(); });
}

PVL_ResultsPanel::ShapeFit PVL_ResultsPanel::FitFor(float shape) {
    // 0 on a 4:3 screen, 1 at 13:6 and taller.
    const float tallness = Clamp01((shape - 1.3333334f) / 0.8333334f);
    // At 16:9 the shape is 1.778 and tallness 0.533, which gives a scale of 0.907, a padding of 89
    // (88.67 rounded up) and a drop of 46.7. A screen broader than 4:3 is clamped to 0.8, 190 and
    // 100.
    return {.Scale = 0.8f + 0.2f * tallness,
            .TopPadding = std::ceil(190 - 190 * tallness),
            .ButtonDrop = 100 - 100 * tallness};
}

void PVL_ResultsPanel::Awake() {
    ContinueButton->OnClick.Add(*this, [this] { ExitGame(); });
    // Both adjustments are added to what the layout already has, so running them twice would shift
    // the content twice.
    ScoresVerticalGroup->Pad.Top += _fit.TopPadding;
    Node& button = ContinueButton->GetNode();
    button.SetAnchoredPosition(button.AnchoredPosition() - Vec2{0, _fit.ButtonDrop});
}

void PVL_ResultsPanel::ExitGame() {
    // The scene stays for a few seconds more, in which the offer must not open.
    StopAllSteps();
    // With the handler gone, further taps during those seconds can't ask for the exit again.
    ContinueButton->OnClick.Clear();
    GameManager::Instance()->ExitGame();
}

// Returns true to the caller that ends the match and false to later ones, which must then show
// nothing. HasGameEnded is the latch, so GameEnded has to come right after the test.
bool PVL_ResultsPanel::EndMatch() {
    const auto match = GameManager::Instance();
    if (match->HasGameEnded()) return false;
    match->GameEnded();
    match->PauseTimers();
    SubMenus::Instance()->CloseMenuHolder();

    hosted::RoomClient& rooms = hosted::RoomClient::Instance();
    if (rooms.InRoom()) {
        // Done before leaving, while this client is still in the room and its master.
        if (rooms.IsMasterClient()) rooms.SetRoomVisible(false);
        PhotonManager::LeaveAndDisconnect();
    }
    return true;
}

// The order of the tests matters: a tournament match is reported as such before stakes are looked
// at. A stake win waits for the server, but a stake loss needs no recording here and is shown at
// once, with an offer to win part of it back.
void PVL_ResultsPanel::Show() {
    if (!EndMatch()) return;
    const bool won = GameManager::Instance()->HasPlayerWon();
    if (MatchInHand::TournamentOfMatch() && PhotonManager::Instance()->LooksOnline())
        return ShowTournamentResult(won);
    if (!IsStakeGame()) return won ? ShowWin() : ShowLose();
    if (won) return ShowWinPanel();
    ShowLose([this] { StartStep(WatchAd(false, Table())); });
}

void PVL_ResultsPanel::ShowAutomaticWin() {
    if (!EndMatch()) return;
    if (MatchInHand::TournamentOfMatch()) return ShowTournamentWinPanel();
    if (!IsStakeGame()) return ShowWin();
    // Set before ShowWinPanel, which sends the flag along with the win. ShouldShowAdButton reads
    // it too and makes no offer after such a match.
    GameManager::Instance()->SetEndedPrematurely();
    ShowWinPanel();
}

void PVL_ResultsPanel::ForceFinishTournamentGame() {
    if (!EndMatch()) return;
    const int mine = OwnSeat().PlayerTotalScore;
    const PVL_PlayerInfoUI* other = OtherSeat();
    // A draw counts as a win unless the player has nothing: 12 to 12 wins, 0 to 0 loses. Without
    // an opponent, a score above 0 is enough.
    ShowTournamentResult(mine > 0 && mine >= (other ? other->PlayerTotalScore : 0));
}

// Called again for each retry, so it reads seats and scores afresh and takes just the outcome from
// its caller. Without a tournament it shows the outcome unreported.
void PVL_ResultsPanel::ShowTournamentResult(bool won) {
    const TournamentInfo* tournament = MatchInHand::TournamentOfMatch();
    if (!tournament) return won ? ShowWin() : ShowLose();
    if (won) NoteMood(true);
    GenericPopUp::ShowLoading();
    const PVL_PlayerInfoUI* other = OtherSeat();
    const auto recorded = [this, won](const TournamentPlayerStats& stats) {
        TournamentPhotonHandler::PlayerStats = stats;
        won ? ShowWin() : ShowLose();
    };
    PelvarCloudMethods::TournamentExitGame(
        won, other ? other->PlayerInfo.UserId : "", OwnSeat().PlayerTotalScore,
        other ? other->PlayerTotalScore : 0, tournament->TournamentId, AfterLoading(Guard(recorded)),
        AfterLoading(Guard([this, won](int) { OnTournamentResultNotRecorded(won); })));
}

void PVL_ResultsPanel::OnTournamentResultNotRecorded(bool won) {
    // Five automatic retries follow the first attempt, so the question comes after the sixth
    // failure. The count is not reset: when the player picks Retry and that fails too, the
    // question returns at once.
    if (_automaticRetryCount < _automaticRetryThreshold) {
        ++_automaticRetryCount;
        return ShowTournamentResult(won);
    }
    // Either answer leads on: Retry sends the result again, and Close shows the outcome without a
    // record.
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Save-Progress-Failed-Title"))
        .SetMessage(Translation::GetRaw("Save-Progress-Failed-Message"))
        .SetBackBackable(false)
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Retry"), Guard([this, won] { ShowTournamentResult(won); }))
        .OnCancel(Translation::Get("Close"), Guard([this, won] { won ? ShowWin() : ShowLose(); }))
        .Show();
}

void PVL_ResultsPanel::ShowWinPanel() {
    NoteMood(true);
    GenericPopUp::ShowLoading();
    // Taken once: an attempt whose answer was lost may already have raised the balance.
    if (!_coinsBeforeWin) _coinsBeforeWin = PelvarPlayer::LocalStats().Coins;

    const auto match = GameManager::Instance();
    const auto recorded = [this](const std::shared_ptr<ProfileStats>& stats, const PVL_Tier& tier) {
        // The gain is measured on the balance and not taken from the tier. With 1,000 coins before
        // and 1,900 in the answer, the panel shows 900, even if it was a lost earlier attempt that
        // raised the balance. The tier is captured by value because the offer runs after this
        // answer is gone.
        ShowWin([this, tier] { StartStep(WatchAd(true, tier)); }, stats->Coins - *_coinsBeforeWin);
    };
    PelvarCloudMethods::WinGame(
        Table(), static_cast<int>(OwnSeat().PlayerScoredPucks.size()), OwnSeat().MaximumPucksPerTurn,
        static_cast<float>(Time::Now() - match->MatchStartTime()), match->MatchEndedPrematurely(),
        AfterLoading(Guard(recorded)), AfterLoading(Guard([this](int code) { OnWinNotRecorded(code); })));
}

void PVL_ResultsPanel::OnWinNotRecorded(int code) {
    // Works as in OnTournamentResultNotRecorded and uses the same counter. A match takes one of
    // the two paths, so they don't use up each other's retries.
    if (_automaticRetryCount < _automaticRetryThreshold) {
        ++_automaticRetryCount;
        return ShowWinPanel();
    }
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Save-Progress-Failed-Title"))
        .SetMessage(Translation::GetRaw("Save-Progress-Failed-Message"))
        .SetBackBackable(false)
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Retry"), Guard([this] { ShowWinPanel(); }))
        .OnCancel(Translation::Get("Close"), Guard([this, code] {
                      // Sent when the player gives up, so failures that a later retry mends are
                      // not reported.
                      ReportFailedWin(code);
                      // Without arguments there is no amount and no offer: the win is shown with
                      // the coins line hidden.
                      ShowWin();
                  }))
        .Show();
}

void PVL_ResultsPanel::ShowOutcome(bool won, const Action& watchAdCallback, std::int64_t coin) {
    // The first outcome stays. A later call changes neither the texts nor the mood.
    if (GetNode().ActiveSelf()) return;
    SetActive(true);
    _winLook->SetActive(won);
    _loseLook->SetActive(!won);
    if (PhotonManager::Instance()->IsLocalGame()) {
        // Two people are looking at this screen.
        _winTitle->SetKey("First-Player-Wins");
        _loseTitle->SetKey("First-Player-Loses");
    }
    Enter();
    NoteMood(won);
    PVL_InGameAudioManager::Play(won ? &PVL_InGameAudioManager::Won : &PVL_InGameAudioManager::Lost);

    // Offline, the seat shows the avatar that was picked in the tutorial.
    const bool offline = MatchInHand::Instance()->IsOffline;
    _playerAvatar->SetSprite(offline ? OwnSeat().PlayerProfilePicture->Avatar->GetSprite()
                                     : PelvarPlayer::LocalPlayerAvatar());
    ShowRows(won);
    ShowPuckCounts();
    // Hides the whole line, caption included, after a loss or a win without coins. A granted bonus
    // turns it back on in ResultsPanelRewardeds::Finish.
    _coins->GetNode().Parent()->SetActive(coin > 0);
    _coins->SetText(base::Format("{0:N0}", coin));
    if (ShouldShowAdButton()) Call(watchAdCallback);
}

void PVL_ResultsPanel::Enter() const {
    _fader->SetAlpha(0);
    // Starts at four fifths of the fitted size, not of full size: on a 4:3 screen it grows from
    // 0.64 to 0.8.
    Scalar->SetLocalScale(0.8f * _fit.Scale);
    Tweens::Fade(*_fader, 1, 0.25f);
    Tweens::Scale(*Scalar, _fit.Scale, 0.45f).SetEase(Ease::OutBack);
}

// Counts the local player's own pucks by colour; a team mate's are not included.
void PVL_ResultsPanel::ShowPuckCounts() const {
    const auto count = [](TargetPuck::PuckTypes type) {
        return std::to_string(std::ranges::count_if(
            OwnSeat().PlayerScoredPucks, [type](const auto& puck) { return puck->PuckType == type; }));
    };
    _whitePucks->SetText(count(TargetPuck::PuckTypes::White));
    _blackPucks->SetText(count(TargetPuck::PuckTypes::Black));
    _redPucks->SetText(count(TargetPuck::PuckTypes::Red));
}

}  // namespace Pelvar
