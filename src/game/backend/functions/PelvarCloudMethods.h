#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Callbacks.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "protocol/Refusals.h"
#include "protocol/tree/Boards.h"
#include "records/FunctionReplies.h"
#include "records/PVL_Tier.h"
#include "records/PublicChat.h"
#include "records/Tournaments.h"

namespace Pelvar {

/// The client of the server's functions. The server makes every change to coins and items; the new balance
/// arrives through the listener on the player's stats.
///
/// At most one callback of a call runs, in a later frame, and none once another scene has loaded. Guard them.
/// A record that is handed over is never null. An integer failure is the server's refusal code, from
/// `protocol::refusals`, where the comment names some, and otherwise `Failed`.
struct PelvarCloudMethods {
    static constexpr int Failed = -1;
    static inline HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly};
    /// The failure text of a post, a like or a message refused for coming too often.
    static constexpr std::string_view TooManyTries = "Too many tries";

    // Matches and rewards

    using EndGameResult =
        std::function<void(std::shared_ptr<ProfileStats> newProfileStats, const PVL_Tier& tier)>;
    using ClaimRewardResult = std::function<void(int rewardValue)>;
    using DailyGiftResult = std::function<void(const DailyGiftInfo& giftInfo)>;

    /// `EnterGame::TooFewCoins`. To retry, call it again: the stake is taken once.
    /// Pays the stake that the player was shown, which the server takes if the table had it until lately.
    static void EnterGame(const PVL_Tier& tier, VoidCallback onComplete, IntegerCallback onFailed);
    /// To retry, call it again: the prize is paid once.
    static void WinGame(const PVL_Tier& tier, int totalPucks, int maxPucksPerTurn, float matchDuration,
                        bool endedPrematurely, EndGameResult onComplete, IntegerCallback onFailed);
    /// Without an id nothing is sent; an empty one is.
    static void LoseGame(const std::optional<std::string>& nemesisId);
    /// To retry, call it again: the uses are taken once.
    static void UsePowder(int uses, VoidCallback onComplete, VoidCallback onFailed);
    /// `Rewards::AlreadyClaimed`. `tierId` may be empty.
    static void ClaimReward(const std::string& rewardId, const std::string& tierId,
                            ClaimRewardResult onComplete, IntegerCallback onFailed);
    /// `Rewards::AlreadyClaimed`. `tierId` and `segmentId` may be empty.
    static void ClaimRewardItems(const std::string& rewardId, const std::string& tierId,
                                 const std::string& segmentId, DailyGiftResult onComplete,
                                 IntegerCallback onFailed);

    // The store

    using BuyItemResult =
        std::function<void(std::shared_ptr<ProfileStats> newProfileStats, const InventoryItem& newItem)>;
    using IAPurchaseResult = std::function<void(std::shared_ptr<ProfileStats> newProfileStats,
                                                std::shared_ptr<PlayerInventory> newInventory)>;
    using GetPlayerInventoryResult = std::function<void(std::shared_ptr<PlayerInventory> inventory)>;
    using CouponInfoResult = std::function<void(const CouponInfo& couponInfo)>;
    using SetReferralResult = std::function<void(const RewardInfo& rewardInfo)>;

    /// Any of `Store`. `otherPlayerId` may be empty.
    static void BuyItem(const std::string& itemId, const std::string& itemType,
                        const std::string& otherPlayerId, BuyItemResult onComplete, IntegerCallback onFailed);
    /// `items` is a JSON array of item ids.
    static void RenewItems(const std::string& items, GetPlayerInventoryResult onComplete,
                           IntegerCallback onFailed);
    /// Both pass any refusal code on.
    static void IAPurchase(const std::string& productId, const std::string& otherPlayerId,
                           const PurchaseInfo& purchaseInfo, IAPurchaseResult onComplete,
                           IntegerCallback onFailed);
    static void OfferPurchase(const std::string& productId, const std::string& otherIds,
                              const PurchaseInfo& purchaseInfo, IAPurchaseResult onComplete,
                              IntegerCallback onFailed);
    static void SetReferral(const std::string& referreeUserId, SetReferralResult onComplete,
                            VoidCallback onFailed);
    /// Any of `Coupons`. Shows the failure banner itself.
    static void ClaimCoupon(const std::string& couponId, CouponInfoResult onComplete,
                            IntegerCallback onFailed);
    static void GetPlayerInventory(GetPlayerInventoryResult onComplete, IntegerCallback onFailed);
    static void UpdateDefaultItems(GetPlayerInventoryResult onComplete);

