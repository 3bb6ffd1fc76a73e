/*
 * Handles calls about a player's account: name, profile version, deletion, bans and logs. The
 * table at the end pairs each protocol name with its handler and, for some, an access level. A
 * handler takes its input from the Call and returns an empty or JSON response, or throws a
 * Refusal.
 */
#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Account.h"
#include "protocol/tree/Player.h"
#include "server/accounts/Bans.h"
#include "server/functions/Function.h"
#include "server/operator/Reports.h"
#include "server/players/Profiles.h"

namespace server {

namespace db = protocol::tree;
namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

HttpResponse ChangePlayerName(Call& call) {
    const std::string name = base::Trim(call.Form.Text(fn::ChangePlayerName::NewName));
    if (!Profiles::IsNameAllowed(call.Store, name))
        throw Refusal(status::BadRequest, "This name is not allowed.");
    Player& me = call.Me();
    // Returns before the count is touched, so sending the current name again costs no change.
    if (name == me.Profile().DisplayName) return {};
    // Until the account is finished, a change costs nothing. After that, a count of 1 lets this
    // change through and drops to 0, and the next new name is refused.
    if (me.Stats.FinishedCreatingAccount) {
        if (me.Stats.DisplayNameChanges <= 0)
            throw Refusal(refusals::ChangePlayerName::NoChangesLeft, "No name changes are left.");
        --me.Stats.DisplayNameChanges;
    }
    me.SetProfileField(db::player::DisplayName, name);
    return {};
}

/// Every profile has had the current layout since its creation, so there is nothing to convert yet.
HttpResponse UpdateProfile(Call& call) {
    call.Store.Tree.Write(call.Me().Paths.Root / db::player::ProfileVersion, Profiles::CurrentVersion);
    return {};
}

// Goes by the id and not through `Me()`, so this handler leaves no Player in the call for
// `SavePlayers` to save after the deletion.
HttpResponse DeleteProfile(Call& call) {
    Profiles::Delete(call.Store, call.UserId);
    return {};
}

HttpResponse CheckPlayerBan(Call& call) {
    return HttpResponse::Json(
        Bans(call.Store).StatusOf(Bans::Kind::Player, call.Form.Text(fn::CheckPlayerBan::UserId)));
}

HttpResponse CheckDeviceBan(Call& call) {
    return HttpResponse::Json(
        Bans(call.Store).StatusOf(Bans::Kind::Device, call.Form.Text(fn::CheckDeviceBan::DeviceId)));
}

HttpResponse SendLogs(Call& call) {
    Reports(call.Store).Add("logs", call.Form);
    return {};
}

}  // namespace

std::vector<Function> AccountFunctions() {
    return {{fn::ChangePlayerName::Name, ChangePlayerName},
            {fn::UpdateProfile::Name, UpdateProfile},
            {fn::DeleteProfile::Name, DeleteProfile, Function::Access::Account},
            {fn::CheckPlayerBan::Name, CheckPlayerBan, Function::Access::Anyone},
            {fn::CheckDeviceBan::Name, CheckDeviceBan, Function::Access::Anyone},
            {fn::SendLogs::Name, SendLogs, Function::Access::Anyone}};
}

}  // namespace server
