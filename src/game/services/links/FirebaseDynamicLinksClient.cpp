/*
 * Reads referral and room data out of incoming links and builds outgoing links of the same query
 * form. While the listener is set, a link goes through `OnReceivedDynamicLink`, is split into a
 * map of parameters and lands in the shared `Parameters`; a complete room invitation then raises
 * `RoomLinkReceived`. Outgoing links, long or short, share one set of components taken from
 * `Deployment`.
 */
#include "game/services/links/FirebaseDynamicLinksClient.h"

#include <fmt/ranges.h>

#include <map>

#include "base/Format.h"
#include "base/Utf8.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchKinds.h"
#include "game/services/manager/Deployment.h"

namespace Pelvar {

namespace {

using Query = std::map<std::string, std::string>;

HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[FirebaseDynamicLinksClient]::"};

/// A room's grant lets its holder into a room with a code, so it never reaches the log.
std::string WithoutGrant(std::string_view text) {
    constexpr std::string_view key = "grant=";
    std::string shown(text);
    for (std::size_t at = shown.find(key); at != std::string::npos; at = shown.find(key, at)) {
        // Only a whole key counts: in `?migrant=5` the match follows an `i`, so it is skipped and
        // the value stays.
        if (at > 0 && shown[at - 1] != '?' && shown[at - 1] != '&') {
            at += key.size();
            continue;
        }
        const std::size_t value = at + key.size();
        // The value runs to the next `&` or `#`, or to the end of the text. `?grant=abc&x=1` has
        // it at 7 to 10 and becomes `?grant=***&x=1`.
        const std::size_t end = std::min(shown.find_first_of("&#", value), shown.size());
        shown.replace(value, end - value, "***");
        // Going on from the value, not from the key, keeps the loop from finding the same key
        // again.
        at = value;
    }
    return shown;
}

/// Of a repeated key, the first value counts.
Query GetQueryParameters(std::string_view query) {
    Query parameters;
    for (const auto& piece : base::Split(base::ReplaceAll(query, "?", ""), '&')) {
        // A piece that does not split into exactly a key and a value is left out.
        if (const auto sides = base::Split(piece, '='); sides.size() == 2)
            parameters.emplace(sides[0], sides[1]);
    }
    return parameters;
}

void PopulateParametersObject(const Query& query) {
    auto& parameters = FirebaseDynamicLinksClient::Parameters;
    // The referrer is kept even if the room part below turns out incomplete or invalid.
    if (query.contains("referrerId")) {
        parameters.ReferrerId = query.at("referrerId");
        DebugLogger.Log("PopulateParametersObject: ReferrerId=" + parameters.ReferrerId);
    }
    // An invitation is taken whole or not at all: on either return the earlier room's fields stay
    // as they were and no event is raised.
    if (!query.contains("gameType") || !query.contains("roomId") || !query.contains("tierId")) return;
    const auto gameType = base::ParseInt(query.at("gameType"));
    // The number comes from outside, so it is held to 0 up to `FreeForAll` before the cast to the
    // enum.
    if (!gameType || *gameType < 0 || *gameType > static_cast<int>(GamePlayType::FreeForAll)) return;
    parameters.RoomId = query.at("roomId");
    parameters.TierId = query.at("tierId");
    // Cleared when the link has none, so that an earlier room's grant does not stay with the new
    // room.
    parameters.Grant = query.contains("grant") ? query.at("grant") : "";
    parameters.GameType = static_cast<GamePlayType>(*gameType);
    DebugLogger.Log(fmt::format("PopulateParametersObject: TierId={} | RoomId ={} | GameType ={}",
                                parameters.TierId, parameters.RoomId, *gameType));
    // Raised last, so that listeners find all the room's fields already set.
    FirebaseDynamicLinksClient::RoomLinkReceived();
}

void OnReceivedDynamicLink(std::string_view link) {
    DebugLogger.Log("OnReceivedDynamicLink: Received dynamic link");
    DebugLogger.Log("OnReceivedDynamicLink: Link=" + WithoutGrant(link));
    // The fragment goes first, or it would end up in the last value: `?roomId=7#top` must give 7.
    // Without a `#`, `find` returns `npos` and the link stays whole.
    link = link.substr(0, link.find('#'));
    const auto at = link.find('?');
    const std::string_view query = at == std::string_view::npos ? std::string_view{} : link.substr(at);
    DebugLogger.Log("GetQueryParameters: Splitting query " + WithoutGrant(query));
    if (!query.empty()) PopulateParametersObject(GetQueryParameters(query));
}

hosted::Links::Components CreateDynamicLinkComponents(const FirebaseDynamicLinksClient::Pairs& pairs) {
    std::vector<std::string> pieces;
    for (const auto& [key, value] : pairs) pieces.push_back(key + "=" + value);
    const auto& deployment = Deployment::Instance();
    // The pairs keep their order: `roomId`, 7 and `tierId`, 2 give the base address followed by
    // `?roomId=7&tierId=2`.
    return {.Target = fmt::format("{}?{}", deployment.DynamicLinkBaseUrl, fmt::join(pieces, "&")),
            .Domain = deployment.DynamicLinkDomain,
            .PackageName = deployment.AppIdentifier,
            .BundleId = deployment.AppIdentifier,
            .TabletBundleId = deployment.AppIdentifier,
            .CustomScheme = std::string(FirebaseDynamicLinksClient::IOS_CUSTOM_SCHEME)};
}

}  // namespace

void FirebaseDynamicLinksClient::AddListener() {
    hosted::Links::SetReceiver(OnReceivedDynamicLink);
}

void FirebaseDynamicLinksClient::RemoveListener() {
    hosted::Links::SetReceiver({});
}

std::string FirebaseDynamicLinksClient::CreateAndDisplayLongLink(const Pairs& pairs) {
    return hosted::Links::MakeLong(CreateDynamicLinkComponents(pairs));
}

void FirebaseDynamicLinksClient::CreateAndDisplayShortLinkAsync(const Pairs& pairs,
                                                                ShortDynamicLinkCallback onSuccess) {
    // The callback is captured by copy, since the answer comes after this method has returned.
    // Warnings are logged but do not hold the link back.
    const auto onMade = [onSuccess](const hosted::Links::ShortLink& link) {
        DebugLogger.Log("CreateAndDisplayShortLinkAsync: Short link creation successful");
        if (!link.Warnings.empty()) {
            DebugLogger.Log(
                fmt::format("CreateAndDisplayShortLinkAsync: Warnings={}", fmt::join(link.Warnings, " | ")));
        }
        engine::Call(onSuccess, link);
    };
    hosted::Links::MakeShort(CreateDynamicLinkComponents(pairs), hosted::Links::PathLength::Unguessable,
                             onMade);
}

}  // namespace Pelvar