    // The player's own account and social actions

    /// Any other code below 400 is passed on as its number.
    enum class ChangeDisplayNameResponse {
        Success = 200,
        ReachedChangeLimit = protocol::refusals::ChangePlayerName::NoChangesLeft,
        BadRequest = 400,
        Faulted = 401
    };
    using ChangeDisplayNameResult = std::function<void(ChangeDisplayNameResponse)>;

    static void NotifyFriends(VoidCallback onComplete, VoidCallback onFailed);
    static void LikeProfile(const std::string& otherPlayerId, VoidCallback onComplete,
                            StringCallback onFailed);
    static void LikeAlbumImage(const std::string& otherPlayerId, const std::string& albumImageId,
                               const std::string& displayName, VoidCallback onComplete,
                               StringCallback onFailed);
    static void SendDM(const std::string& userId, const std::string& message, BooleanCallback onComplete,
                       StringCallback onFailed);
    static void DeleteProfile(VoidCallback onComplete, VoidCallback onFailed);
    static void ChangePlayerName(const std::string& newName, ChangeDisplayNameResult onComplete);
    /// Needs no sign-in. Without `onFailed` it completes whatever happens.
    static void SendLogs(const std::string& logs, const std::string& userId, const std::string& screen,
                         VoidCallback onComplete, VoidCallback onFailed = {});
    static void SetWeeklyRewardsSeen(
        const std::string& leaderboardName = protocol::tree::boards::WeeklyCoins);
    /// Calls back whenever the flag is found missing, for as long as `owner` lives.
    static void GetWeeklyRewardsSeen(
        const Lifetime& owner, VoidCallback OnNotFound,
        const std::string& leaderboardName = protocol::tree::boards::WeeklyCoins);

    // Gifts between players. Both pass on any code of an answer, and fail without one.

    /// 200 or a refusal of `SendGift`.
    static void SendGift(const std::string& otherPlayerId, IntegerCallback onAnswered, VoidCallback onFailed);
    /// 200 also for a gift that was claimed already.
    static void ClaimGift(const std::string& giftUid, IntegerCallback onAnswered, VoidCallback onFailed);

    // Invitations to a match, which go into a friend's inbox that only he reads

    /// `invitation` is its JSON; the server puts the sender's id in it. Fails with a refusal of
    /// `Invitations`, or `Failed`.
    static void SendInvitation(const std::string& userId, const std::string& invitation,
                               VoidCallback onComplete, IntegerCallback onFailed);
    /// Takes this player's invitation with that id, or all of his, out of the friend's inbox.
    static void WithdrawInvitation(const std::string& userId, std::optional<std::int32_t> invitationId);

    // The public chat

    /// Answers `AddThreadMessage::Posted` with the new message's id and `ChatBanned` with the post that only
    /// the sender sees. Any other code below 400 is a failure with the text "Unexpected answer".
    static void AddThreadMessage(const std::string& threadId, const std::string& message, int bubbleIndex,
                                 int fontColorIndex, StringCallback onComplete, StringCallback onFailed,
                                 std::function<void(const PublicChat::ThreadMessage&)> onBanned);

    // Pictures. One that is on the device, and the preview, are delivered inside the call.

    using SpriteResult = FirebaseStorageClient::GetSpriteResultCallback;
    using SpriteWithUserResult = FirebaseStorageClient::GetSpriteWithUserResultCallback;

