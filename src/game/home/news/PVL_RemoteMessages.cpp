/*
 * Turns the published news records into cards once at start and decides what opens by itself.
 * Records pass the Displays filter, are compared with the ids stored on the device, and go to the
 * news panel as cards. If one is new, the panel opens and its back action later calls
 * CheckWeeklyRewards; if the displayed ones are all known, that call is made here.
 */
#include "game/home/news/PVL_RemoteMessages.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Utf8.h"
#include "engine/core/World.h"
#include "engine/device/Prefs.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/home/news/PVL_NewsPanel.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "records/Version.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_RemoteMessages);

bool PVL_RemoteMessages::Displays(const PVL_RemoteMessage& message) {
    return message.IsActive &&
           Version::IsWithin(GameStatics::CurrentVersion(), message.MinVersion, message.MaxVersion);
}

void PVL_RemoteMessages::CheckWeeklyRewards() {
    const Ref<PVL_RemoteMessages> loader = Instance();
    if (!loader) return;
    PelvarCloudMethods::GetWeeklyRewardsSeen(*loader, [] { WeeklyWinnersDue(); });
}

void PVL_RemoteMessages::Configure(const Attributes& attributes) {
    UseDebugLog = attributes.Flag("debugLog");
}

void PVL_RemoteMessages::Start() {
    CheckNewsRemoteConfig();
}

void PVL_RemoteMessages::CheckNewsRemoteConfig() {
    Node* button = FindNode("NewsButton");
    if (button) button->Get<Button>()->SetInteractable(false);
    if (UseDebugLog) GameStatics::GeneralDebugLogger.Log("Fetching Remote Messages...");
    const auto& messages = FirebaseRemoteConfigClient::RemoteConfigValues::NewsData.messages;
    // These are static and outlive the component, so a new run has to reset them.
    _newsCount = 0;
    _newMessage = false;
    if (messages.empty()) return;
    if (UseDebugLog)
        GameStatics::GeneralDebugLogger.Log(base::Format("Found {0} Messages.", messages.size()));

    std::vector<std::string> seen = base::Split(Prefs::GetString(NewsIdsKey), ',');
    // Keeps an empty part of the stored list from counting as an id.
    std::erase(seen, "");
    const auto isSeen = [&seen](const std::string& id) { return std::ranges::find(seen, id) != seen.end(); };
    // Has to come before the loop, which adds the new ids to `seen`. With "a,b" stored and records
    // b and c displayed, c makes this true and "a,b,c" is saved.
    _newMessage = std::ranges::any_of(messages, [&](const auto& m) { return Displays(m) && !isSeen(m.ID); });

    PVL_NewsPanel& panel = *PVL_LevelThreeParent::Instance()->NewsPanel;
    for (const PVL_RemoteMessage& message : messages) {
        // A record skipped here is not marked as seen, so it still counts as new once it becomes
        // active or the version fits.
        if (!Displays(message)) continue;
        panel.AddCard(message);
        if (!isSeen(message.ID)) seen.push_back(message.ID);
        ++_newsCount;
    }
    std::string joined;
    // The comma is the separator, so an id must not contain one.
    for (const std::string& id : seen) joined += (joined.empty() ? "" : ",") + id;
    Prefs::SetString(NewsIdsKey, joined);

    if (button) button->Get<Button>()->SetInteractable(_newsCount > 0);
    if (_newMessage && _newsCount > 0) {
        panel.Show();
    } else {
        CheckWeeklyRewards();
    }
}

}  // namespace Pelvar
