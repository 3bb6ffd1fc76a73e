/*
 * Finds the function that a request names and runs its handler in one transaction. Within it, the
 * caller is identified by the token in the form, the call is counted if the function has a limit
 * per account, and then either the answer stored under the idempotency key is repeated or the
 * handler runs, the players are saved and the new answer is stored. The stored answer and the
 * handler's effects are therefore kept or dropped together.
 */
#include "server/functions/Function.h"

#include <fmt/format.h>

#include "server/accounts/Bans.h"
#include "server/accounts/Secrets.h"
#include "server/accounts/Sessions.h"

namespace server {
namespace {

constexpr std::size_t LongestIdempotencyKey = 128;

const Function& Find(std::string_view name) {
    // Built on the first call and kept, so the returned references stay valid. The keys only view
    // the names, whose characters must outlive the map. Of two functions with the same name,
    // emplace keeps the first.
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

struct Caller {
    std::string UserId;
    bool HasProfile = false;
    /// The answer that an earlier call with the same idempotency key got.
    std::optional<HttpResponse> Earlier;
};

std::optional<HttpResponse> EarlierResponse(Store& store, const std::string& userId, const std::string& key) {
    auto row = store.Sql.Query("SELECT status, body FROM replies WHERE user = :user AND key = :key",
                               {{":user", userId}, {":key", key}});
    if (!row.Step()) return std::nullopt;
    return HttpResponse{int(row.Integer(0)), row.Text(1)};
}

/// Who calls, checked as `Sessions` and `Bans` check him, whether he has a profile, and the earlier answer:
/// in one statement, since each is a round trip to a database server.
Caller Identify(Store& store, const Function& function, const Form& form, const std::string* key) {
    // No token is read in this case, so the user id stays empty and the profile flag false.
    if (function.Callers == Function::Access::Anyone)
        return {.Earlier = key ? EarlierResponse(store, {}, *key) : std::nullopt};
    // Without a key, replies are not read, so that the call does not conflict with those that add one.
    const std::string_view sql =
        key ? "SELECT secrets.user, EXISTS (SELECT 1 FROM bans WHERE bans.kind = :ban "
              "AND subject = secrets.user AND (until IS NULL OR until > :now)), replies.status, "
              "replies.body, "
              "EXISTS (SELECT 1 FROM players WHERE players.user = secrets.user) FROM secrets LEFT JOIN "
              "replies ON replies.user = secrets.user AND replies.key = :key "
              "WHERE hash = :hash AND secrets.kind = :kind AND expires > :now"
            : "SELECT secrets.user, EXISTS (SELECT 1 FROM bans WHERE bans.kind = :ban "
              "AND subject = secrets.user AND (until IS NULL OR until > :now)), NULL, NULL, "
              "EXISTS (SELECT 1 FROM players WHERE players.user = secrets.user) FROM secrets WHERE hash = "
              ":hash AND secrets.kind = :kind AND expires > :now";
    // Both statements give the same five columns: user, banned, status, body, has a profile. A
    // token that is unknown, expired or of another kind gives no row, while a missing reply still
    // gives one, with a null status.
    base::SqlStatement row = store.Sql.Query(sql, {{":hash", HashSecret(form.Text(function.TokenField))},
                                                   {":kind", int(Sessions::Kind::Token)},
                                                   {":ban", int(Bans::Kind::Player)},
                                                   {":now", store.Now().value}});
    // Only the statement with a key has this parameter.
    if (key) row.Bind(":key", *key);
    if (!row.Step()) throw Refusal(status::Unauthorized, Sessions::NotValid);
    // A function with Account access lets a banned user through.
    if (function.Callers == Function::Access::Player && row.Integer(1) != 0)
        throw Refusal(status::Forbidden, Bans::Banned);
    Caller caller{.UserId = row.Text(0), .HasProfile = row.Integer(4) != 0};
    if (key && !row.IsNull(2)) caller.Earlier = HttpResponse{int(row.Integer(2)), row.Text(3)};
    return caller;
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

HttpResponse Function::Run(Store& store, Sittings& sittings, const Throttles& throttles,
                           std::string_view name, const HttpRequest& request) {
    const Function& function = Find(name);
    const Form form(request);
    if (request.IdempotencyKey.size() > LongestIdempotencyKey)
        throw Refusal(status::BadRequest, "The idempotency key is too long.");
    const bool keyed = !request.IdempotencyKey.empty();
    // The function's name is part of the key, so the same key sent to two functions stands for two
    // separate calls.
    const std::string key = fmt::format("{} {}", function.Name, request.IdempotencyKey);

    HttpResponse response;
    std::string userId;
    // In the attempt that the call's transaction last made.
    bool counted = false;
    try {
        store.Transact([&] {
            // The transaction may be attempted more than once, and each attempt starts uncounted.
            // If Take itself refuses, this stays false and the handler below adds no count.
            counted = false;
            Caller caller = Identify(store, function, form, keyed ? &key : nullptr);
            // Copied before the id is moved into the call, because it is needed after the
            // transaction.
            userId = caller.UserId;
            Call call(store, sittings, form, std::move(caller.UserId), caller.HasProfile);
            if (function.PerAccount) {
                // Comes before the earlier answer is used, so a repeated call counts too.
                throttles.Take(store, function.Name, function.PerAccount, call.UserId);
                counted = true;
            }
            if (caller.Earlier) {
                response = std::move(*caller.Earlier);
                return;
            }
            response = function.Handler(call);
            call.SavePlayers();
            // Reached only when the handler returns. A thrown refusal is not stored, so a retry
            // with the same key runs the handler again.
            if (keyed) Remember(call, key, response);
        });
    } catch (const Refusal&) {
        // The refusal undid the transaction and the count taken in it, so the call is counted here
        // once more.
        if (counted) throttles.TakeAfterRefusal(store, function.Name, function.PerAccount, userId);
        throw;
    }
    response.Caller = std::move(userId);
    return response;
}

}  // namespace server
