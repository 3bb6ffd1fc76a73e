/*
 * Keeps a stack of close actions and a lock count, both shared by the whole program, and runs the
 * newest action when the back key is released. Back tests the lock at once but queues the action
 * on the dispatcher, so the stack can change in between. With an empty stack, the active scene and
 * the navigation bar decide what happens. InitializeBack also moves the reset count on, which
 * BackLock relies on.
 */
#include "game/ui/back/BackManager.h"

#include <fmt/format.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

struct Entry {
    BackManager::BackButton Handler;
    const Object* Owner;
    int Number;
};

std::vector<Entry> backButtons;
int registeredCount = 0;
int lockCount = 0;
int resetCount = 0;

void Note(std::string_view message) {
    GameStatics::GeneralDebugLogger.Log(message);
}

}  // namespace

void BackManager::RegisterBack(BackButton handler, const Object* owner) {
    // Numbers start at 1 and are not reused, even after the stack is cleared, so one number always
    // means one registration.
    backButtons.push_back({std::move(handler), owner, ++registeredCount});
}

void BackManager::ConsumeBackOf(const Object& owner) {
    // Removes every entry of that owner. Entries registered without an owner stay.
    std::erase_if(backButtons, [&](const Entry& entry) { return entry.Owner == &owner; });
}

void BackManager::ConsumeLastBack() {
    if (!backButtons.empty()) backButtons.pop_back();
}

void BackManager::ConsumeBack(int position) {
    // Position 0 is the oldest handler; a position outside the stack is ignored.
    if (position < 0 || position >= std::ssize(backButtons)) return;
    backButtons.erase(backButtons.begin() + position);
}

void BackManager::ClearAllBacks() {
    backButtons.clear();
}

void BackManager::InitializeBack() {
    ClearAllBacks();
    Note("Back Reset");
    // Makes each BackLock taken earlier lapse. Otherwise its late release would take one off a
    // lock that another holder has raised since.
    ++resetCount;
    SetCanBackLocker(0);
}

int BackManager::Count() {
    return static_cast<int>(backButtons.size());
}

int BackManager::CanBackLocker() {
    return lockCount;
}

void BackManager::SetCanBackLocker(int count) {
    // A release at 0 stays at 0, so it cannot cancel the next raise.
    lockCount = std::max(count, 0);
    Note(fmt::format("[BackManager]:: BackLocker Count={}", lockCount));
}

void BackManager::RaiseLock(std::string_view holder) {
    Note(fmt::format("[BackManager]::{} BackLocker++", holder));
    SetCanBackLocker(lockCount + 1);
}

void BackManager::ReleaseLock(std::string_view holder) {
    Note(fmt::format("[BackManager]::{} BackLocker--", holder));
    SetCanBackLocker(lockCount - 1);
}

int BackManager::ResetCount() {
    return resetCount;
}

void BackManager::Awake() {
    GetNode().KeepAcrossScenes();
}

void BackManager::Update() {
    if (Input::BackReleased()) Back();
}

void BackManager::Back(Action nextAction) {
    if (lockCount > 0) return;
    // On this path `nextAction` is not run.
    if (backButtons.empty()) return LeaveScreen();

    Dispatcher::Enqueue(*this, [nextAction = std::move(nextAction)] {
        // An earlier queued action may have emptied the stack; then `nextAction` is skipped too.
        if (backButtons.empty()) return;
        // Removed by its number, so that handlers which this one pushes stay.
        const int newest = backButtons.back().Number;
        Call(backButtons.back().Handler);
        std::erase_if(backButtons, [&](const Entry& entry) { return entry.Number == newest; });
        Call(nextAction);
    });
}

void BackManager::LeaveScreen() {
    const int scene = Scenes::ActiveIndex();
    if (scene != GameStatics::LOGIN && scene != GameStatics::HOME) return;

    const Ref<PVL_NavBar> bar = PVL_NavBar::Instance();
    if (bar && !bar->CanPress) return;
    // The last toggle is the home tab. Back selects it first and offers to quit when it is already
    // current, or when there is no bar.
    if (bar && bar->CurrentIndex() != bar->Toggles.back()->Index) {
        bar->Toggles.back()->OnClick();
    } else {
        ShowQuitPopUp();
    }
}

void BackManager::ShowQuitPopUp() {
    // It needs no back handler: like every popup it locks the back key while it is up.
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(Translation::GetRaw("Quit-Pop-Up"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Quit"), Guard([this] { QuitApplication(); }))
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

void BackManager::QuitApplication() {
    World::Current().Quit();
}

}  // namespace Pelvar
