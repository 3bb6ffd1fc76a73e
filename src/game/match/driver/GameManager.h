#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Element.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/Prelude.h"
#include "hosted/rooms/NetworkView.h"
#include "records/JDateTime.h"

namespace engine {
class AudioSource;
class Button;
class Canvas;
class Label;
}  // namespace engine

namespace Pelvar {

class FoulBanner;
class Hole;
class PowderSystem;
class PVL_NemesisPanel;
class PVL_PlayerInfoUI;
class ReconnectScreen;
class StartBanner;
class StrikerSlider;
class TargetPuck;

/// Runs one match on every device that takes part. The shot is simulated on one device only; scores, the
/// queen, fouls, timers and turns are worked out on all of them from its remote calls.
class GameManager final : public Component {
public:
    static constexpr int MaxSeats = 4;
    static constexpr float SYNC_LERP_VALUE = 0.55f;
    static constexpr int TurnSeconds = 30;
    static constexpr int IdleTurnSeconds = 10;

    /// False outside the gameplay scene.
    static const Ref<GameManager>& Instance();
    /// Two players on one device: turn the board towards the one on turn.
    static bool RotateBoardEnabled() { return _rotateBoard; }
    static void SetRotateBoardEnabled(bool enabled) { _rotateBoard = enabled; }

    // The board's parts

    const std::vector<Ref<TargetPuck>>& Pucks() const { return _pucks; }
    /// The pucks that are not down in a pocket.
    const std::vector<Ref<TargetPuck>>& RemainingPucks() const { return _remainingPucks; }
    const std::vector<Ref<Hole>>& Holes() const { return _holes; }
    /// By side of the board: bottom, left, top, right.
    const std::vector<Ref<StrikerSlider>>& Sliders() const { return _sliders; }
    const Ref<TargetPuck>& RedPuck() const { return _redPuck; }
    AudioSource& PucksAudio() const { return *_pucksAudio; }
    /// Counts the puck among the remaining ones again, once.
    void KeepInPlay(TargetPuck& puck);
    /// Takes the puck out of the remaining ones without scoring it.
    void TakeOutOfPlay(TargetPuck& puck);

    // The seats

    /// By seat, once the seat factory has started. Panels past `SeatCount` stay hidden.
    Elements<PVL_PlayerInfoUI> PlayerInfoUi{this, "OwnSeat LeftSeat TopSeat RightSeat OppositeSeat"};
    /// The local player's seat.
    int MyIndex() const { return _myIndex; }
    void SetMyIndex(int seat) { _myIndex = seat; }
    /// The seat of a player who speaks in the match.
    std::optional<int> SeatOfVoice(const std::string& userId) const;
    void SetSeatOfVoice(const std::string& userId, int seat) { _seatsOfVoices[userId] = seat; }

    int SeatCount() const;
    bool IsSeat(int index) const { return index >= 0 && index < SeatCount(); }
    PVL_PlayerInfoUI& PanelOnTurn() const;
    /// The local seat is on turn; always so for two players on one device.
    bool IsMyTurn() const;
    bool IsBotsTurn() const;
    /// This device simulates the shot: its own turn, or a bot's turn on the master.
    bool IsShotAuthority() const;

    /// The side of the board at which that seat plays.
    static int SideOf(int seat);
    /// Turns the camera so that the seat is at the bottom of the screen.
    static void FaceSeat(int seat);

    // Sender checks for `NetworkView::On`.

    /// The sender plays that seat, or is the master and the seat is a bot's.
    static bool SentBySeat(int seat, const hosted::CallInfo& call);
    /// The sender simulates the current shot. For calls that change the match.
    static bool SentByShooter(const hosted::CallInfo& call);
    /// Also accepts the seat whose turn has just ended. For sounds and the aim's display.
    static bool SentByRecentShooter(const hosted::CallInfo& call);

    /// The view that the reconnection logic and the emojis share with the driver.
    hosted::NetworkView& View() const;

    // The course of the match

