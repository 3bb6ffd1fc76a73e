/*
 * Takes in notifications from pushes and other callers and routes them by the active scene. At
 * home an entry becomes a list row and perhaps a toast; during a match it waits in
 * DelayedNotifications until the home scene loads. The manager outlives scenes while the tab may
 * be absent, so the tab is looked up at each use. A separate part schedules reminders that the
 * device itself shows.
 */
#include "game/home/notifications/PVL_NotificationManager.h"

#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/home/notifications/PVL_NotificationsTab.h"
#include "game/services/push/CloudMessaging.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"
#include "hosted/device/Haptics.h"
#include "protocol/Push.h"
#include "records/FindBy.h"

namespace Pelvar {

namespace push = protocol::push;
namespace {

namespace Reminders = hosted::LocalNotifications;
using Kind = Notification::NotificationType;

/// By `NotificationType`.
constexpr std::array<std::string_view, 10> KindNames{
    "Messaging", "Gift",           "DailyReward", "Expire", "FriendRequestRecieved", "FriendRequestApproved",
    "Like",      "FriendlyInvite", "Friend",      "Offer"};

/// The wordings of the daily gift's reminder, one drawn at random: the keys of a title and its body.
constexpr std::array<std::array<std::string_view, 2>, 5> GiftReminders{{
    {"Daily-Gift-Reminder-Title-1", "Daily-Gift-Reminder-Body-1"},
    {"Daily-Gift-Reminder-Title-2", "Daily-Gift-Reminder-Body-2"},
    {"Daily-Gift-Reminder-Title-3", "Daily-Gift-Reminder-Body-3"},
    {"Daily-Gift-Reminder-Title-4", "Daily-Gift-Reminder-Body-3"},
    {"Daily-Gift-Reminder-Title-5", "Daily-Gift-Reminder-Body-3"},
}};

/// The payload of a "New-Friend" push.
struct NewFriend {
    PlayerMiniProfile Profile;

    JSON_FIELDS(Profile)
};

// The one text serves every language, since the last of an entry's texts stands in for further
// ones. The avatar address makes the view show the player instead of the kind's icon.
FeedEntry EntryAbout(const PlayerMiniProfile& player, Kind kind, std::string_view text) {
    return {.Text = {StringExtension::FixRtlLetters(text)},
            .Type = kind,
            .AvatarUrl = player.AvatarUrl,
            .UserId = player.UserId};
}

}  // namespace

REGISTER_COMPONENT(PVL_NotificationManager);

void PVL_NotificationManager::Configure(const Attributes& attributes) {
    for (const Attributes& item : attributes.Items()) {
        const auto name = std::ranges::find(KindNames, item.Text("type"));
        if (name == KindNames.end()) throw LayoutError("Unknown kind of notification: " + item.Text("type"));
        // The position in KindNames becomes the enum value, so both must keep the same order:
        // "Expire" is at index 3, as is NotificationType::Expire.
        NotificationTypes.push_back({static_cast<Kind>(name - KindNames.begin()), "icon:" + item.Text("icon"),
                                     item.GetColor("color")});
    }
}

void PVL_NotificationManager::Awake() {
    InstancerPersistant::Awake();
    // A duplicate stops here, before it subscribes, or each push and scene load would be handled
    // twice.
    if (!IsInstance()) return;
    Scenes::Loaded().Add(*this, [this](int scene) { HandleSceneLoaded(scene); });
    CloudMessaging::OnMessageRecieved.Add(*this, [this](const auto& message) { HandlePush(message); });
    // The device shows these texts itself, so they stay unshaped.
    Reminders::RegisterChannel({DefaultChannelId, Translation::GetRaw("Notification-Channel-Default"),
                                Translation::GetRaw("Notification-Channel-Default-About")});
    Reminders::RegisterChannel({DailyGiftsChannelId, Translation::GetRaw("Notification-Channel-Daily-Gifts"),
                                Translation::GetRaw("Notification-Channel-Daily-Gifts-About")});
    // Reminders set earlier are cleared, so the daily gift's has to be set again after this
    // through RemindOfDailyGift.
    Reminders::CancelAll();
}

void PVL_NotificationManager::AddNotification(FeedEntry entry, bool delayed) {
    if (Scenes::ActiveIndex() == GameStatics::HOME) {
        ShowAtHome(entry, delayed);
    } else if (Scenes::ActiveIndex() == GameStatics::GAMEPLAY) {
        DelayedNotifications.push_back(std::move(entry));
    }
}

// Every entry gets a row, but just one toast shows at a time. When three toast entries arrive
// together at a count of 0, the first opens the toast, the other two raise the count to 2 without
// touching the badge, and the end of the slide-in puts 3 on it.
void PVL_NotificationManager::ShowAtHome(const FeedEntry& entry, bool delayed) {
    PVL_NotificationsTab& tab = *PVL_NotificationsTab::Instance();
    if (!delayed) PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::Notification);
    tab.AddRow(entry);
    hosted::Haptics::Play(hosted::Haptics::Pulse::MediumImpact);

