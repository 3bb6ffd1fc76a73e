#include "server/functions/Function.h"

#include <fmt/format.h>

#include "server/accounts/Bans.h"
#include "server/accounts/Sessions.h"

namespace server {
namespace {

constexpr std::size_t LongestIdempotencyKey = 128;

const Function& Find(std::string_view name) {
    static const auto functions = [] {
        std::map<std::string_view, Function> byName;
        for (const auto& group : {MatchFunctions(), RewardFunctions(), StoreFunctions(), PaymentFunctions(),
                                  SocialFunctions(), FriendFunctions(), AccountFunctions(), GiftFunctions(),
                                  ChatFunctions(), TournamentFunctions(), InvitationFunctions()}) {
            for (const Function& function : group) byName.emplace(function.Name, function);
        }
        return byName;
    }();
    if (name.ends_with('/')) name.remove_suffix(1);
    const auto found = functions.find(name);
    if (found == functions.end()) throw Refusal(status::NotFound, "There is no such function.");
    return found->second;
}

std::string Caller(Store& store, const Function& function, const Form& form) {
    if (function.Callers == Function::Access::Anyone) return {};
    std::string userId = Sessions(store).RequireUser(Sessions::Kind::Token, form.Text(function.TokenField));
    if (function.Callers == Function::Access::Player) Bans(store).RefuseIfBanned(userId);
    return userId;
}

std::optional<HttpResponse> EarlierResponse(const Call& call, const std::string& key) {
    auto row = call.Store.Sql.Query("SELECT status, body FROM replies WHERE user = :user AND key = :key",
                                    {{":user", call.UserId}, {":key", key}});
    if (!row.Step()) return std::nullopt;
    return HttpResponse{int(row.Integer(0)), row.Text(1)};
}

void Remember(const Call& call, const std::string& key, const HttpResponse& response) {
    // Selected from the accounts, because the call may have deleted its own.
    call.Store.Sql.Execute(
        "INSERT INTO replies SELECT user, :key, :now, :status, :body FROM accounts WHERE user = :user",
        {{":user", call.UserId},
         {":key", key},
         {":now", call.Store.Now().value},
         {":status", response.Status},
         {":body", response.Body}});
}

}  // namespace

std::string Function::TokenOf(std::string_view name, const HttpRequest& request) {
    try {
        return Form(request).Text(Find(name).TokenField);
    } catch (const Refusal&) {
        // The call itself is refused the same way.
        return {};
    }
}

HttpResponse Function::Run(Store& store, Sittings& sittings, Throttles& throttles, std::string_view name,
                           const HttpRequest& request) {
    const Function& function = Find(name);
    const Form form(request);
    if (request.IdempotencyKey.size() > LongestIdempotencyKey)
        throw Refusal(status::BadRequest, "The idempotency key is too long.");
    const bool keyed = !request.IdempotencyKey.empty();
    const std::string key = fmt::format("{} {}", function.Name, request.IdempotencyKey);

    HttpResponse response;
    bool counted = false;
    store.Transact([&] {
        Call call(store, sittings, form, Caller(store, function, form));
        // Once, though the transaction may be tried again.
        if (function.PerAccount && !std::exchange(counted, true))
            throttles.Take(function.Name, function.PerAccount, call.UserId, store.Now());
        if (auto earlier = keyed ? EarlierResponse(call, key) : std::nullopt) {
            response = std::move(*earlier);
            return;
        }
        response = function.Handler(call);
        call.SavePlayers();
        if (keyed) Remember(call, key, response);
    });
    return response;
}

}  // namespace server
