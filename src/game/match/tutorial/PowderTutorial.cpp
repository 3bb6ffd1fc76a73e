/*
 * Walks the player through a single use of powder. UsePowder dims the seats and shows the bottle,
 * Update waits for a touch, and Tap plays the effect and starts EndPowderDisplay, which restores
 * the screen and reports back.
 */
#include "game/match/tutorial/PowderTutorial.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/Board.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/ui/loading/OverScenesElement.h"

namespace Pelvar {
namespace {

constexpr float FadeSeconds = 0.2f;

}  // namespace

REGISTER_COMPONENT(PowderTutorial);

void PowderTutorial::UsePowder(Action done) {
    _done = std::move(done);
    OverScenesElement::Instance()->HideLoading();
    UsesText->SetText("1");
    // Just the first level stays lit, to match the single use shown.
    for (const auto& level : BottleLevels) level->SetActive(level == BottleLevels.front());
    Dim(true);
    // Touches count only after the fade, once the bottle is visible.
    Invoke(FadeSeconds, [this] {
        PowderHolder->SetActive(true);
        canTap = true;
    });
}

void PowderTutorial::Dim(bool dimmed) const {
    Tweens::Fade(*PlayerInfoUi, dimmed ? 0.1f : 1, FadeSeconds);
    Tweens::Fade(*BackgroundShade, dimmed ? 1 : 0, FadeSeconds);
}

void PowderTutorial::Update() {
    if (canTap && Input::GetTouch().Began) Tap();
}

void PowderTutorial::Tap() {
    // Cleared first, so a second touch during the closing second does nothing.
    canTap = false;
    Tweens::Fade(*FindObject<Board>()->PowderLevels.front(), 1, FadeSeconds);
    PVL_InGameAudioManager::Play(&PVL_InGameAudioManager::PowderFX);
    Tweens::PunchRotation(*_bottle, 24, 0.35f);
    BottleLevels.front()->SetActive(false);
    UsesText->SetText("0");
    StartStep(EndPowderDisplay());
}

Step PowderTutorial::EndPowderDisplay() {
    co_await Seconds(1);
    PowderHolder->SetActive(false);
    Dim(false);
    // The callback comes last, when the bottle is hidden and the seats are already brightening.
    Call(_done);
}

}  // namespace Pelvar
