/*
 * Sends the player's own social and account actions to the server and keeps the weekly rewards
 * flag. Most functions describe their request as a CloudCall, with the failure callback inside it
 * and the success callback given to Send or SendAndRead. SendLogs builds a plain HTTP request
 * instead, and the flag is written and watched directly in the Firebase database. The flag's path
 * contains the local player's id, so the local mini profile must be in place before either flag
 * function is called.
 */
#include "base/Utf8.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/http/HttpRequests.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/Later.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Account.h"
#include "protocol/functions/Social.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"

namespace Pelvar {

namespace db = protocol::tree;

namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

// Both kinds of like share the name "LikePlayer" and the same wording; only the server function
// and its fields differ.
void SendLike(std::string_view function, protocol::FormFields fields, VoidCallback onComplete,
              StringCallback onFailed) {
    CloudCall{.Name = "LikePlayer",
              .Function = function,
              .Fields = std::move(fields),
              .Words = CloudCall::Like,
              .SuccessLine = "successfully",
              .OnFailed = CloudCall::WithText(onFailed)}
        .Send(onComplete);
}

// Writer and reader both take the path from here, so they cannot drift apart. The id is read at
// the moment of the call: a watch that has begun stays on the path of the player who was local
// then.
std::string WeeklyFlagPath(const std::string& leaderboardName) {
    return db::Join({db::Weekly, leaderboardName, PelvarPlayer::LocalMiniProfile().UserId});
}

}  // namespace

void PelvarCloudMethods::NotifyFriends(VoidCallback onComplete, VoidCallback onFailed) {
    // Two refusals still run onComplete: nobody being online and having no friends. The second is
    // marked as an error all the same, so the caller cannot tell either from a real notification.
    CloudCall{.Name = fn::NotifyFriends::Name,
              .SuccessLine = "successfully notified friends",
              .Answers = {{.Code = refusals::NotifyFriends::NobodyOnline,
                           .Line = "Completed but did not notify anyone",
                           .Succeeds = true},
                          {.Code = refusals::NotifyFriends::NoFriends,
                           .Line = "Friend list not found",
                           .Succeeds = true,
                           .IsError = true}},
              .OnFailed = CloudCall::Bare(onFailed)}
        .Send(onComplete);
}

void PelvarCloudMethods::LikeProfile(const std::string& otherPlayerId, VoidCallback onComplete,
                                     StringCallback onFailed) {
    SendLike(fn::LikeProfile::Name, {{fn::LikeProfile::OtherPlayer, otherPlayerId}}, onComplete, onFailed);
}

void PelvarCloudMethods::LikeAlbumImage(const std::string& otherPlayerId, const std::string& albumImageId,
                                        const std::string& displayName, VoidCallback onComplete,
                                        StringCallback onFailed) {
    namespace form = fn::LikeAlbumImage;
    SendLike(form::Name,
             {{form::OtherPlayerId, otherPlayerId},
              {form::AlbumImageId, albumImageId},
              {form::DisplayName, displayName}},
             onComplete, onFailed);
}

void PelvarCloudMethods::SendDM(const std::string& userId, const std::string& message,
                                BooleanCallback onComplete, StringCallback onFailed) {
    CloudCall{.Name = fn::SendDM::Name,
              .Fields = {{fn::SendDM::OtherPlayerId, userId}, {fn::SendDM::Message, message}},
              .Timeout = CloudCall::QuickTimeout,
              .Keyed = CloudCall::Key::EachCall,
              .Words = CloudCall::Social,
              .ReplyLine = "message sent {0}.",
              .SuccessCode = refusals::Reach::MessageSent,
              .Immediate = CloudCall::AtOnce::AllButTokenFailure,
              .OnFailed = CloudCall::WithText(onFailed)}
        .SendAndRead([onComplete](const std::string& body, int) -> Action {
            // A successful code alone does not mean the message was sent; the body decides. " True
            // " is trimmed and lowered to "true" and gives true, while "false" or an empty body
            // gives onComplete(false), not onFailed. The comparison is made while the body is at
            // hand, so the returned action holds only a bool.
            return [onComplete, sent = base::ToLower(base::Trim(body)) == "true"] { Call(onComplete, sent); };
        });
}

