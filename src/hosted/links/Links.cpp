/*
 * Passes link targets from Open to the receiver through an inbox in the current world, and builds
 * long links that TargetOf can take apart. Open and SetReceiver both schedule a delivery, so they
 * may come in either order.
 */
#include "hosted/links/Links.h"

#include <fmt/format.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/World.h"
#include "protocol/Form.h"

namespace hosted::Links {

namespace {

constexpr std::string_view TargetMarker = "/?link=";

struct Inbox : engine::Object {
    std::vector<std::string> Waiting;
    std::function<void(const std::string&)> Receiver;

    void DeliverSoon() {
        engine::Dispatcher::Enqueue(*this, [this] {
            // Without a receiver the targets stay in Waiting. The exchange empties the list before
            // the calls, so a link opened by the receiver itself waits for its own delivery.
            if (!Receiver) return;
            for (const auto& target : std::exchange(Waiting, {})) engine::Call(Receiver, target);
        });
    }
};

Inbox& TheInbox() {
    return engine::World::Current().Service<Inbox>();
}

// "/?link=a%2Fb&package=p" gives "a/b". Cutting at the first "&" comes before decoding, so an
// encoded one inside the target survives. A text without the marker is returned whole, and one
// that can't be decoded becomes empty.
std::string TargetOf(std::string_view url) {
    const auto marker = url.find(TargetMarker);
    if (marker == std::string_view::npos) return std::string(url);
    url.remove_prefix(marker + TargetMarker.size());
    return protocol::PercentDecode(url.substr(0, url.find('&'))).value_or("");
}

}  // namespace

void Open(std::string_view url) {
    TheInbox().Waiting.push_back(TargetOf(url));
    TheInbox().DeliverSoon();
}

void SetReceiver(std::function<void(const std::string&)> receiver) {
    TheInbox().Receiver = std::move(receiver);
    TheInbox().DeliverSoon();
}

std::string MakeLong(const Components& link) {
    using protocol::PercentEncode;
    return fmt::format("https://{}{}{}&package={}&bundle={}&tablet={}&scheme={}", link.Domain, TargetMarker,
                       PercentEncode(link.Target), PercentEncode(link.PackageName),
                       PercentEncode(link.BundleId), PercentEncode(link.TabletBundleId),
                       PercentEncode(link.CustomScheme));
}

void MakeShort(const Components& components, PathLength, std::function<void(const ShortLink&)> onMade) {
    ShortLink link{MakeLong(components), {"No link shortener is set up"}};
    engine::Dispatcher::Enqueue([link, onMade] { engine::Call(onMade, link); });
}

}  // namespace hosted::Links
