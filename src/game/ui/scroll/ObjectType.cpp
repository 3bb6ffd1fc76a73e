/*
 * Ties one property of a target node to the scroll position. The constructor reads the entry, Init
 * finds the target and fills in the placeholders, and Update turns the scroll value into a share
 * of the range and writes the blended value. Until Init has found a target, Update does nothing.
 */
#include "game/ui/scroll/ObjectType.h"

#include "engine/gui/Widgets.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {

using enum TransitionTarget;

// The words of each choice stand in the order of its enum, so one has to change with the other.
ObjectType::ObjectType(const Attributes& item)
    : _targetName(item.Text("target")),
      _transitionTarget(item.Choice(
          "animate", {"color", "position", "sizeDelta", "offsetMin", "offsetMax", "opacity"}, Fade)),
      _targetLanguage(item.Choice("language", {"en", "ar", "all"}, TargetLanguage::All)) {
    if (item.Has("range")) _range = item.Vector("range");
    if (_transitionTarget == Fade) {
        _startColor = item.GetColor("from");
        _endColor = item.GetColor("to");
    } else {
        _start = item.Vector("from");
        _end = item.Vector("to");
    }
}

void ObjectType::Init(Node& scrollView, Vec2 range) {
    // A repeated call keeps the target and the end values found the first time.
    if (_target) return;
    if (!_range) _range = range;
    // Searches the scroll view first and then each ancestor in turn, so the nearest match wins.
    for (Node* scope = &scrollView; scope && !_target; scope = scope->Parent())
        _target = scope->Find(_targetName);
    if (!_target) throw LayoutError(scrollView.Path() + ": nothing named " + _targetName + " to animate");

    const auto resolve = [this](Vec2 present, auto isMarker) {
        // With a present width of 640, sizes "-1 200" and "-1 80" become 640 x 200 and 640 x 80,
        // so only the height moves. Offsets may well be negative, which is why they use a large
        // number as the marker.
        for (Vec2* value : {&_start, &_end}) {
            if (isMarker(value->x)) value->x = present.x;
            if (isMarker(value->y)) value->y = present.y;
        }
    };
    const auto isLarge = [](float value) { return value > LARGE_CONST; };
    if (_transitionTarget == SizeDelta) resolve(_target->SizeDelta(), [](float value) { return value < 0; });
    if (_transitionTarget == OffsetMin) resolve(_target->OffsetMin(), isLarge);
    if (_transitionTarget == OffsetMax) resolve(_target->OffsetMax(), isLarge);
}

void ObjectType::Update(float scroll) const {
    const auto language = static_cast<int>(LanguageSelector::CurrentLanguage());
    if (!_target ||
        (_targetLanguage != TargetLanguage::All && static_cast<int>(_targetLanguage) != language)) {
        return;
    }

    // For the range 0 to 120, a scroll of 30 gives 0.25, and a height going from 200 to 80 is then
    // 170.
    const float share = InverseLerp(_range->x, _range->y, scroll);
    const Vec2 value = Lerp(_start, _end, share);
    switch (_transitionTarget) {
        case Fade:
            if (auto* graphic = _target->Get<Graphic>())
                graphic->SetColor(Lerp(_startColor, _endColor, share));
            return;
        case Position: return _target->SetAnchoredPosition(value);
        case SizeDelta: return _target->SetSizeDelta(value);
        // The opposite corner is passed back unchanged, as both are set together.
        case OffsetMin: return _target->SetOffsets(value, _target->OffsetMax());
        case OffsetMax: return _target->SetOffsets(_target->OffsetMin(), value);
        // Ignores "from" and "to": the alpha falls from 1 to 0 across the range.
        case CanvasGroupFade: return _target->GetOrAdd<CanvasGroup>().SetAlpha(1 - share);
    }
}

}  // namespace Pelvar
