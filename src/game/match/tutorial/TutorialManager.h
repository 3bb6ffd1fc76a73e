#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/match/board/DragSound.h"

namespace Pelvar {

class FoulBanner;
class PowderTutorial;
class PuckTutorial;
class PVL_PlayerPicture;
class TutorialBoard;
class TutorialPopUP;

/// Walks the player through powder, the slider, a shot, the queen and her cover.
class TutorialManager : public Instancer<TutorialManager> {
public:
    /// The built-in avatar picked for a player who is not signed in, who keeps it in later games; or -1.
    static inline int LongTutorialPlayerAvatar = -1;
    /// A player who is not signed in cannot have the tutorial stored as finished, and is spared a repeat
    /// until the game is started again.
    static inline bool PlayedInThisRun = false;

    Ref<AudioSource> PucksAudio;
    /// The striker may be aimed once the slider has been tried.
    bool CanPullStriker = false;
    /// The queen is covered.
    bool RedInHole = false;
    int playerScore = 0;

    /// Starts that stage, from 2 (the slider) to 6 (the end).
    void SwitchCases(int stage);
    void SkipTutorial();
    void ExitGame();

    // What the discs report.
    void CancelHandAnimation() const;
    void OnFlick();
    void OnStrikerBack();
    /// Sends back a puck that would leave nothing to cover the queen with, and says whether it did.
    bool TurnsBack(PuckTutorial& puck);
    void ScorePuck(PuckTutorial& puck);
    void Foul(Action complete);
    /// Only the first foul costs anything.
    void DeductPoints();
    bool StillPucks() const;
    /// The queen lies in a pocket.
    bool IsRedScored() const;

    void Start() override;
    void Update() override;

private:
    void ShowPlayer();
    void ShowLesson(std::string_view key);
    void StageTwo();
    Step StageThree();
    Step StageFour();
    Step StageFive();
    void StageSix();
    Wait StrikerInBase() const;
    static void Leave();

    void AddScore(int value, PuckTutorial& puck);
    void ApplyRedPuckDisplay(bool status, bool scored);
    void RetreatRed();
    void RetreatPuck(PuckTutorial& puck);
    void ClearTheSpot() const;

    Element<TutorialBoard> _board{this, "/TutorialBoard"};
    Element<PowderTutorial> _powder{this, "Powder"};
    Element<FoulBanner> _foulBanner{this, "FoulBanner"};
    Element<TutorialPopUP> RulesPopup{this, "RulesPopup"};
    Element<Button> _skip{this, "SkipTutorial"};
    Element<Label> TutorialText{this, "TutorialText"};
    Element<CanvasGroup> _lesson{this, "Lesson"};
    Element<Label> PlayerScore{this, "Score"};
    Element<PVL_PlayerPicture> PlayerImage{this, "Picture"};
    Element<Image> Puck{this, "PuckDisplay"};
    Element<CanvasGroup> PlayerRedPuckDisplay{this, "QueenIcon"};

    DragSound _dragSound;
    bool hasBegunSlidingAnim = false;
    bool canPull = false;
    bool hasStageThreeBegun = false;
    bool HasdeductedPoints = false;
};

}  // namespace Pelvar
