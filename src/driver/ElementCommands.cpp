// The commands that find elements by name. "Row/Name" means a Name somewhere inside a Row, and a name with
// spaces needs no quotes.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Utf8.h"
#include "driver/Driver.h"
#include "engine/core/Scenes.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Pointer.h"

namespace driver {
namespace {

using namespace engine;
using Gui::VisibleElement;

constexpr double DefaultPatience = 30;

// The whole path is compared first, so a name that itself holds a slash can match. Otherwise the
// last part must be this node's name and the rest must match some node above, at any distance:
// "List/Row/Name" finds a Name in a Row in a List, whatever lies between them.
bool IsNamed(const Node& node, std::string_view path) {
    if (node.Name == path) return true;
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos || node.Name != path.substr(slash + 1)) return false;
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (IsNamed(*above, path.substr(0, slash))) return true;
    }
    return false;
}

/// Of several with that name, the first that can be tapped, or else the first.
std::optional<VisibleElement> FindVisible(const std::vector<VisibleElement>& elements,
                                          std::string_view name) {
    std::optional<VisibleElement> found;
    for (const VisibleElement& element : elements) {
        if (!IsNamed(*element.Target, name)) continue;
        if (element.Tappable) return element;
        if (!found) found = element;
    }
    return found;
}

// An empty text goes to Word for its "an argument is missing" failure, and a quoted one to lose
// its quotes. Any other is taken whole, spaces included.
std::string ReadName(std::string_view text) {
    const std::string name = base::Trim(text);
    return name.empty() || name.starts_with('"') ? Arguments(name).Word() : name;
}

/// Also true for a label inside a button, and for a holder around one.
bool TapReaches(const VisibleElement& element, const std::vector<VisibleElement>& elements) {
    if (element.Tappable) return true;
    // An element with a handler of its own that is not tappable must not pass just because
    // something around it would take the tap.
    if (element.Target->Get<PointerHandler>()) return false;
    const Node* reached = Gui::TapTarget(element.Bounds.Center());
    const Node* hit = Gui::HitTest(element.Bounds.Center());
    // What lies at the centre has to belong to the element, inside it or around it; otherwise
    // something else covers it and would get the tap.
    if (!reached || !hit || !(hit->IsInside(*element.Target) || element.Target->IsInside(*hit))) return false;
    return std::ranges::any_of(elements,
                               [&](const VisibleElement& e) { return e.Target == reached && e.Tappable; });
}

// Multiplies the alphas from the node up to its root, where a node without a group counts as 1: a
// group at 0.5 inside another at 0.5 gives 0.25.
float OpacityOf(const Node& node) {
    const CanvasGroup* group = node.Get<CanvasGroup>();
    return (group ? group->Alpha() : 1) * (node.Parent() ? OpacityOf(*node.Parent()) : 1);
}

/// Looks at an element once a frame and tells when it has come to rest.
class RestWatch {
public:
    bool Look(const std::optional<VisibleElement>& element) {
        // An element that vanishes starts the watch over, so frames from before and after a gap
        // never add up.
        if (!element) {
            *this = {};
            return false;
        }
        const float opacity = OpacityOf(*element->Target);
        // An element with a handler has to be tappable to be ready; one without, such as a plain
        // label, only has to keep still.
        const bool ready = element->Tappable || !element->Target->Get<PointerHandler>();
        const bool still =
            Distance(element->Bounds.Min, _bounds.Min) + Distance(element->Bounds.Max, _bounds.Max) < 0.01f;
        // One frame of movement, fading or not being ready sets the count back to 0, so the still
        // frames must follow one another.
        _stillFrames = ready && still && opacity == _opacity ? _stillFrames + 1 : 0;
        _bounds = element->Bounds;
        _opacity = opacity;

        // The distance is measured from a kept place, not from the last frame, so slow drift adds
        // up: at 10 units a frame, the third frame is 30 away and starts the count again.
        if (Distance(_bounds.Center(), _place) > Sway) {
            _place = _bounds.Center();
            _framesInPlace = 0;
        }
        return _stillFrames >= StillFrames || ++_framesInPlace >= FramesInPlace;
    }

private:
    static constexpr int StillFrames = 4;
    // What pulses, spins or stays disabled never gets still and ready; it counts once it has kept its place.
    static constexpr int FramesInPlace = 60;
    static constexpr float Sway = 24;

