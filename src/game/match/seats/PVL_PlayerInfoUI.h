#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/match/seats/SyncInfoUI.h"
#include "hosted/rooms/Room.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

class PVL_PlayerPicture;
class StrikerSlider;
class TargetPuck;

/// One seat's panel. Besides showing the seat, it carries the seat's counters for the match.
class PVL_PlayerInfoUI final : public Component {
public:
    /// Who sits there.
    struct PelvarPlayerInfo {
        std::string Name;
        std::string AvatarUrl;
        std::string UserId;
        bool IsVIP = false;
        bool IsAI = false;
        std::string SelectedAvatarId;
        std::string SelectedPucksId;
        std::string SelectedStrikerId;
        /// Of a human's seat.
        std::optional<hosted::RoomPlayer> RoomPlayer;
        PlayerBasicInfo BotInfo;

        /// Chooses a bot's items.
        void Init();
    };

    int PlayerTurn = 0;
    int PlayerIndex = 0;
    int TeamMateIndex = 0;
    PelvarPlayerInfo PlayerInfo;
    /// The seat's public id.
    std::string id;
    Ref<StrikerSlider> Slider;
    bool AlreadyInit = false;

    /// In the order credited.
    std::vector<Ref<TargetPuck>> PlayerScoredPucks;
    int PlayerTotalScore = 0;
    int NumOfStrikesPerPlayer = 0;
    int PucksPerStrike = 0;
    int PucksPerTurn = 0;
    int MaximumPucksPerTurn = 0;
    /// The seat has pocketed the queen; `IsRedScored` once she is covered too.
    bool IsRedPreScored = false;
    bool IsRedScored = false;

    bool IsReconnecting = false;
    /// In real time; -1 while the player is present.
    double firstDisconnectTime = -1;
    float TargetVoiceEnergyFill = 0;

    Element<engine::CanvasGroup> CanvasGroup{this, "."};
    Element<PVL_PlayerPicture> PlayerProfilePicture{this, "Picture"};
    Element<Image> Fade{this, "PictureCover"};
    Element<Label> PlayerName{this, "PlayerName"};
    Element<Label> PlayerScore{this, "Score"};
    Element<Node> PlayerPuckDisplay{this, "PuckDisplay"};
    Element<Image> PlayerPuckDisplaySprite{this, "PuckDisplay"};
    Element<engine::CanvasGroup> PlayerRedPuckDisplay{this, "QueenIcon"};
    Element<Image> Timer{this, "Timer"};
    Element<Image> TurnIndicator{this, "TurnIndicator"};
    /// Where gifts land and emojis play.
    Element<Node> GiftPosition{this, "GiftPosition"};
    Element<Node> EmojiHolder{this, "EmojiHolder"};
    /// Dissolves as its fill amount falls.
    Element<Image> NemesisBackgroundDissolve{this, "Background"};
    Color NemesisColor;

    void Init();
    bool IsMine() const;
    /// The first word of the name, unshaped.
    std::string ShortName() const;
    /// Shows `PlayerTotalScore`.
    void RefreshScore() const;
    /// Lets "-points" float away from the score.
    void ShowDeduction(int points) const;
    /// Full size and bright for the seat on turn, smaller and dimmer for the others.
    void Emphasise(bool onTurn, float fadeSeconds) const;
    void ShowSendingOptions() const;
    /// Opens the match's card of the seat's player.
    void ShowMiniProfile() const;

    bool IsMuted() const { return _muted; }
    void SetIsMuted(bool muted);
    void UpdateVoiceEnergy() const;
    float VoiceMeterFill() const { return VoiceFill->FillAmount(); }

    SyncInfoUI GetSyncData() const;
    void RestoreScoredPucks(int index);

    void Configure(const Attributes& attributes) override;

private:
    void ResetDisplay() const;
    void ShowTeam();
    void ShowVoiceMeter() const;
    void DimForStart() const;
    void ShowName() const;
    void ShowBot();
    void ShowLocalPlayer();
    void ShowOtherPlayer();
    void OpenCardOnTap();
    void DressStriker() const;

    Element<Button> profileButton{this, "."};
    Element<Label> PlayerTextDeductedScore{this, "DeductedScore"};
    Element<Node> MineButtonIcon{this, "MineIcon"};
    Element<Node> TeamFlag{this, "TeamFlag"};
    Element<Node> _voiceMeter{this, "VoiceMeter"};
    Element<Image> VoiceFill{this, "VoiceFill"};
    Element<Node> _mutedIcon{this, "MutedIcon"};
    bool _muted = false;
};

}  // namespace Pelvar