    bool IsStarted() const { return _isStarted; }
    bool HasGameBegun() const { return _hasGameBegun; }
    bool HasGameEnded() const { return _hasGameEnded; }
    bool MatchEndedPrematurely() const { return _matchEndedPrematurely; }
    void SetEndedPrematurely() { _matchEndedPrematurely = true; }
    /// The striker ignores touches meanwhile.
    bool IsMenuOpen() const { return _isMenuOpen; }
    void SetMenuOpen(bool open) { _isMenuOpen = open; }
    double MatchStartTime() const { return _matchStartTime; }
    /// From the loss of a player until the resynchronisation, the discs and sliders take no input.
    bool IsHeldStill() const;

    void StartGame();
    void SetReadyPlayers(int id, bool start, const hosted::CallInfo& call);
    int NumberOfPlayers();
    void AssignNamesToUI();
    void BeginGame();
    /// Takes the stake.
    void EnterFirebaseGame();
    bool StillPucks() const;
    /// Opens the results when the striker is back, if every puck is down then.
    void EndIfBoardIsClear();
    /// Opens the results.
    void ShowResults();
    void GameEnded();
    void ExitGame();

    // Scoring. The discs report these three on every device.

    /// The puck has begun to fall into a pocket. Takes it out of `RemainingPucks`.
    void PuckDropped(TargetPuck& puck);
    /// The puck has come to rest in the pocket: scores it, covers the queen or marks her pending.
    void ScorePuck(TargetPuck& puck);
    /// The striker has begun a fall of that length. The banner, the fine and the turn change follow.
    void StrikerDropped(float fallSeconds);

    /// The seat on turn has scored in this shot, and keeps the turn.
    bool HasScored() const { return _hasScored; }
    /// A new shot begins.
    void ClearHasScored() { _hasScored = false; }
    /// The queen is down and covered.
    bool RedInHole() const { return _redInHole; }
    int TotalPucksInHole() const { return _totalPucksInHole; }
    /// From the state that the master sends to a rejoining device.
    void RestoreScoring(bool hasScored, bool redInHole, int totalPucksInHole);
    int WinnerIndex() const { return _winnerIndex; }
    int MyTeamTotal() const { return _myTeamTotal; }
    int OtherTeamTotal() const { return _otherTeamTotal; }

    /// The queen is down, covered or not.
    bool IsRedScored() const;
    void AddScore(int value, TargetPuck& puck);
    /// Takes back the pending queen or the last credited puck, and costs the seat its turn.
    void DeductPoints();
    void RetreatRed();
    void RetreatPuck(TargetPuck& puck);
    void ApplyRedPuckDisplay(bool status, int seat, bool scored, bool forceOn);
    void CheckPuckDisplay(const std::vector<Ref<TargetPuck>>& pucks);
    void AddStats(int count);
    void Foul(Action complete);
    bool HasPlayerWon();

    /// Waits for what the shot still owes (falls, the foul banner, returning pucks), then fines a foul.
    Step SettleShot();
    /// Forgets what the shot owes, for a resynchronisation.
    void AbandonShot();

    // Timers and the turn's display

    /// The seconds left of each seat's turn.
    const std::array<float, MaxSeats>& TimerAmount() const { return _timerAmount; }
    void SetTimerAmount(int seat, float seconds) { _timerAmount[seat] = seconds; }

    void BeginTimer(int seat);
    void PauseTimers();
    void AlertGlowEffect(int seat);
    void ResetSliders();
    void ChangeTurnsUI();
    void UITurnChanger();
    void ChangeTurnsViaRPC(const hosted::CallInfo& call);
    void FlipBoard(Action complete = {});

    // Forfeit, leaving and the reconnect screen

    /// Shows the forfeit button for a while if the local seat has earned it, and says whether it did.
    bool OfferFriendlyWithdrawal();
    void RequestFriendlyForfeit();
    void AcceptFriendlyForfeit(int seat, const hosted::CallInfo& call);
    void DeclineFriendlyForfeit();
    void BotDecideForfeitAnswer();
    void QuitGameIntentionally();
    void IntentionalLeave(int seat, const hosted::CallInfo& call);
    void PauseGame(bool otherPlayer);
    void ShowReconnectLoading(bool otherPlayer, const std::string& title);
    void HideReconnectLoading();
    bool IsPuckOutOfBounds(Vec2 position) const;

