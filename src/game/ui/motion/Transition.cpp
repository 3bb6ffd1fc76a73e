/*
 * Plays a node's configured moves, turns and scalings whenever it is enabled. Configure turns the
 * attribute items into entries; OnEnable puts the node in their start states and starts Run, which
 * waits, plays the entries together and may loop. OnDisable stops the step and kills the node's
 * tweens, so the next enable begins afresh.
 */
#include "game/ui/motion/Transition.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

using Kind = TransitionType::Transition;

TransitionType ReadEntry(const Attributes& item) {
    const Kind kind = item.Has("translate") ? Kind::Translate
                      : item.Has("rotate")  ? Kind::Rotate
                                            : Kind::Scale;
    const char* name = kind == Kind::Translate ? "translate" : kind == Kind::Rotate ? "rotate" : "scale";
    std::vector<float> n = item.Numbers(name);
    // Two numbers stand for both axes: 0.5 and 1 become a start of (0.5, 0.5) and an end of (1,
    // 1). Four are taken as start x, y and end x, y.
    if (n.size() == 2) n = {n[0], n[0], n[1], n[1]};
    if (n.size() != 4) throw LayoutError(std::string(name) + " takes a start and an end");
    return {kind, {n[0], n[1]}, {n[2], n[3]}, item.Number("seconds"), item.Flag("repeat")};
}

}  // namespace

REGISTER_COMPONENT(Transition);

void Transition::Configure(const Attributes& attributes) {
    Delay = attributes.Number("delay");
    for (const Attributes& item : attributes.Items()) TransitionTypes.push_back(ReadEntry(item));
}

void Transition::OnEnable() {
    // Start states are set before the delay, so the node does not wait in its laid-out pose.
    for (const TransitionType& entry : TransitionTypes) ApplyStart(entry);
    if (!TransitionTypes.empty()) StartStep(Run());
}

void Transition::OnDisable() {
    StopAllSteps();
    Tweens::Kill(GetNode());
}

// Needs at least one entry, which OnEnable checks. The last entry sets the pace: its tween alone
// is waited for, and its Repeat decides whether another round follows, delay included.
Step Transition::Run() {
    do {
        co_await Seconds(Delay);
        Tween last;
        for (const TransitionType& entry : TransitionTypes) last = Play(entry);
        co_await Until([last] { return !last; });
    } while (TransitionTypes.back().Repeat);
}

void Transition::ApplyStart(const TransitionType& entry) const {
    switch (entry.Kind) {
        case Kind::Translate: return GetNode().SetAnchoredPosition(entry.Start);
        case Kind::Rotate: return GetNode().SetRotation(entry.Start.x);
        case Kind::Scale: return GetNode().SetLocalScale(entry.Start);
    }
}

Tween Transition::Play(const TransitionType& entry) const {
    ApplyStart(entry);
    Node& node = GetNode();
    switch (entry.Kind) {
        case Kind::Translate:
            return Tweens::AnchorMove(node, entry.End, entry.Duration)
                .SetEase(AnimationCurves::ACCELERATE_EASE());
        case Kind::Rotate:
            return Tweens::RotateBy(node, DeltaAngle(entry.Start.x, entry.End.x), entry.Duration)
                .SetEase(Ease::Linear);
        case Kind::Scale:
            return Tweens::Scale(node, entry.End, entry.Duration)
                .SetEase(AnimationCurves::STANDARD_EASE_IN());
    }
    return {};
}

}  // namespace Pelvar
