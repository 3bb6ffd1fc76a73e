/*
 * Keeps this device's push subscription, sends it to the backend and passes incoming push messages
 * to the game. One per-world Device object holds the subscription and the events. Initialize gives
 * it an id and hooks it to the connection; after that, a connection change or SendTags sends the
 * whole subscription again through Announce.
 */
#include "hosted/push/Push.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "hosted/Backend.h"
#include "protocol/Push.h"

namespace hosted::Push {

namespace {

struct Device : engine::Object {
    protocol::PushSubscription Subscription;
    engine::Event<const Notification&> Received;
    engine::Event<const Notification&, const std::string&> Opened;

    bool IsSubscribed() const { return !Subscription.SubscriptionId.empty(); }

    // Does nothing without an id or a connection. That loses no tags, because they stay in
    // Subscription and go out with the next successful announcement.
    void Announce() const {
        auto& connection = Backend::Instance().Connection;
        if (IsSubscribed() && connection.IsConnected()) {
            connection.Send(protocol::Channel::Push, base::ToJson(Subscription));
        }
    }
};

Device& ThisDevice() {
    return engine::World::Current().Service<Device>();
}

}  // namespace

void Initialize(const std::string& appId) {
    auto& device = ThisDevice();
    // A second call keeps the first id, even for another appId, and so does not add the connection
    // handlers twice.
    if (device.IsSubscribed()) return;
    device.Subscription.SubscriptionId = fmt::format("{}-{}", appId, engine::Device::UniqueId());

    auto& connection = Backend::Instance().Connection;
    // The flag can be ignored because Announce asks the connection itself.
    connection.ConnectedChanged.Add(device, [&device](bool) { device.Announce(); });
    connection.Received(protocol::Channel::Push).Add(device, [&device](std::string_view payload) {
        if (const auto message = base::FromJson<protocol::PushMessage>(payload)) {
            device.Received({message->Body, message->Data});
        }
    });
    // Covers a connection that was already up before the handler above was added.
    device.Announce();
}

std::optional<std::string> SubscriptionId() {
    if (!ThisDevice().IsSubscribed()) return std::nullopt;
    return ThisDevice().Subscription.SubscriptionId;
}

void SendTags(const std::map<std::string, std::string>& tags) {
    // Overwrites tags of the same name and leaves the others: {a: 1, b: 2} with {b: 3} becomes {a:
    // 1, b: 3}.
    for (const auto& [name, value] : tags) ThisDevice().Subscription.Tags[name] = value;
    ThisDevice().Announce();
}

const std::map<std::string, std::string>& Tags() {
    return ThisDevice().Subscription.Tags;
}

engine::Event<const Notification&>& Received() {
    return ThisDevice().Received;
}

engine::Event<const Notification&, const std::string&>& Opened() {
    return ThisDevice().Opened;
}

}  // namespace hosted::Push
