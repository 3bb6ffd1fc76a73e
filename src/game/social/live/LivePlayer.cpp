/*
 * Reads one database child into a LivePlayer, with ReadTime taking the end of VIP as a number
 * first and as text second.
 */
#include "game/social/live/LivePlayer.h"

#include <charconv>

#include "protocol/tree/Player.h"

namespace Pelvar {
namespace {

/// Milliseconds as a number or as text.
std::int64_t ReadTime(const base::Json& value) {
    if (const auto number = base::json::AsWholeInt(value)) return *number;
    const std::string text = base::json::AsString(value).value_or("");
    std::int64_t parsed = 0;
    // The number must fill the whole text: "1700" gives 1700, while "17x" and an empty text give
    // 0, an end of VIP long past.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return error == std::errc() && end == text.data() + text.size() ? parsed : 0;
}

}  // namespace

LivePlayer LivePlayer::From(const hosted::Snapshot& child) {
    return {.UserId = child.Key,
            .AvatarUrl = child.Child(protocol::tree::player::AvatarUrl).As<std::string>().value_or(""),
            .VIPUntil = {ReadTime(*child.Child(protocol::tree::player::VIPUntil).Value)}};
}

}  // namespace Pelvar
