#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Prelude.h"
#include "hosted/links/Links.h"

namespace Pelvar {

enum class GamePlayType;

/// What the links received so far said. A text that none carried is empty.
struct DynamicLinkParameters {
    std::string ReferrerId;
    std::string TierId;
    GamePlayType GameType{};
    std::string RoomId;
    /// Of a VIP room with a code: what lets the link's holder in without it.
    std::string Grant;
};

/// Referral links and invitations to a VIP room.
struct FirebaseDynamicLinksClient {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    using ShortDynamicLinkCallback = std::function<void(const hosted::Links::ShortLink& link)>;

    static constexpr std::string_view IOS_CUSTOM_SCHEME = "hvpelvar";
    static inline DynamicLinkParameters Parameters;
    /// Raised when a link has named a VIP room, which may come after the home screen opened.
    static inline Event<> RoomLinkReceived;

    static void AddListener();
    static void RemoveListener();

    static std::string CreateAndDisplayLongLink(const Pairs& pairs);
    /// Answers in a later frame.
    static void CreateAndDisplayShortLinkAsync(const Pairs& pairs, ShortDynamicLinkCallback onSuccess);
};

}  // namespace Pelvar