void PelvarCloudMethods::DeleteProfile(VoidCallback onComplete, VoidCallback onFailed) {
    // The only call here that sets Path and ForceFreshToken. The failure callback takes no
    // argument, so the caller learns that the deletion failed but not why.
    CloudCall{.Name = fn::DeleteProfile::Name,
              .Path = fn::DeleteProfile::Name,
              .ForceFreshToken = true,
              .SuccessLine = "successfully deleted",
              .Immediate = CloudCall::AtOnce::All,
              .OnFailed = CloudCall::Bare(onFailed)}
        .Send(onComplete);
}

// There is no separate failure callback: refusals, faults and success all reach onComplete, told
// apart by the response value.
void PelvarCloudMethods::ChangePlayerName(const std::string& newName, ChangeDisplayNameResult onComplete) {
    if (newName.empty()) {
        DebugLogger.LogError("[PelvarCloudMethods]::[ChangePlayerName]: Invalid name.");
        // Nothing is sent for an empty name. The answer still goes through CallLater, so
        // onComplete does not run inside the caller's own call.
        return CallLater(onComplete, ChangeDisplayNameResponse::Faulted);
    }
    DebugLogger.Log(
        "[PelvarCloudMethods]::[ChangePlayerName]: Sending change name request, newName= " + newName + ".");
    // Name is just the log label, with its brackets and colon; Function holds the name the server
    // knows. A failed call is reported as Faulted, whatever the cause.
    CloudCall{.Name = "[ChangePlayerName]:",
              .Function = fn::ChangePlayerName::Name,
              .Fields = {{fn::ChangePlayerName::NewName, newName}},
              .Keyed = CloudCall::Key::EachCall,
              .Words = CloudCall::Rename,
              .ReplyLine = "Display name was changed successfully, result=: {0}",
              .SuccessCode = CloudCall::AnyCode,
              .Immediate = CloudCall::AtOnce::TransportFailure,
              .OnFailed = CloudCall::Bare([=] { Call(onComplete, ChangeDisplayNameResponse::Faulted); })}
        .SendAndRead([onComplete](const std::string&, int code) -> Action {
            // The enum has int beneath it, so a code without an enumerator is still a valid value:
            // 200 becomes Success, while 250 would arrive as a response that has no name. Code
            // that switches over the response needs a default branch.
            return [onComplete, code] { Call(onComplete, static_cast<ChangeDisplayNameResponse>(code)); };
        });
}

void PelvarCloudMethods::SendLogs(const std::string& logs, const std::string& userId,
                                  const std::string& screen, VoidCallback onComplete, VoidCallback onFailed) {
    namespace form = fn::SendLogs;
    HttpPostRequest request(FunctionUrl(std::string(form::Name) + "/"));
    request.AddParameter(form::Logs, logs);
    // An empty user id or screen is left out of the form altogether, while the logs field is sent
    // even when empty.
    if (!userId.empty()) request.AddParameter(form::UserId, userId);
    if (!screen.empty()) request.AddParameter(form::Screen, screen);
    // Has to come before Catch, whose handler copies onFailed; a later assignment would not reach
    // it.
    if (!onFailed) onFailed = onComplete;
    request.Then([onComplete](const auto&...) { CallLater(onComplete); })
        .Catch([onFailed](const auto&...) { CallLater(onFailed); })
        .Send();
}

void PelvarCloudMethods::SetWeeklyRewardsSeen(const std::string& leaderboardName) {
    // No callback is passed, so the caller does not hear whether the write succeeded.
    FirebaseDatabaseClient::SetValue(WeeklyFlagPath(leaderboardName), true);
}

void PelvarCloudMethods::GetWeeklyRewardsSeen(const Lifetime& owner, VoidCallback OnNotFound,
                                              const std::string& leaderboardName) {
    const auto onFlag = [OnNotFound](const std::string& flag) {
        // Only the presence of a value counts, not what it says: a stored false would read as the
        // text "false" and pass as seen. To make the rewards unseen again, the value must be
        // removed.
        if (flag.empty()) Call(OnNotFound);
    };
    FirebaseDatabaseClient::GetRawDataFromLocation(WeeklyFlagPath(leaderboardName), onFlag, {}, owner);
}

}  // namespace Pelvar
