// The monkey's round, and what it takes for a fault.
#include "driver/monkey/Monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/gui/Label.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/text/Translation.h"

namespace driver {
namespace {

using namespace engine;

// Limits only the random part of a spree. With the fixed 20 seconds in Play, a spree is given 20
// to 259 seconds.
constexpr int LongestSpreeSeconds = 240;

/// The ways from home into the store, the social screens and the competitions, which taps at random would
/// seldom find behind the tables.
constexpr std::string_view Doorways[] = {
    "StoreButton",         "StoreTab",         "CoinsButton",        "FriendsButton",   "FriendsTab",
    "SearchFriendsButton", "PublicChatButton", "NotificationButton", "ProfileTab",      "AlbumButton",
    "EventsButton",        "VIPLoungeButton",  "TournamentButton",   "LeaderboardsTab", "DailyRewardButton",
    "CouponsButton",       "NewsButton"};

/// Gives the picture chooser a folder of its own to start in, with a good and a broken picture.
void StockGallery() {
    const std::filesystem::path folder = Device::DataFolder() / "monkey-pictures";
    std::filesystem::create_directories(folder);
    // The first pair settles the element type, and the other two are converted to it. The broken
    // one is plain text under a picture's name.
    for (const auto& [name, bytes] : {std::pair("clear.png", base::Picture(300, 7).EncodePng()),
                                      {"black.jpg", base::Picture(64, 64).EncodeJpeg()},
                                      {"broken.png", "not a picture"}}) {
        if (!base::WriteFileAtomically(folder / name, bytes))
            throw Failure("cannot write to " + folder.string());
    }
    // The 1 replaces a value that is already set. The variable holds for the whole process, not
    // just for the monkey.
    setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
}

// Tells whether a tap would leave the picture folder or quit the game. No target at all is within
// bounds. The accept button is refused only outside the gameplay scene and only when its label is
// the translated "Quit", so other questions can still be accepted.
bool IsOutOfBounds(const Node* target) {
    if (!target) return false;
    if (target->Name == "GalleryUp" || target->Name == "GalleryPath") return true;
    const Label* label = target->GetInChildren<Label>();
    return target->Name == "PopUpAccept" && Scenes::ActiveName() != "GameplayScene" && label &&
           label->Text() == Pelvar::Translation::Get("Quit");
}

const Command Play("monkey SECONDS [SEED]", [](Driver& driver, Arguments& arguments, Json& answer) {
    const double seconds = arguments.Number();
    // The seconds have been taken by now, so whatever is left is the seed. The same seed gives the
    // same sequence of draws.
    Monkey monkey(driver, arguments.AtEnd() ? driver.Options().Seed : arguments.Integer());
    const double start = Time::RealNow();
    monkey.Play(seconds);
    // Measured, not copied from the request: Play goes home after its last spree, so a round can
    // take longer than asked. When Play throws, none of these fields are filled in.
    answer["seconds"] = static_cast<int>(Time::RealNow() - start);
    answer["quit"] = driver.HasQuit();
    answer["moves"] = monkey.Moves;
    answer["matches_ended"] = monkey.MatchesEnded;
    answer["taps"] = monkey.Taps;
    answer["doorways"] = monkey.DoorwaysTaken;
    answer["errors"] = monkey.Errors;
});

}  // namespace

Monkey::Monkey(Driver& driver, std::uint64_t seed) : _driver(driver), _chance(seed) {
    StockGallery();
    Log::Hook().Add(*this, [this](LogLevel level, std::string_view message) { OnLogged(level, message); });
}

// Alternates sprees of random moves with the way home until the time is up. The last spree is cut
// off at the end of the round, but GoHome still follows it.
void Monkey::Play(double seconds) {
    const double end = Time::RealNow() + seconds;
    while (Time::RealNow() < end && !_driver.HasQuit()) {
        const double spreeEnd = std::min(end, Time::RealNow() + 20 + Below(LongestSpreeSeconds));
        // Three sprees in four start at a doorway.
        if (Below(4) != 0) EnterADoorway();
        while (Time::RealNow() < spreeEnd && !_driver.HasQuit()) {
            MakeMove();
            ++Moves;
            // Checked after each move, so that a failure is reported close to the move that led to
            // it.
            ThrowIfFaulty();
        }
        GoHome();
    }
}

/// One of the doorways in sight that were taken least. Most of them are on the home page, which is seldom in
/// sight once the monkey has been anywhere, so half of the time it goes back to that page first.
void Monkey::EnterADoorway() {
    const std::vector<Element> elements = Tappables();
    const auto homeTab =
        std::ranges::find(elements, "HomeTab", [](const Element& e) { return e.Target->Name; });
    // This tap uses up the turn: no doorway is taken until the method is called again.
    if (homeTab != elements.end() && Below(2) == 0) return Tap(*homeTab);
    std::vector<Element> least;
    int leastTaken = 0;
    for (const Element& element : elements) {
        if (std::ranges::find(Doorways, element.Target->Name) == std::end(Doorways)) continue;
        const auto found = DoorwaysTaken.find(element.Target->Name);
        const int taken = found == DoorwaysTaken.end() ? 0 : found->second;
        // A lower count starts the list afresh, and the next line then adds the element itself.
        // Counts of 2, 1, 1 and 3 leave the second and the third to choose from.
        if (least.empty() || taken < leastTaken) least.clear(), leastTaken = taken;
        if (taken == leastTaken) least.push_back(element);
    }
    if (least.empty()) return;
    const Element& chosen = least[Below(std::ssize(least))];
    ++DoorwaysTaken[chosen.Target->Name];
    Tap(chosen);
}

// Only takes notes, since it runs inside the game's logging; ThrowIfFaulty raises the failure
// later from the monkey's own loop. Errors logged outside a handler are counted by their text and
// do not end the round. Of the exceptions the first is kept, as later ones may merely follow from
// it.
void Monkey::OnLogged(LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) return;
    // The engine logs an exception, a dead reference's too, from the handler that caught it.
    if (!std::current_exception()) {
        ++Errors[std::string(message)];
    } else if (_exception.empty()) {
        _exception = message;
    }
}

