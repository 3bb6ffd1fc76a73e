#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Singleton.h"
#include "protocol/Refusals.h"
#include "records/ProfileStats.h"

namespace Pelvar {

/// Gifts between players: it sends the card's coin gift, claims the gifts that others or the game sent, and
/// announces the unclaimed ones whenever the player's stats change. The server makes every change; nothing
/// is changed on the device.
class GiftingSystem : public Singleton<GiftingSystem> {
public:
    using GiftInfo = Pelvar::GiftInfo;
    using GiftType = GiftInfo::Type;

    enum class SendGiftStatus {
        Success = 200,
        AlreadySent = protocol::refusals::SendGift::AlreadySent,
        ReachedDailyLimit = protocol::refusals::SendGift::DailyLimit,
        NotEnoughCoins = protocol::refusals::SendGift::TooFewCoins,
        ReceiverUnavailable = protocol::refusals::SendGift::ReceiverUnavailable,
        BadRequest = 400,
        Faulted = 401
    };
    enum class ClaimGiftStatus { Success = 200, BadRequest = 400, Faulted = 401 };
    using SendGiftResult = std::function<void(SendGiftStatus)>;
    using CalimGiftResult = std::function<void(ClaimGiftStatus)>;

    /// How many players the device lets the player give a coin gift in a day.
    static constexpr int DailyLimit = 3;

    /// Raised with `ReceivedGifts` whenever a check finds any.
    static inline Event<const std::vector<GiftInfo>&> NewGiftReceived;

    /// Starts following the day's recipients of the signed-in player; again only for another player.
    void Init();
    /// The player has the coins, and has not given this player a gift today.
    static bool CanSend(const std::string& userId);
    /// Calls back once. The daily limit and a repeat are refused without asking the server.
    static void SendGift(const std::string& otherPlayerId, SendGiftResult onComplete);
    /// Calls back once. Whatever it grants arrives with the player's stats.
    static void ClaimGift(const std::string& giftUid, CalimGiftResult onComplete);
    void CheckForNewGifts();

    /// The very list in the player's stats, which each new copy of the stats overwrites in place.
    static const std::vector<GiftInfo>& ReceivedGifts();
    /// Today's recipients, as last read, with those given since.
    const std::vector<std::string>& GiftsSent() const { return _giftsSent; }

private:
    static constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::Informational, "[GiftingSystem]:"};

    void FollowSentList(const std::string& userId);

    bool _initialized = false;
    std::vector<std::string> _giftsSent;
    /// Whose list is followed, and the owner of that listener.
    std::string _followedUserId;
    std::optional<Object> _sentListener;
};

}  // namespace Pelvar
