#pragma once

#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/services/config/RemoteRecords.h"

namespace Pelvar {

/// Builds a news card for each published record that this version shows, and opens the news by itself when
/// one of them is new to this device. Otherwise it goes on to last week's winners.
class PVL_RemoteMessages final : public Instancer<PVL_RemoteMessages> {
public:
    static constexpr const char* NewsIdsKey = "NewsIDs";

    /// Raised when last week's winners have not been shown to this player.
    static inline Event<> WeeklyWinnersDue;

    static bool Displays(const PVL_RemoteMessage& message);
    /// Asks whether last week's winners are still to be shown.
    static void CheckWeeklyRewards();

    static int NewsCount() { return _newsCount; }
    static bool NewMessage() { return _newMessage; }

    void Configure(const Attributes& attributes) override;
    void Start() override;

private:
    void CheckNewsRemoteConfig();

    static inline int _newsCount = 0;
    static inline bool _newMessage = false;
    /// Logs what the loader found, set by the scene's `debugLog`.
    bool UseDebugLog = false;
};

}  // namespace Pelvar
