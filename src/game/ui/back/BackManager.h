#pragma once

#include <string_view>

#include "game/foundation/Singleton.h"

namespace Pelvar {

/// Decides what "back" means. Every screen that can be closed pushes its close action; the back key and the
/// close buttons run the newest. Nothing goes back while the lock count is above 0, and each scene load
/// empties the stack and clears the lock.
class BackManager : public Singleton<BackManager> {
public:
    using BackButton = Action;

    /// Pass a guarded handler: `RegisterBack(Guard([this] { Hide(); }))`.
    static void RegisterBack(BackButton handler, const Object* owner = nullptr);
    /// Drops that owner's handler, for a screen that closes by itself: another may have opened since.
    static void ConsumeBackOf(const Object& owner);
    /// Drops the newest handler without running it.
    static void ConsumeLastBack();
    static void ClearAllBacks();
    /// How many handlers the stack holds.
    static int Count();
    /// Empties the stack and clears the lock.
    static void InitializeBack();

    static int CanBackLocker();
    /// A negative count is stored as 0.
    static void SetCanBackLocker(int count);
    /// One step of the lock, logged with the holder's class name. A `BackLock` member is safer where one
    /// object does both.
    static void RaiseLock(std::string_view holder);
    static void ReleaseLock(std::string_view holder);
    /// How often the lock has been cleared.
    static int ResetCount();

    /// Runs and removes the newest handler in the next frame, then `nextAction`. Ignored while locked.
    /// With nothing to close, the home and sign-in scenes return to the home tab and then offer to quit.
    void Back(Action nextAction = {});
    void ConsumeBack(int position);
    void ConsumeBack() { ConsumeLastBack(); }
    /// For callers that only need the instance to exist.
    void Init() {}
    void QuitApplication();

    void Awake() override;
    void Update() override;

private:
    void LeaveScreen();
    void ShowQuitPopUp();
};

}  // namespace Pelvar
