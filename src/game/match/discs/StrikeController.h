#pragma once

#include <array>
#include <string>

#include "game/match/bot/Shot.h"
#include "game/match/discs/EdgeZoom.h"
#include "game/match/discs/StrikerDisc.h"
#include "game/match/discs/SyncedPoint.h"
#include "hosted/rooms/Room.h"

namespace hosted {
class NetworkView;
struct CallInfo;
}  // namespace hosted

namespace Pelvar {

class PelvarAiManager;
class PlayerInfo;
struct StrikerStats;

/// The striker of a match: aimed by the player on turn or by a bot, watched until the shot is over, and shown
/// on the other devices through the state stream and remote calls.
class StrikeController : public StrikerDisc {
public:
    static const Ref<StrikeController>& Instance();
    using StrikerDisc::StrikerDisc;

    /// This device's own seat, and the last foreign one; set by the seats.
    Ref<PlayerInfo> CurrentPlayer;
    Ref<PlayerInfo> OtherPlayer;
    Ref<PelvarAiManager> AiManager;

    /// It is being pulled back or brought to a base; set and cleared by the turns.
    bool IsReturning = false;
    /// The local player flicked it in this turn.
    bool HasPlayed = false;
    /// Turns in a row that the local seat ended without a flick.
    int TurnsUnplayed = 0;
    /// The camera's size at rest.
    float CamZoom = 32.5f;

    // Read and written by the state stream, as are `Force` and `EnableDrawing`.
    Vec2 HorizontalPos;
    Vec2 SyncedPosition;
    float AudioVelocity = 0;

    /// Two players on one device, or a match against the plain bot: one that is not played at a table.
    static bool IsPractice();
    /// The share of the line cursor that a table leaves, by its place among `tierCount` tables.
    static float LineCursorScaleFor(int tierPosition, int tierCount);

    bool IsOnTopOfPuck() const { return _isOnTopOfPuck; }

    /// Takes the aim away on this device.
    void CancelStriker();
    /// For a resync: drops the aim, the shot and the bot's routine, and lets the striker pass over the pucks.
    void AbandonShot();
    /// Clears the shot's state when the striker is back at a base.
    void ResetValues();
    /// Sets that seat's turn length on every device.
    void SetTimerViaRpc(int seat, int seconds);

    /// Plays the turn of the bot on turn, in place of any routine that is running. For the master only.
    void StartBotRoutine();
    void StopBotRoutine();

    /// Gives a seat its striker.
    void SetStrikers(int seat, const std::string& strikerId);
    /// The master gives a bot's seat its striker on every device.
    void SendBotStriker(int seat, const std::string& strikerId);
    /// Shows the striker of the seat on turn.
    void ChangeStrikerSkin();
    void TurnOffStrikerslements();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerStay(const Collision& collision) override;

protected:
    bool ArePucksStill() const override;
    void OnShotSettled() override;
    float FollowShare() const override;

private:
    /// A seat's decorations: those shown during its turns, and those shown from its flick on.
    struct StrikerElements {
        std::vector<Ref<Node>> gameObjects;
        std::vector<Ref<Node>> onStrikeObjects;
    };

    enum Sound : int { WallHit = 0, PuckHit = 1, Rolling = 3 };

    void ListenToRemoteCalls();
    void LetGo();

    // Aim and flick
    void PlayerStrikerLogic();
    void TakeTouch();
    void DrawPlayerAim();
    void FlickByPlayer();
    void Flick();
    void DetectPuckBelow();
    void ReleaseStriker(hosted::RoomPoint force);
    void CancelStrikerViaRPC(const hosted::CallInfo& call);
    void TurnOnLineCursorViaRPC();
    void TurnOffLineCursorViaRPC();

    // The shot
    void FollowRollingSound();
    void PlayAudioViaRPC(int sound);
    void DropStrikerViaRPC(int hole, float seconds, const hosted::CallInfo& call);
    void SetTimer(int seat, int seconds, const hosted::CallInfo& call);
    void StartChangingTurnsViaRPC();

    // The bot
    void AiStrikerLogic();
    void AIManager_OnEndCalculateAI(Shot shot);
    Step CalculateOfflineAi();
    Step CalculateOnlineAi();
    Step WaitForShot(Shot shot, float dragLength);
    Step SlideTo(float along, float seconds);
    void RequestShot(bool randomDifficulty);

    // Skins
    void SetBotStrikerViaRPC(int seat, const std::string& strikerId, const hosted::CallInfo& call);
    void TurnOnStrikerElements(const hosted::CallInfo& call);

    Ref<hosted::NetworkView> _view;
    EdgeZoom _edgeZoom;
    SyncedPoint _stream;
    bool _collisionCursorEnabled = true;
    bool _isOnTopOfPuck = false;
    bool _isDragAudioPlaying = false;

    Job _botRoutine;
    Job _botShot;
    std::vector<Tween> _botMoves;
    /// The bot's simulated finger.
    Vec2 _aiMousePos;
    bool _aiTouching = false;
    bool _aiTouchStarted = false;
    bool _aiTouchReleased = false;
    float _speedMultiplier = 1;

    std::array<const StrikerStats*, 4> _strikers{};
    std::array<StrikerElements, 4> _strikerElements;
};

}  // namespace Pelvar