void Monkey::ThrowIfFaulty() const {
    if (!_exception.empty()) Fail("an exception: " + _exception);
}

// Adds to the message where the game stood: time, scene, back lock, what lies at the middle of the
// screen and what could have been tapped.
void Monkey::Fail(const std::string& what) const {
    std::vector<std::string> names;
    for (const Element& element : Tappables()) names.push_back(element.Target->Name);
    const Node* front = Gui::HitTest(Screen::Size / 2);
    throw Failure(fmt::format("{} (at {:.1f} s in {}, back lock {}, in front {}, tappable [{}])", what,
                              Time::RealNow(), Scenes::ActiveName(), Pelvar::BackManager::CanBackLocker(),
                              front ? front->Path() : "nothing", fmt::join(names, " ")));
}

std::vector<Monkey::Element> Monkey::Tappables() const {
    std::vector<Element> elements = Gui::VisibleElements();
    std::erase_if(elements, [](const Element& e) { return !e.Tappable || IsOutOfBounds(e.Target.Get()); });
    return elements;
}

// Counts the attempt even if Press refuses it, so TapSomething also tires of elements that it
// cannot press.
void Monkey::Tap(const Element& element) {
    Log::Info("monkey: tap " + element.Target->Name);
    ++Taps[element.Target->Name];
    if (Press(element.Bounds.Center())) _driver.Release();
}

// Asks what really lies under the point, since another element may cover the one that was meant.
// After true the caller has to release the pointer.
bool Monkey::Press(Vec2 point) {
    if (IsOutOfBounds(Gui::TapTarget(point))) return false;
    _driver.Press(point);
    return true;
}

// For moves that exist as script commands. The log gets the same line that the driver runs.
void Monkey::Do(const std::string& line) {
    Log::Info("monkey: " + line);
    _driver.Run(line);
}

// Whole numbers from zero up to just below the screen's size, in the game's units and not in
// pixels.
Vec2 Monkey::AnyPoint() {
    return {static_cast<float>(Below(Screen::Width)), static_cast<float>(Below(Screen::Height))};
}

}  // namespace driver
