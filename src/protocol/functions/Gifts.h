#pragma once

/// The functions of gifts between players, each with its name under `FunctionsPath` and its form fields.
/// The game and the server both name them from here.
namespace protocol::functions {

/// A coin gift, refused with `refusals::SendGift`.
namespace SendGift {
constexpr const char* Name = "SendGift";
/// The receiver.
constexpr const char* PlayerId = "playerId";
}  // namespace SendGift

namespace ClaimGift {
constexpr const char* Name = "ClaimGift";
constexpr const char* GiftId = "giftUid";
}  // namespace ClaimGift

}  // namespace protocol::functions
