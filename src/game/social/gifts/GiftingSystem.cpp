/*
 * Sends and claims gifts for the signed-in player and remembers who has been sent one today. That
 * list comes from a database listener on the player's daily node and also grows when a send
 * succeeds. The checks before a send read it to refuse early, while the backend's code decides the
 * result of what does go out. Init has to run after sign-in for the list to be followed. Received
 * gifts are read from the player's stats and announced when those update.
 */
#include "game/social/gifts/GiftingSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"

namespace Pelvar {

namespace db = protocol::tree;

namespace {

std::string StatusName(int code) {
    using enum GiftingSystem::SendGiftStatus;
    switch (GiftingSystem::SendGiftStatus(code)) {
        case Success: return "Success";
        case AlreadySent: return "AlreadySent";
        case ReachedDailyLimit: return "ReachedDailyLimit";
        case NotEnoughCoins: return "NotEnoughCoins";
        case ReceiverUnavailable: return "ReceiverUnavailable";
        case BadRequest: return "BadRequest";
        case Faulted: return "Faulted";
    }
    // Reached by codes outside the enum, which are then logged as their number.
    return std::to_string(code);
}

}  // namespace

// May be called repeatedly: the subscription is made once, while the sent list is followed anew
// only when the user id has changed. An empty id changes nothing.
void GiftingSystem::Init() {
    const std::string userId = PelvarPlayer::UserId();
    if (!_initialized) {
        PelvarPlayer::PlayerStatsUpdated.Add(*this, [this] { CheckForNewGifts(); });
        GetNode().KeepAcrossScenes();
        _initialized = true;
    }
    // Once a process, unless another player has signed in since.
    if (!userId.empty() && userId != _followedUserId) FollowSentList(userId);
}

void GiftingSystem::FollowSentList(const std::string& userId) {
    _followedUserId = userId;
    // Emptied at once, so that the previous player's ids do not block sends until the new list
    // arrives.
    _giftsSent.clear();
    // Replaces the object that guarded the earlier player's callbacks, so that their list does not
    // end up under the new id.
    _sentListener.emplace();
    FirebaseDatabaseClient::GetArrayFromLocation<std::string>(
        db::Join({db::Daily, db::GiftsSent, userId}),
        _sentListener->Guard([this](std::vector<std::string> sent) { _giftsSent = std::move(sent); }),
        _sentListener->Guard([this] {
            DebugLogger.Log("Could not load the list of gifts sent today.");
            _giftsSent.clear();
        }),
        _sentListener->Life());
}

// Coins equal to the gift amount are enough: with an amount of 50, a balance of 50 passes and 49
// does not.
bool GiftingSystem::CanSend(const std::string& userId) {
    const auto& sent = Instance()._giftsSent;
    return PelvarPlayer::LocalStats().Coins >= GameStatics::Data().GiftData.GiftAmount &&
           std::ranges::count(sent, userId) == 0;
}

void GiftingSystem::SendGift(const std::string& otherPlayerId, SendGiftResult onComplete) {
    GiftingSystem& self = Instance();
    // Tested first, so at the limit even a player who already got a gift is reported as
    // ReachedDailyLimit.
    if (std::ssize(self._giftsSent) >= DailyLimit) return Call(onComplete, SendGiftStatus::ReachedDailyLimit);
    if (std::ranges::count(self._giftsSent, otherPlayerId) != 0)
        return Call(onComplete, SendGiftStatus::AlreadySent);
    if (otherPlayerId.empty()) {
        DebugLogger.LogError(":[SendGift]: Invalid other player id.");
        return Call(onComplete, SendGiftStatus::Faulted);
    }
    DebugLogger.Log(":[SendGift]: Sending gift to : " + otherPlayerId + ".");
    const auto answered = self.Guard([&self, otherPlayerId, onComplete](int code) {
        // The listener may have brought the server's list first.
        if (code == int(SendGiftStatus::Success) && std::ranges::count(self._giftsSent, otherPlayerId) == 0)
            self._giftsSent.push_back(otherPlayerId);
        DebugLogger.Log(
            fmt::format(":[SendGift]: Send request sent successfully, status=: {}", StatusName(code)));
        // The backend's number is cast directly, so its codes and the enum's values have to stay
        // in step.
        Call(onComplete, SendGiftStatus(code));
    });
    // The failure callback uses nothing of this object, so it goes without a guard.
    PelvarCloudMethods::SendGift(otherPlayerId, answered,
                                 [onComplete] { Call(onComplete, SendGiftStatus::Faulted); });
}

void GiftingSystem::ClaimGift(const std::string& giftUid, CalimGiftResult onComplete) {
    if (giftUid.empty()) {
        DebugLogger.LogError(":[ClaimGift]: Invalid gift uid.");
        return Call(onComplete, ClaimGiftStatus::Faulted);
    }
    DebugLogger.Log(":[ClaimGift]: Sending claim request for gift: " + giftUid + ".");
    PelvarCloudMethods::ClaimGift(
        giftUid,
        [onComplete](int code) {
            DebugLogger.Log(
                fmt::format(":[ClaimGift]: Claim request sent successfully, responseCode=: {}", code));
            // Any code but 200 is reported as Faulted. The gift is not taken off a list here,
            // since ReceivedGifts reads the stats.
            Call(onComplete, code == 200 ? ClaimGiftStatus::Success : ClaimGiftStatus::Faulted);
        },
        [onComplete] { Call(onComplete, ClaimGiftStatus::Faulted); });
}

// Passes the whole list at each stats update while it is not empty, so subscribers can get the
// same gift more than once.
void GiftingSystem::CheckForNewGifts() {
    if (!ReceivedGifts().empty()) NewGiftReceived(ReceivedGifts());
}

const std::vector<GiftInfo>& GiftingSystem::ReceivedGifts() {
    return PelvarPlayer::LocalStats().ReceivedGifts;
}

}  // namespace Pelvar
