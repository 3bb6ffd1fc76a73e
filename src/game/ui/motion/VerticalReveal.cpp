/*
 * Fades a column's rows in one after another while the gaps between them shrink to their normal
 * size. Start collects the rows, blocks the tabs and schedules Reveal, which builds the fades and
 * the gap tween. When the fades are complete, Finish unblocks the tabs and switches the component
 * off. Finish alone undoes the blocking done in Start, so a change must keep that chain running to
 * its end.
 */
#include "game/ui/motion/VerticalReveal.h"

#include "base/Utf8.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/LocalPlayer.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float Stagger = 0.05f;
/// How much wider the gaps are at first.
constexpr float Spread = 100;

// Does nothing without a bar. On unblocking in back mode the bar is not shown again, but swiping
// and taps return either way.
void BlockTabs(bool blocked) {
    const Ref<PVL_NavBar> bar = PVL_NavBar::Instance();
    if (!bar) return;
    if (blocked) {
        bar->Hide(true);
    } else if (!bar->UseBack()) {
        bar->Show(false);
    }
    bar->EnableSwipeNav = !blocked;
    bar->RaycastBlocker->SetActive(blocked);
}

}  // namespace

REGISTER_COMPONENT(VerticalReveal);

void VerticalReveal::Configure(const Attributes& attributes) {
    _minAlpha = attributes.Number("minAlpha", _minAlpha);
    _maxAlpha = attributes.Number("maxAlpha", _maxAlpha);
    if (attributes.Has("phoneSpacing")) _phoneSpacing = attributes.Number("phoneSpacing");
    if (attributes.Has("tabletSpacing")) _tabletSpacing = attributes.Number("tabletSpacing");
}

void VerticalReveal::Start() {
    Prepare();
    BlockTabs(true);
    // A delayed call, which also runs if the tab is left meanwhile: the bar must come back in any case.
    Invoke(2 * World::FrameSeconds + 1, [this] { Reveal(); });
}

void VerticalReveal::Prepare() {
    for (const Node* child : GetNode().Children()) {
        if (auto* group = child->Get<CanvasGroup>(); group && child->ActiveSelf()) {
            group->SetAlpha(_minAlpha);
            _canvasGroups.emplace_back(group);
        }
    }
    constexpr float Shape = Screen::Height / Screen::Width;
    // The limits are 3/5 and its inverse 5/3, so orientation does not matter: 1024 by 768 gives
    // 1.33 or 0.75 and counts as a tablet, 1920 by 1080 gives 1.78 or 0.56 and does not.
    constexpr bool IsTablet = Shape >= 0.59999996f && Shape <= 1.6666667f;
    _vertical->Gap.y = (IsTablet ? _tabletSpacing : _phoneSpacing).value_or(_vertical->Gap.y);
}

void VerticalReveal::Reveal() {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    const Sequence fades(*this);
    float start = 0;
    for (const Ref<CanvasGroup>& group : _canvasGroups) {
        if (group) fades.Insert(start, Tweens::Fade(*group, _maxAlpha, 0.5f).SetEase(ease));
        // Advances even for a row that has gone, so later rows keep their times. Four rows start
        // at 0, 0.05, 0.1 and 0.15 and leave 0.2 here, which makes the gap tween last 0.45
        // seconds, while the last fade ends at 0.65.
        start += Stagger;
    }
    fades.OnComplete(*this, [this] { Finish(); });

    // The column's own padding and gap are captured before they are widened. Each step sets them
    // from these values, so the extras do not add up, and an extra of 0 restores the layout
    // exactly.
    const auto spread = [this, top = _vertical->Pad.Top, gap = _vertical->Gap.y](float extra) {
        _vertical->Pad.Top = top + std::trunc(extra);
        _vertical->Gap.y = gap + extra;
    };
    spread(Spread);
    Tweens::Value(*this, Spread, 0, start + 0.25f, spread).SetEase(ease);
}

void VerticalReveal::Finish() {
    if (!std::exchange(_shownWelcome, true)) ShowWelcomePopUp();
    BlockTabs(false);
    SetEnabled(false);
}

void VerticalReveal::ShowWelcomePopUp() {
    // A name without a space is used whole.
    const std::string firstName = base::Split(LocalPlayer::Get().Profile().DisplayName, ' ').front();
    FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Profile,
                                             Translation::Format("Welcome-Back", firstName), false);
}

}  // namespace Pelvar