    /// `avatarName` is the avatar descriptor.
    static void GetUserAvatar(const std::string& avatarName, const std::string& userId,
                              SpriteResult onSuccess, SpriteResult onPreSuccess = {},
                              VoidCallback onFailed = {});
    static void GetUserAvatar(const std::string& avatarName, const std::string& userId,
                              SpriteWithUserResult onSuccess, SpriteWithUserResult onPreSuccess = {},
                              VoidCallback onFailed = {});
    static void GetFullUserAvatar(const std::string& avatarName, const std::string& userId,
                                  SpriteResult onSuccess, SpriteResult onPreSuccess = {},
                                  VoidCallback onFailed = {});
    static void GetUserAlbumImage(const std::string& imageName, const std::string& userId,
                                  SpriteResult onSuccess, VoidCallback onFailed = {});
    static void GetFullUserAlbumImage(const std::string& imageName, const std::string& userId,
                                      SpriteResult onSuccess, VoidCallback onFailed = {});

    // Tournaments. Every failure is a refusal's code, or -1.

    using TournamentPlayerStatsResult = std::function<void(const TournamentPlayerStats&)>;
    using TournamentsResult = std::function<void(const TournamentsInfo&)>;
    using TournamentPrizeResult = std::function<void(const RewardTier&)>;

    /// `TournamentRegister`. Empty texts are sent as empty fields.
    static void TournamentRegister(const std::string& name, const std::string& email,
                                   const std::string& phone, const std::string& tournamentId,
                                   TournamentPlayerStatsResult onComplete, IntegerCallback onFailed);
    /// To retry, call it again: the match is entered once.
    static void TournamentEnterGame(const std::string& tournamentId, TournamentPlayerStatsResult onComplete,
                                    IntegerCallback onFailed);
    /// To retry, call it again: the result counts once.
    static void TournamentExitGame(bool won, const std::string& opponentId, int myScore, int otherScore,
                                   const std::string& tournamentId, TournamentPlayerStatsResult onComplete,
                                   IntegerCallback onFailed);
    static void TournamentPlayerResetReady(const std::string& tournamentId,
                                           TournamentPlayerStatsResult onComplete, IntegerCallback onFailed);
    /// Needs no sign-in. `tournamentIds` is a JSON array of ids.
    static void GetActiveTournamentList(const std::string& tournamentIds, TournamentsResult onComplete,
                                        IntegerCallback onFailed);
    /// An answer without a tier is a failure: nothing was granted that could be shown.
    static void TournamentClaimRewards(const std::string& tournamentId, TournamentPrizeResult onComplete,
                                       IntegerCallback onFailed);
    static void TournamentGetPlayerRewardTier(const std::string& tournamentId,
                                              TournamentPrizeResult onComplete, IntegerCallback onFailed);
    /// The form of the ids that `GetActiveTournamentList` takes: ["a", "b"].
    static std::string TournamentIdList(const std::vector<std::string>& ids);

    // Other players. Asking for an empty id calls nothing back.

    using GetMiniProfileResult = std::function<void(std::shared_ptr<PlayerMiniProfile>)>;
    using GetUserInfoResult = std::function<void(std::shared_ptr<UserInfo>)>;
    using GetClosePlayersResult = std::function<void(const ClosePlayers&)>;
    using GetFriendsStatesResult = std::function<void(const FriendsStates&)>;
    using GetPlayerStateResult = std::function<void(const FriendStates&)>;

    /// From the local cache, with the live state added, or else from the server.
    static void GetPlayerMiniProfile(const std::string& playerFirebaseId, GetMiniProfileResult onComplete,
                                     StringCallback onFailed = {}, bool useCache = true);
    static void GetPlayerUserInfo(const std::string& playerFirebaseId, GetUserInfoResult onComplete,
                                  StringCallback onFailed = {}, bool useCache = true);
    static void GetPlayerMiniProfileCloud(const std::string& playerFirebaseId,
                                          GetMiniProfileResult onComplete, StringCallback onFailed = {},
                                          bool useCache = true);
    static void GetPlayerUserInfoCloud(const std::string& playerFirebaseId, GetUserInfoResult onComplete,
                                       StringCallback onFailed = {}, bool useCache = true);
    static void GetClosePlayers(const std::string& bestFriendUserId, const std::string& nemesisUserId,
                                GetClosePlayersResult onComplete, StringCallback onFailed = {});
    static void GetFriendsStates(GetFriendsStatesResult onComplete, StringCallback onFailed = {});
    static void GetPlayerState(const std::string& userId, GetPlayerStateResult onComplete,
                               StringCallback onFailed = {});
};

}  // namespace Pelvar