    if (entry.Type == Kind::FriendlyInvite) {
        SetNotificationCounter(_notificationCounter + 1);
    } else if (tab.isShowingPopUp) {
        // The badge catches up at its next change.
        ++_notificationCounter;
    } else {
        // Set before the toast starts, so that entries arriving meanwhile take the branch above.
        // The flag belongs to the tab, which is why the tab and not this manager guards the
        // callback that clears it.
        tab.isShowingPopUp = true;
        tab.notificationPopUp->SetNotification(entry);
        tab.notificationPopUp->Show(Guard([this] { SetNotificationCounter(_notificationCounter + 1); }),
                                    tab.Guard([&tab] { tab.isShowingPopUp = false; }));
    }
}

void PVL_NotificationManager::RemoveNotification(PVL_NotificationElement& row) {
    PVL_NotificationsTab::Instance()->RemoveRow(row);
    SetNotificationCounter(_notificationCounter - 1);
}

void PVL_NotificationManager::SetNotificationCounter(int count) {
    // Removing a row after the count was reset would take it below zero, so it stops at 0.
    _notificationCounter = std::max(0, count);
    if (const auto tab = PVL_NotificationsTab::Instance()) tab->ShowCounter(_notificationCounter);
}

void PVL_NotificationManager::HandleSceneLoaded(int scene) {
    // Entries still waiting are lost with the manager.
    if (scene == GameStatics::LOGIN) return GetNode().Destroy();
    if (scene != GameStatics::HOME) return;
    // The exchange empties the member before the loop, so AddNotification can append to it without
    // disturbing the iteration, and no entry is shown again at the next load. Passing true leaves
    // out the sound.
    for (FeedEntry& entry : std::exchange(DelayedNotifications, {})) AddNotification(std::move(entry), true);
}

void PVL_NotificationManager::HandlePush(const hosted::Push::Notification& message) {
    const auto& data = message.AdditionalData;
    // Pushes are ignored at home. An entry made below is therefore kept during a match and dropped
    // in other scenes, while the friend and like counts change in either case.
    if (Scenes::ActiveIndex() == GameStatics::HOME || !data.contains(push::Type)) return;
    const auto carries = [&](std::string_view type, const char* key) {
        // Looks for the type as a part of the text, so one push can match several of the blocks
        // below. The key is checked here because they read it with `at`, which throws when it is
        // missing.
        return data.at(push::Type).find(type) != std::string::npos && data.contains(key);
    };

    if (carries(push::NewFriend, push::FriendProfile)) {
        // A profile that does not parse adds neither an entry nor a friend.
        if (const auto added = base::FromJson<NewFriend>(data.at(push::FriendProfile))) {
            FeedEntry entry = EntryAbout(added->Profile, Kind::FriendRequestApproved, message.Body);
            // Looked up at the tap, since the entry outlives scenes.
            entry.OnClick = [userId = added->Profile.UserId] {
                if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(userId, false);
            };
            AddNotification(std::move(entry));
            ++PelvarPlayer::LocalStats().Friends;
        }
    }
    if (carries(push::OnlineFriend, push::OtherUserId)) {
        // The reply may come after a scene change, and AddNotification goes by the scene active at
        // that moment. The body is copied because `message` is just a reference.
        PelvarCloudMethods::GetPlayerMiniProfile(
            data.at(push::OtherUserId),
            Guard([this, body = message.Body](std::shared_ptr<PlayerMiniProfile> player) {
                if (!player) return;
                FeedEntry entry = EntryAbout(*player, Kind::Like, body);
                // Holding the shared pointer keeps the profile alive for as long as the entry can
                // be tapped.
                entry.OnClick = [player] {
                    if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(player);
                };
                AddNotification(std::move(entry));
            }));
    }
    if (carries(push::AlbumLike, push::ImageId)) {
        auto& album = PelvarPlayer::LocalMiniProfile().Album;
        // A picture that is not in the local album changes no count.
        if (AlbumDetails* picture = FindBy(album, &AlbumDetails::Id, data.at(push::ImageId)))
            ++picture->LikeCount;
        // The next opening of the own album reads its likers again.
        if (const auto layer = PVL_LevelThreeParent::Instance(); layer && layer->AlbumViewer)
            layer->AlbumViewer->ResetLikes();
    }
}

void PVL_NotificationManager::SendNotification(Reminders::Notification notification) {
    if (notification.ChannelId.empty()) notification.ChannelId = DefaultChannelId;
    Reminders::Schedule(std::move(notification));
}

void PVL_NotificationManager::RemindOfDailyGift(JDateTime claimTime) {
    // The title and body are drawn as a pair, so they belong to the same wording.
    const auto& [title, body] = GiftReminders[Random::Range(0, static_cast<int>(GiftReminders.size()))];
    // The fixed id makes a new call replace the pending reminder, so there is one at most, set for
    // the latest claim time given.
    SendNotification({.Id = 0,
                      .Title = Translation::GetRaw(title),
                      .Body = Translation::GetRaw(body),
                      .ChannelId = DailyGiftsChannelId,
                      .DeliveryTime = claimTime.value,
                      .SmallIcon = "app_icon",
                      .LargeIcon = "notify_icon_dailygifts",
                      .BadgeNumber = 1,
                      .Reschedule = true});
}

}  // namespace Pelvar
