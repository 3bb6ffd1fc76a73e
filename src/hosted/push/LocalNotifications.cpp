/*
 * Holds channels and waiting notifications in one per-world service and turns due ones into
 * toasts. Schedule adds to the list, Cancel and CancelAll take from it, and the service's
 * FrameBegan handler looks for a due entry each frame.
 */
#include "hosted/push/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hosted/device/Toasts.h"

namespace hosted::LocalNotifications {

namespace {

struct Centre : engine::Object {
    std::vector<Channel> Channels;
    std::vector<Notification> Pending;

    Centre() {
        engine::World::Current().FrameBegan.Add(*this, [this] { ShowOneDue(); });
    }

    void ShowOneDue() {
        // Takes the first due entry in list order, not the one due earliest, and one per frame:
        // three that are due together need three frames.
        const auto due = std::ranges::find_if(Pending, [](const auto& entry) {
            return entry.DeliveryTime <= engine::Time::UnixMilliseconds();
        });
        if (due == Pending.end()) return;
        const Toasts::Toast toast{due->Title, due->Body};
        // The entry leaves the list before the toast is raised, so a toast handler that schedules
        // or cancels meets no iterator still in use.
        Pending.erase(due);
        Toasts::Shown()(toast);
    }
};

Centre& TheCentre() {
    return engine::World::Current().Service<Centre>();
}

}  // namespace

void RegisterChannel(Channel channel) {
    TheCentre().Channels.push_back(std::move(channel));
}

bool Schedule(Notification notification) {
    auto& centre = TheCentre();
    if (std::ranges::count(centre.Channels, notification.ChannelId, &Channel::Id) == 0) return false;
    // The old entry must go before the new one is added, or Cancel would erase both.
    if (notification.Id) Cancel(*notification.Id);
    centre.Pending.push_back(std::move(notification));
    return true;
}

void Cancel(int id) {
    // An entry without an id equals no number, so CancelAll or its delivery is what removes it.
    std::erase_if(TheCentre().Pending, [id](const auto& entry) { return entry.Id == id; });
}

void CancelAll() {
    TheCentre().Pending.clear();
}

const std::vector<Notification>& Pending() {
    return TheCentre().Pending;
}

}  // namespace hosted::LocalNotifications
