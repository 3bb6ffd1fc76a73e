// The targets of the functions of one feature each. A step is a user's digit, and then "NAME IDEMPOTENCY-KEY
// BODY": a name that is not one of the feature's stands for one of them all the same, so that every input
// reaches them. "$T" in the body is the user's token, "$G" the id of a gift waiting for him, and the name
// "WAIT" lets a day pass.
#include <numeric>
#include <span>

#include "fuzz/Targets.h"
#include "fuzz/server/FormSteps.h"
#include "protocol/Routes.h"

namespace fuzz {
namespace {

void PlayFunctions(std::string_view input, std::span<const std::string_view> names) {
    PlayFormSteps(input, [names](std::string_view& rest) {
        server::HttpRequest request{.Method = "POST"};
        std::string name = TakeWord(rest);
        if (name == "WAIT") {
            request.Method = name;
        } else if (std::ranges::find(names, name) == names.end()) {
            const unsigned sum = std::accumulate(
                name.begin(), name.end(), 0u, [](unsigned total, char c) { return total + std::uint8_t(c); });
            name = names[sum % names.size()];
        }
        request.Path = std::string(protocol::FunctionsPath) + name;
        request.IdempotencyKey = TakeWord(rest);
        return request;
    });
}

}  // namespace

void GiftForms(std::string_view input) {
    static constexpr std::string_view Names[] = {"SendGift", "ClaimGift", "GetUserInfo", "AddFriend",
                                                 "AcceptFriendRequest"};
    PlayFunctions(input, Names);
}

void FriendForms(std::string_view input) {
    static constexpr std::string_view Names[] = {
        "GetFriendList",       "FetchFriendRequests", "AddFriend",
        "AcceptFriendRequest", "RejectFriendRequest", "RemoveFriend",
        "ReportAndBlock",      "GetFriendsStates",    "GetPlayerMiniProfile"};
    PlayFunctions(input, Names);
}

void ChatForms(std::string_view input) {
    static constexpr std::string_view Names[] = {"AddThreadMessage_V2", "SendDM",         "NotifyFriends",
                                                 "LikeProfile",         "LikeAlbumImage", "AddFriend",
                                                 "AcceptFriendRequest"};
    PlayFunctions(input, Names);
}

void TournamentForms(std::string_view input) {
    static constexpr std::string_view Names[] = {"GetActiveTournamentList",
                                                 "TournamentRegister",
                                                 "TournamentEnterGame",
                                                 "TournamentExitGame",
                                                 "TournamentGetPlayerRewardTier",
                                                 "TournamentClaimRewards",
                                                 "LoseGame"};
    PlayFunctions(input, Names);
}

void RewardForms(std::string_view input) {
    static constexpr std::string_view Names[] = {
        "ClaimReward", "ClaimRewardItems", "ClaimCoupon", "EnterGame", "WinGame", "LoseGame", "GetUserInfo"};
    PlayFunctions(input, Names);
}

}  // namespace fuzz
