#pragma once

#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PVL_Tier.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// Shows the search for a match, and then the players facing each other until its scene loads. It only
/// displays: the hub holds the seats. The back key is locked meanwhile.
class PVL_WaitingForPlayersPanel final : public PVL_LevelThreePanel {
public:
    // These three do nothing while the panel is showing.

    /// The search for one opponent.
    void Show(const PVL_Tier& tier);
    /// The search for a table of four, in teams or not.
    void Show4PlayersFreeForAll(const PVL_Tier& tier);
    /// A match with a friend being set up, which cannot be cancelled.
    void ShowInvite(const PVL_Tier& tier);

    /// Seat `index` shows the player at that position of the room's list.
    void AddOnePlayer(int photonIndex, int index);
    void AddOneBot(int index);
    void RemoveOnePlayer(int index);
    void ResetPlayerImages();
    /// The match begins.
    void HideSearch();
    void Hide();

    void Awake() override;
    void Update() override;

    Element<Button> CancelButton{this, "CancelSearch"};

private:
    enum class Kind { TwoSeats, FourSeats, Invitation };

    void Open(const PVL_Tier& tier, Kind kind);
    void Cancel();
    void ShowSeat(int index, const PlayerBasicInfo& player);
    void ShowTeamVsTeam();
    void ShowTeamVsTeamForTeams();
    void RevealFacingLayout();
    void SetPlayers();
    Step _TimeCounter();
    Step _SettingUpRoom();
    void AnimateGlowStripes();

    Element<Label> TopTitle{this, "TopTitle"};
    Element<Label> SettingUpRoomTitle{this, "SettingUpRoomTitle"};
    Element<PVL_PlayerPicture> PlayerProfilePicture{this, "RadarPicture"};
    Element<Image> _boardPreview{this, "SearchBoard"};
    Element<Node> SearchRadar{this, "SearchRadar"};
    Element<Node> _times{this, "WaitingTimes"};
    Element<Label> EstimatedTime{this, "EstimatedTime"};
    Element<Label> ElpasedTime{this, "ElapsedTime"};

    Element<Node> PlayerVsPlayerHolder{this, "Facing"};
    Element<Node> FourPlayerHolder{this, "FourPlayerHolder"};
    Element<Image> _vsBoardPreview{this, "FacingBoard"};
    Element<CanvasGroup> VS{this, "Versus"};
    Element<Node> GlowStripes{this, "GlowStripes"};

    // By seat. Two players have seats 0 and 2.
    Elements<Node> PlayerHolders{this, "SearchSeats/*"};
    Elements<PVL_PlayerPicture> Players{this, "SearchPicture*"};
    Elements<Node> SearchingForPlayer{this, "Searching*"};
    Elements<Label> PlayerNames{this, "SearchName*"};
    Elements<CanvasGroup> PlayersCavasGroup{this, "FacingSeat0 FacingSeat1 FacingSeat2 FacingSeat3"};
    Elements<PVL_PlayerPicture> ConfirmedPlayers{
        this, "FacingPicture0 FacingPicture1 FacingPicture2 FacingPicture3"};
    Elements<Label> _confirmedNames{this, "FacingName0 FacingName1 FacingName2 FacingName3"};

    BackLock _backLock;
    bool _isClosing = false;
};

}  // namespace Pelvar
