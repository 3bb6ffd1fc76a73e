/*
 * Leads the player through the tutorial as numbered stages. Start shows the welcome, then the
 * powder, whose callback opens stage 2; the first release of the slider in Update opens stage 3;
 * from there the pockets decide, as scoring and fouls call SwitchCases with 4, 5 or 6. Stages 3 to
 * 5 are steps that wait for the striker to be home before they put a puck on the board. Both the
 * last notice and a confirmed skip end in ExitGame, and Leave picks the next scene.
 */
#include "game/match/tutorial/TutorialManager.h"

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/device/Prefs.h"
#include "engine/gui/Layout.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/banners/FoulBanner.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/driver/MatchServices.h"
#include "game/match/tutorial/PowderTutorial.h"
#include "game/match/tutorial/PuckTutorial.h"
#include "game/match/tutorial/StrikerTutorial.h"
#include "game/match/tutorial/TutorialBoard.h"
#include "game/match/tutorial/TutorialHints.h"
#include "game/match/tutorial/TutorialPopUP.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

// The lesson's next step hangs on onContinue, so the notice has a single button and cannot be
// backed out of.
void ShowNotice(std::string_view titleKey, std::string_view messageKey, Action onContinue) {
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get(titleKey))
        .SetMessage(Translation::GetRaw(messageKey))
        .SetType(ButtonType::OneButton)
        .OnSubmit(Translation::Get("Continue"), std::move(onContinue))
        .SetBackBackable(false)
        .Show();
}

}  // namespace

REGISTER_COMPONENT(TutorialManager);

void TutorialManager::Start() {
    // PuckTutorial::OnPuckHit uses this source without a null check, so it must exist before pucks
    // can meet.
    PucksAudio = GetNode().Add<AudioSource>();
    _skip->OnClick.Add(*this, [this] { SkipTutorial(); });
    MatchServices::Current().LogProgress("started_tutorial");
    ShowNotice("Tutorial", "Tutorial-Welcome-Message",
               Guard([this] { _powder->UsePowder(Guard([this] { SwitchCases(2); })); }));
    ShowPlayer();
}

void TutorialManager::ShowPlayer() {
    // This picture stands until an avatar arrives, and stays if the profile has no address for one
    // or the request fails.
    PlayerImage->SetDefault();
    MatchServices& services = MatchServices::Current();
    if (MatchInHand::Instance()->IsOffline || !services.IsSignedIn()) {
        const auto& characters = GameStatics::AllData().Characters;
        LongTutorialPlayerAvatar = Random::Range(0, static_cast<int>(characters.size()));
        PlayerImage->SetDefault(characters.at(LongTutorialPlayerAvatar).Sprite);
    } else if (const MiniProfile& profile = services.Profile(); !profile.AvatarUrl.empty()) {
        services.GetAvatar(
            profile, Guard([this](const Sprite& avatar) { PlayerImage->SetDefault(avatar); }), Guard([] {
                FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                         Translation::Get("General-Error-Occurred-Title"));
            }));
    }
}

// The slider
void TutorialManager::Update() {
    StrikerTutorial& striker = *_board->TutorialStriker;
    // A drag starts only on the track, after stage 2 has begun and with the striker home. It then
    // goes on while the finger is down, even off the track.
    if (hasBegunSlidingAnim && striker.IsInBase && StrikerDisc::TouchBeganOnBoard() &&
        Physics::OverlapPoint(striker.TouchPoint(), MaskOf(Layers::Slider))) {
        striker.CancelTouchIndicator();
        _board->Hints->CancelSliderAnimation();
        // canPull lasts for one drag; CanPullStriker stays set, and from then on the striker can
        // be aimed.
        canPull = CanPullStriker = true;
    }
    if (!canPull) return;

    if (Input::GetTouch().Down) {
        _dragSound.Follow(*striker.Audio,
                          _board->Sliders.front()->DragTo(striker.TouchPoint(), striker.GetNode()));
        return;
    }
    canPull = false;
    striker.BeginRotatingTouchIndicator();
    // StageThree sets this flag, so later slides only place the striker.
    if (!hasStageThreeBegun) SwitchCases(3);
    _dragSound.FadeOutSFX(*striker.Audio);
}

void TutorialManager::SwitchCases(int stage) {
    // Stages 2 and 6 act at once; a number outside 2 to 6 is ignored.
    switch (stage) {
        case 2: StageTwo(); break;
        case 3: StartStep(StageThree()); break;
        case 4: StartStep(StageFour()); break;
        case 5: StartStep(StageFive()); break;
        case 6: StageSix(); break;
        default: break;
    }
}