    Rect _bounds;
    Vec2 _place;
    float _opacity = 0;
    int _stillFrames = 0;
    int _framesInPlace = 0;
};

const Command Until("until NAME [SECONDS]", [](Driver& driver, Arguments& arguments, Json&) {
    const std::string text = base::Trim(arguments.Rest());
    const std::size_t space = text.rfind(' ');
    // A last word that is a number is the patience, so a name ending in one needs the seconds
    // after it: "Level 3 10" waits 10 seconds for "Level 3", but "Level 3" waits 3 seconds for
    // "Level".
    const auto seconds = space == text.npos ? std::nullopt : base::ParseDouble(text.substr(space + 1));
    // Read again through Arguments for its range check, which refuses numbers that are too large
    // or NaN.
    const double patience = seconds ? Arguments(text.substr(space + 1)).Number() : DefaultPatience;
    const std::string name = ReadName(seconds ? text.substr(0, space) : text);

    RestWatch watch;
    std::optional<VisibleElement> element;
    const auto isAtRest = [&] {
        // While a scene loads, the element counts as missing, which also resets the watch. The
        // last result is kept outside the lambda so that the failure can tell an element that
        // never came to rest from one that is not there.
        element = Scenes::IsLoading() ? std::nullopt : FindVisible(Gui::VisibleElements(), name);
        return watch.Look(element);
    };
    if (driver.WaitUntil(isAtRest, patience)) return;
    throw Failure(fmt::format("\"{}\" is not {} after {} s, in scene \"{}\"", name,
                              element ? "at rest" : "visible", patience, Scenes::ActiveName()));
});

const Command Tap("tap NAME", [](Driver& driver, Arguments& arguments, Json&) {
    const std::string name = ReadName(arguments.Rest());
    const auto elements = Gui::VisibleElements();
    const auto element = FindVisible(elements, name);
    if (!element) throw Failure(fmt::format("\"{}\" is not visible", name));
    if (!TapReaches(*element, elements)) {
        const Node* hit = Gui::HitTest(element->Bounds.Center());
        // A hit inside the element or around it is no cover; then the element itself does not take
        // the tap, and the other message applies.
        const bool covered = hit && !hit->IsInside(*element->Target) && !element->Target->IsInside(*hit);
        throw Failure(covered ? fmt::format("\"{}\" is covered by {}", name, hit->Path())
                              : fmt::format("\"{}\" is disabled or takes no taps", name));
    }
    // Press and release each run a frame, so the game sees the pointer go down before it comes up.
    driver.Press(element->Bounds.Center());
    driver.Release();
});

const Command Tree("tree", [](Driver& driver, Arguments&, Json& answer) {
    answer["scene"] = Scenes::ActiveName();
    Json& nodes = answer["nodes"] = Json::array();
    for (const auto& [target, bounds, text, tappable] : Gui::VisibleElements()) {
        // Screen units count y upwards, so the top left corner is made of the least x and the
        // greatest y. The opposite corner less this one then gives a positive width and height in
        // pixels.
        const Vec2 topLeft = driver.ToPixels({bounds.Min.x, bounds.Max.y});
        const Vec2 size = driver.ToPixels({bounds.Max.x, bounds.Min.y}) - topLeft;
        nodes.push_back(
            {{"name", target->Name},
             {"rect", {RoundToInt(topLeft.x), RoundToInt(topLeft.y), RoundToInt(size.x), RoundToInt(size.y)}},
             {"text", base::SanitizeUtf8(text)},
             {"tappable", tappable}});
    }
});

}  // namespace
}  // namespace driver
