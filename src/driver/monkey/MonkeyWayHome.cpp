// The proof that whatever screen the monkey has got itself into can be left.
#include <algorithm>

#include "driver/monkey/Monkey.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/gui/InputField.h"
#include "game/ui/back/BackManager.h"

namespace driver {
namespace {

using namespace engine;

constexpr double PatienceSeconds = 240;

/// Parts of the names of what leads out, the most promising first.
constexpr std::string_view Exits[] = {"PopUpAccept", "PopUpOk", "Retry", "LeaveMatch", "Continue",
                                      "Close",       "Cancel",  "Back",  "Skip",       "MatchSettingsButton",
                                      "Next",        "Reject"};

bool IsHome(const std::vector<Gui::VisibleElement>& tappables) {
    return !Scenes::IsLoading() && Pelvar::BackManager::CanBackLocker() == 0 &&
           std::ranges::any_of(tappables, [](const Gui::VisibleElement& element) {
               return element.Target->Name == "PlayComputer" || element.Target->Name == "GuestLogin";
           });
}

}  // namespace

void Monkey::GoHome() {
    if (_driver.HasQuit()) return;
    Log::Info("monkey: going home");
    if (!_online) SwitchNetwork();
    const double deadline = Time::RealNow() + PatienceSeconds;
    while (!_driver.HasQuit() && !IsHome(Tappables())) {
        if (Time::RealNow() > deadline) Fail("a screen that cannot be left");
        StepTowardsHome();
        _driver.Wait(0.7);
        ThrowIfFaulty();
    }
}

/// Mostly the obvious way out, but not always: "accept" may as well lead further in.
void Monkey::StepTowardsHome() {
    const int choice = Below(10);
    if (choice < 2) return PressBack();
    if (choice < 8) {
        const std::vector<Element> elements = Tappables();
        for (const std::string_view exit : Exits) {
            const auto found = std::ranges::find_if(elements, [&](const Element& element) {
                return element.Target->Name.find(exit) != exit.npos;
            });
            if (found != elements.end()) return Tap(*found);
        }
        return PressBack();
    }
    TapSomething();
    // A form may insist on a name.
    if (const Node* selected = Gui::Selected(); selected && selected->Get<InputField>()) {
        Do("key select-all");
        Do("type Meera");
    }
}

}  // namespace driver