Wait TutorialManager::StrikerInBase() const {
    return Until([this] { return _board->TutorialStriker->IsInBase; });
}

void TutorialManager::ShowLesson(std::string_view key) {
    TutorialText->SetKey(std::string(key));
    Tweens::Fade(*_lesson, 1, 0.2f);
}

void TutorialManager::StageTwo() {
    _board->Hints->BeginSliderAnimation();
    _board->Sliders.front()->Glow->SetActive(true);
    hasBegunSlidingAnim = true;
    ShowLesson("Tutorial-Stage-1-Text");
}

Step TutorialManager::StageThree() {
    co_await StrikerInBase();
    hasStageThreeBegun = true;
    _board->FirstPuck->MovePuck();
    _board->TutorialStriker->BeginRotatingTouchIndicator();
    _board->Hints->BeginHandAnimation(_board->TutorialStriker->GetNode());
    ShowLesson("Tutorial-Stage-2-Text");
}

Step TutorialManager::StageFour() {
    co_await StrikerInBase();
    // The same shot may have gone on to pocket her.
    if (IsRedScored()) co_return;
    RulesPopup->Show();
    // The queen may be on the board already, when TurnsBack or RetreatRed calls the stage again;
    // she then slides back to her spot.
    _board->Queen->MovePuck();
    ShowLesson("Tutorial-Stage-3-Text");
}

Step TutorialManager::StageFive() {
    co_await StrikerInBase();
    // When the queen was sent back and pocketed again, the same shot may have sunk the cover too.
    if (_board->CoverPuck->HasFallen) co_return;
    _board->CoverPuck->MovePuck();
    // A foul in the same shot can have returned the queen during the wait; there is then nothing
    // to cover yet, so the text is not shown.
    if (IsRedScored()) ShowLesson("Tutorial-Stage-4-Text");
}

void TutorialManager::StageSix() {
    PVL_InGameAudioManager::Play(&PVL_InGameAudioManager::Won);
    const bool isLong = MatchServices::Current().IsLongTutorial();
    ShowNotice(isLong ? "Tutorial-Long-GoodJob" : "Tutorial",
               isLong ? "Tutorial-Stage-5-Text-Long" : "Tutorial-Stage-5-Text",
               Guard([this] { ExitGame(); }));
}

void TutorialManager::CancelHandAnimation() const {
    _board->Hints->CancelHandAnimation();
}

void TutorialManager::OnFlick() {
    Tweens::Fade(*_lesson, 0, 0.2f);
    Tweens::MoveX(*_board->Sliders.front()->PlayerMirror, 0, 0.3f);
}

// After a miss the same lesson still stands.
void TutorialManager::OnStrikerBack() {
    // With the queen covered, stage 6 takes over and the text stays hidden.
    if (!RedInHole) Tweens::Fade(*_lesson, 1, 0.2f);
}

void TutorialManager::SkipTutorial() {
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Tutorial"))
        .SetMessage(Translation::GetRaw("Tutorial-Exit-Text"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Yes"), Guard([this] { ExitGame(); }))
        .OnCancel(Translation::Get("No"))
        .Show();
}

void TutorialManager::ExitGame() {
    // The hint loops restart themselves, so they are ended before the scene changes.
    _board->Hints->KillTweens();
    PlayedInThisRun = true;
    OverScenesElement::Instance()->ShowLoading(Guard([] { Leave(); }));
}

void TutorialManager::Leave() {
    MatchInHand& state = *MatchInHand::Instance();
    // Without an account the player goes straight on to LoadCpu with the state marked offline, and
    // the return keeps "Finished-Tutorial" from being stored.
    if (!MatchServices::Current().IsSignedIn()) {
        state.InGame = false;
        state.BotInfo.reset();
        state.PlayerIndex = -1;
        state.IsOffline = true;
        MatchRoom::Current().LoadCpu();
        return;
    }
    MatchServices::Current().LogProgress("finished_tutorial");
    Prefs::SetInt("Finished-Tutorial", 1);
    // The exchange reads the flag and clears it in one go: offline leads to LOGIN, otherwise to
    // HOME, and IsOffline is false either way.
    Scenes::Load(std::exchange(state.IsOffline, false) ? GameStatics::LOGIN : GameStatics::HOME);
}

}  // namespace Pelvar