    void Awake() override;
    void Start() override;

    Element<Pelvar::PowderSystem> PowderSystem{this, "Powder"};

private:
    /// A puck on its way into a pocket or back to its spot.
    struct Passage {
        Ref<TargetPuck> Puck;
        bool Arrived = false;
    };

    struct CameraPose {
        Vec2 Position;
        float Degrees;
    };

    static CameraPose PoseFor(int seat);
    /// At a table for two on this device, puts the seat's panel at the bottom of the screen and the other's
    /// opposite.
    void PlacePanelsFacing(int seat) const;

    Step Handshake();
    bool IsEveryoneReady() const;
    void ReportReady() const;
    Step BeginDelay();
    Step BeginPlay();
    void RevealNemesis();
    Step EndWhenStrikerIsBack();
    /// A result told after the tournament's end counts for nothing, so a match still running shortly before
    /// it ends by the scores in hand.
    Step FinishBeforeTournamentEnds(JDateTime end);

    bool IsQueenPending() const { return IsRedScored() && !_redInHole; }
    void Credit(TargetPuck& puck);
    void CoverQueen(TargetPuck& cover);
    void SendBack(TargetPuck& puck, Action arrived);
    bool IsShotOwingAnything() const;

    void BindForfeitButton();
    void AskForForfeit();
    bool IsForfeitPossible() const;
    void ReportLoss() const;
    Step WaitForMaster(int seat);

    Element<Canvas> MainCanvas{this, "MatchCanvas"};
    Element<StartBanner> _startBanner{this, "StartBanner"};
    Element<FoulBanner> _foulBanner{this, "FoulBanner"};
    Element<PVL_NemesisPanel> NemesisPanel{this, "Nemesis"};
    Element<ReconnectScreen> ReconnectCanvas{this, "ReconnectScreen"};
    Element<Button> FriendlyWithdrawalButton{this, "FriendlyForfeit"};
    Element<Node> _rewardDisplay{this, "MatchReward"};
    Element<Node> _nearPlace{this, "/TwoSeatOwnPlace"};
    Element<Node> _farPlace{this, "/OppositePlace"};
    Element<Label> RewardValue{this, "MatchReward/Amount"};
    Ref<AudioSource> TimerAudio;
    Sequence seq;

    static inline bool _rotateBoard = false;

    std::vector<Ref<TargetPuck>> _pucks;
    std::vector<Ref<TargetPuck>> _remainingPucks;
    std::vector<Ref<Hole>> _holes;
    std::vector<Ref<StrikerSlider>> _sliders;
    Ref<TargetPuck> _redPuck;
    Ref<AudioSource> _pucksAudio;

    std::map<std::string, int> _seatsOfVoices;
    int _myIndex = 0;
    int _countOfPlayers = 0;

    bool _isStarted = false;
    bool _hasGameBegun = false;
    bool _hasGameEnded = false;
    bool _matchEndedPrematurely = false;
    bool _isMenuOpen = false;
    double _matchStartTime = 0;

    bool _hasScored = false;
    bool _redInHole = false;
    int _totalPucksInHole = 0;
    int _winnerIndex = 0;
    int _myTeamTotal = 0;
    int _otherTeamTotal = 0;

    std::array<float, MaxSeats> _timerAmount{TurnSeconds, TurnSeconds, TurnSeconds, TurnSeconds};
    bool _isChangingTurns = false;
    bool _hasRequestedFriendlyWithdrawalButton = false;

    bool _delayBegun = false;
    bool _exiting = false;
    int _timesTriedToEnterGame = 0;

    // What the present shot still owes.
    std::deque<Passage> _falling;
    std::vector<Passage> _returning;
    Job _foulDelay;
    bool _showingFoul = false;
    bool _fineDue = false;
    bool _turnForfeited = false;

    bool _awaitingForfeitAnswer = false;
    bool _wasAskedToForfeit = false;
};

}  // namespace Pelvar
