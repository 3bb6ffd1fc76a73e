#include "hosted/links/Links.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "engine/core/Dispatcher.h"
#include "engine/core/World.h"

namespace hosted::Links {

namespace {

constexpr std::string_view TargetMarker = "/?link=";

struct Inbox : engine::Object {
    std::vector<std::string> Waiting;
    std::function<void(const std::string&)> Receiver;

    void DeliverSoon() {
        engine::Dispatcher::Enqueue(*this, [this] {
            if (!Receiver) return;
            for (const auto& target : std::exchange(Waiting, {})) engine::Call(Receiver, target);
        });
    }
};

Inbox& TheInbox() {
    return engine::World::Current().Service<Inbox>();
}

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        if (std::isalnum(c) ||
            std::string_view("-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            escaped += static_cast<char>(c);
        } else {
            escaped += fmt::format("%{:02X}", c);
        }
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string TargetOf(std::string_view url) {
    const auto marker = url.find(TargetMarker);
    if (marker == std::string_view::npos) return std::string(url);
    url.remove_prefix(marker + TargetMarker.size());
    return Unescape(url.substr(0, url.find('&')));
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
    return fmt::format("https://{}{}{}&package={}&bundle={}&tablet={}&scheme={}", link.Domain, TargetMarker,
                       Escape(link.Target), Escape(link.PackageName), Escape(link.BundleId),
                       Escape(link.TabletBundleId), Escape(link.CustomScheme));
}

void MakeShort(const Components& components, PathLength, std::function<void(const ShortLink&)> onMade) {
    ShortLink link{MakeLong(components), {"No link shortener is set up"}};
    engine::Dispatcher::Enqueue([link, onMade] { engine::Call(onMade, link); });
}

}  // namespace hosted::Links
