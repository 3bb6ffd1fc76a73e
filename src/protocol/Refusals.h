#pragma once

/// The statuses below 300 with which the server's functions answer what a player can run into. A number
/// means something only for the function that gives it, so each function, or family of functions that share
/// their meanings, has a namespace of its own. The numbers are on the wire: never change one.
///
/// A new function adds a namespace of its name here, and both ends use the names.
namespace protocol::refusals {

/// Any function, sign-in, report or stored file: a status of HTTP's own, since it is no answer of the
/// function's. The server's disk is full, so the call changed nothing; what only reads goes on, and the same
/// call succeeds once there is room again.
namespace Storage {
constexpr int DiskFull = 507;
}  // namespace Storage

/// Any request with a token, and picture uploads: a status of HTTP's own. The player has as many unanswered
/// as the server takes at once, so this one was not run; it may be sent again once the others are answered.
namespace AtOnce {
constexpr int TooMany = 429;
}  // namespace AtOnce

/// EnterGame.
namespace EnterGame {
constexpr int TooFewCoins = 215;
constexpr int UnknownTier = 216;
}  // namespace EnterGame

/// WinGame.
namespace WinGame {
/// No stake was paid for the table, or the match was lost since.
constexpr int NoStakePaid = 216;
}  // namespace WinGame

/// ClaimReward, ClaimRewardItems and SetReferral_VIP.
namespace Rewards {
/// No such reward, or none that this player can earn: a bonus for another match, no gift to double, a
/// referrer who is not another player, or who was referred by this player or by one whom he referred.
constexpr int Unearned = 216;
constexpr int AlreadyClaimed = 218;
}  // namespace Rewards

/// ClaimCoupon.
namespace Coupons {
constexpr int UnknownCoupon = 211;
constexpr int AlreadyClaimed = 212;
/// Before its first day or after its last.
constexpr int Inactive = 213;
}  // namespace Coupons

/// BuyItem and RenewItems.
namespace Store {
/// No such kind of item, or a country that is not two lower-case letters.
constexpr int UnknownType = 215;
/// Missing, withdrawn, owned for good already, or not an ended rental.
constexpr int NotOnOffer = 216;
constexpr int VipOnly = 217;
constexpr int TooFewCoins = 218;
/// The item was bought for a player who has blocked the buyer, or whom the buyer has blocked.
constexpr int NotAllowed = 219;
/// BuyItem for another player who is banned or has deleted his profile. Nothing is spent.
constexpr int ReceiverUnavailable = 220;
}  // namespace Store

/// IAPurchase and OfferPurchase.
namespace Payments {
constexpr int UnknownProduct = 216;
/// The server takes no test payments, or its sandbox issued no such transaction.
constexpr int NotVerified = 217;
/// The transaction paid for another player or another product.
constexpr int ReceiptUsed = 218;
/// The pack was bought for a player who has blocked the buyer, or whom the buyer has blocked.
constexpr int NotAllowed = 219;
/// OfferPurchase: the player has bought this one-time offer already.
constexpr int AlreadyBought = 220;
/// IAPurchase for another player who is banned or has deleted his profile. Nothing is credited, and the
/// payment may still be credited to the payer.
constexpr int ReceiverUnavailable = 221;
}  // namespace Payments

/// SendGift. The game checks the first two itself before it asks.
namespace SendGift {
/// The player was given one today already.
constexpr int AlreadySent = 216;
/// The player has blocked the sender, or the sender him.
constexpr int NotAllowed = 217;
/// As many players as a day allows were given one.
constexpr int DailyLimit = 218;
constexpr int TooFewCoins = 219;
/// The player is banned or has deleted his profile. Nothing is spent.
constexpr int ReceiverUnavailable = 220;
}  // namespace SendGift

/// ClaimGift. A gift that was claimed already answers as a claim and grants nothing.
namespace ClaimGift {
/// It holds a pack that the catalogue no longer sells; it stays until it does.
constexpr int Withdrawn = 216;
}  // namespace ClaimGift

/// The sandbox's payment, which is not a function (`protocol::SandboxPayAction`).
namespace Sandbox {
/// The catalogue sells no such product.
constexpr int UnknownProduct = 216;
/// The product is sold only as one-time offers, which the player has bought. Nothing is paid.
constexpr int AlreadyBought = 217;
/// The payment was for a gift to a player who is banned or has deleted his profile. Nothing is paid.
constexpr int ReceiverUnavailable = 218;
}  // namespace Sandbox

/// NotifyFriends. The game takes both as done.
namespace NotifyFriends {
constexpr int NobodyOnline = 218;
constexpr int NoFriends = 219;
}  // namespace NotifyFriends

/// LikeProfile, LikeAlbumImage and SendDM.
namespace Reach {
/// The player is oneself, has blocked or been blocked, or, for a message, the sender is not VIP or has
/// too many unread.
constexpr int NotAllowed = 217;
/// SendDM's answer for a message that was sent.
constexpr int MessageSent = 201;
}  // namespace Reach

/// GetFriendList, AddFriend and AcceptFriendRequest. RejectFriendRequest, RemoveFriend and ReportAndBlock
/// refuse only what no player runs into.
namespace Friends {
/// GetFriendList's answer for a player without friends.
constexpr int NoFriends = 201;
/// AddFriend's answer for a request that was sent.
constexpr int RequestSent = 201;
/// The caller has as many friends as `FriendsLimit` allows.
constexpr int LimitReached = 216;
/// The other player is oneself, has blocked or been blocked.
constexpr int NotAllowed = 217;
constexpr int AlreadyFriends = 218;
/// AcceptFriendRequest: the request was withdrawn or answered already.
constexpr int NoSuchRequest = 219;
/// AcceptFriendRequest: the sender has as many friends as their limit allows.
constexpr int SenderLimitReached = 220;
}  // namespace Friends

/// ChangePlayerName.
namespace ChangePlayerName {
constexpr int NoChangesLeft = 222;
}  // namespace ChangePlayerName

/// AddThreadMessage_V2.
namespace AddThreadMessage {
/// The message's id is the body.
constexpr int Posted = 201;
/// The sender may not post in the public chat. The body is the message as it would have looked, stored
/// nowhere, so that the sender alone sees it.
constexpr int ChatBanned = 218;
}  // namespace AddThreadMessage

/// SendInvitation.
namespace Invitations {
/// The player is oneself, has blocked the sender or been blocked by him.
constexpr int NotAllowed = 217;
/// The player has as many invitations waiting as an inbox holds.
constexpr int InboxFull = 218;
}  // namespace Invitations

/// AddThreadMessage_V2, AddFriend, LikeProfile, LikeAlbumImage and SendDM, each counted apart for each
/// player.
namespace Throttled {
/// The player has done this too often of late; it works again in a little while.
constexpr int TooManyTries = 223;
}  // namespace Throttled

/// The tournament functions.
namespace Tournaments {
constexpr int AlreadyRegistered = 210;
/// No such tournament, or one that is not open.
constexpr int UnknownTournament = 211;
/// The player reached no prize tier, or the tournament has none.
constexpr int NoPrize = 212;
constexpr int AlreadyClaimed = 213;
/// As many players as the tournament takes have registered.
constexpr int Full = 214;
constexpr int TooFewCoins = 215;
constexpr int NotRegistered = 216;
constexpr int VipOnly = 217;
/// Registration ends when play begins.
constexpr int RegistrationClosed = 218;
/// Before the start, or after the end.
constexpr int NotRunning = 219;
/// The player has entered as many matches as the tournament allows.
constexpr int NoMatchesLeft = 220;
/// Prizes are known only once the tournament is over.
constexpr int NotOver = 221;
/// No tournament match was entered at a table, or it was too short to be won.
constexpr int NoMatchPlayed = 222;
}  // namespace Tournaments

}  // namespace protocol::refusals
