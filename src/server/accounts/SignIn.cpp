#include "server/accounts/SignIn.h"

#include <fmt/format.h>

#include "base/Files.h"
#include "server/accounts/Secrets.h"

namespace server {
namespace {

using enum Sessions::Kind;

constexpr int FreeAttempts = 5;
constexpr std::int64_t LongestWaitMs = 15 * 60 * 1000;
constexpr std::int64_t SweepIntervalMs = 60 * 1000;
constexpr std::size_t MostAddressesWatched = 10'000;
constexpr std::size_t LongestProviderToken = 2048;
constexpr int MostResetCodes = 3;

/// Hashes a new password off the server's thread, and goes on with the hash.
HttpResponse WithNewPassword(const Form& form, std::function<HttpResponse(const std::string& hash)> then) {
    Accounts::CheckNewPassword(form.Text("secret"));
    return HttpResponse::After([password = form.Text("secret"), then]() -> HttpResponse::Step {
        return [then, hash = HashPassword(password)] { return then(hash); };
    });
}

}  // namespace

HttpResponse SignIn::Handle(std::string_view action, const HttpRequest& request) {
    static const std::map<std::string_view, HttpResponse (SignIn::*)(const Form&)> actions{
        {"guest", &SignIn::AsGuest},   {"signin", &SignIn::WithCredential}, {"register", &SignIn::Register},
        {"link", &SignIn::Link},       {"refresh", &SignIn::Refresh},       {"rename", &SignIn::Rename},
        {"signout", &SignIn::SignOut}, {"forgot", &SignIn::SendResetCode},  {"reset", &SignIn::ResetPassword},
    };
    const auto found = actions.find(action);
    if (found == actions.end()) throw Refusal(status::NotFound, "There is no such action.");
    return (this->*found->second)(Form(request));
}

HttpResponse SignIn::AsGuest(const Form&) {
    return Start([this] { return _accounts.Create(); });
}

HttpResponse SignIn::WithCredential(const Form& form) {
    if (form.Text("provider") == protocol::EmailProvider) return WithPassword(form);
    const protocol::Identity identity = ProviderIdentity(form);
    return Start([&] {
        const auto owner = _accounts.OwnerOf(identity);
        return owner ? owner->UserId : _accounts.CreateWith(identity, {});
    });
}

HttpResponse SignIn::WithPassword(const Form& form) {
    const protocol::Identity identity = Accounts::EmailIdentity(form.Text("email"));
    const std::string hash = _accounts.OwnerOf(identity).value_or(Accounts::Owner{}).PasswordHash;
    CountAttempt(identity.Email, !hash.empty());
    return HttpResponse::After([=, this, password = form.Text("secret")]() -> HttpResponse::Step {
        return [=, this, matches = MatchesPassword(password, hash)] {
            // The password may have been reset, or the account deleted, during the check.
            const auto owner = _accounts.OwnerOf(identity);
            if (!matches || !owner || owner->PasswordHash != hash) {
                throw Refusal(status::Forbidden, "The e-mail address or the password is wrong.");
            }
            _attempts.erase(identity.Email);
            return Start([&] { return owner->UserId; });
        };
    });
}

HttpResponse SignIn::Register(const Form& form) {
    return WithNewPassword(
        form, [this, identity = Accounts::EmailIdentity(form.Text("email"))](const std::string& hash) {
            return Start([&] { return _accounts.CreateWith(identity, hash); });
        });
}

HttpResponse SignIn::Link(const Form& form) {
    _sessions.RequireUser(DeviceKey, form.Text("key"));
    const bool isEmail = form.Text("provider") == protocol::EmailProvider;
    const auto identity = isEmail ? Accounts::EmailIdentity(form.Text("email")) : ProviderIdentity(form);
    const auto link = [this, form, identity](const std::string& hash) {
        return Continue(form, [&](const std::string& userId) { _accounts.Link(userId, identity, hash); });
    };
    return isEmail ? WithNewPassword(form, link) : link({});
}

HttpResponse SignIn::Refresh(const Form& form) {
    return Continue(form, [&](const std::string&) { _sessions.Prolong(form.Text("key")); });
}

HttpResponse SignIn::Rename(const Form& form) {
    return Continue(form, [&](const std::string& userId) { _accounts.Rename(userId, form.Text("name")); });
}

HttpResponse SignIn::SignOut(const Form& form) {
    const std::string& key = form.Text("key");
    if (const auto userId = _sessions.UserOf(DeviceKey, key))
        _store.Transact([&] { _sessions.Revoke(*userId, key); });
    return {};
}

HttpResponse SignIn::SendResetCode(const Form& form) {
    const protocol::Identity identity = Accounts::EmailIdentity(form.Text("email"));
    const auto owner = _accounts.OwnerOf(identity);
    // The answer is the same either way, so that it does not tell who has an account.
    if (!owner || _sessions.CountOf(ResetCode, owner->UserId) >= MostResetCodes) return {};
    _store.Transact([&] {
        const std::string mail = fmt::format(
            "To: {}\nSubject: Reset your Pelvar password\n\nYour reset code, good for one hour:\n\n{}\n\n"
            "If you did not ask for it, ignore this message.\n",
            identity.Email, _sessions.Issue(ResetCode, owner->UserId));
        const std::string name = fmt::format("{}-{}.eml", _store.Now().value, RandomText(6));
        if (!base::WriteFileAtomically(_store.Settings.DataFolder / "outbox" / name, mail)) {
            throw std::runtime_error("The outbox cannot be written to.");
        }
    });
    return {};
}

HttpResponse SignIn::ResetPassword(const Form& form) {
    _sessions.RequireUser(ResetCode, form.Text("code"));
    return WithNewPassword(form, [this, code = form.Text("code")](const std::string& hash) {
        _store.Transact([&] {
            const std::string userId = _sessions.RequireUser(ResetCode, code);
            _accounts.SetPassword(userId, hash);
            _sessions.RevokeAll(userId);
        });
        return HttpResponse{status::Ok, "The password has been changed."};
    });
}

protocol::Identity SignIn::ProviderIdentity(const Form& form) const {
    if (!_store.Settings.Sandbox) throw Refusal(status::Forbidden, "This server takes no provider sign-ins.");
    const std::string& provider = form.Text("provider");
    const std::string& token = form.Text("secret");
    auto identity = token.size() + provider.size() <= LongestProviderToken
                        ? protocol::ReadTestProviderToken(token)
                        : std::nullopt;
    if (!identity || identity->ProviderUserId.empty() || provider.empty()) {
        throw Refusal(status::BadRequest, "The provider's token is not valid.");
    }
    // Not the token's word for it, or a test token could claim somebody's e-mail identity.
    identity->ProviderId = provider;
    return *identity;
}

void SignIn::CountAttempt(const std::string& email, bool hasAccount) {
    const JDateTime now = _store.Now();
    if (_attempts.size() >= MostAddressesWatched && now >= _nextSweep) {
        std::erase_if(_attempts, [&](const auto& entry) {
            return entry.second.Last.AddMilliseconds(LongestWaitMs) < now;
        });
        _nextSweep = now.AddMilliseconds(SweepIntervalMs);
    }
    // A flood of invented addresses must not grow the table without end.
    if (_attempts.size() >= MostAddressesWatched && !hasAccount) return;
    Attempts& attempts = _attempts[email];
    if (const int extra = attempts.Count - FreeAttempts; extra >= 0) {
        const std::int64_t wait = std::min(LongestWaitMs, std::int64_t(2000) << std::min(extra, 16));
        if (now < attempts.Last.AddMilliseconds(wait))
            throw Refusal(status::TooManyRequests, "Too many attempts. Try again later.");
    }
    // Counted before the check, so that attempts made side by side count too. A success clears it.
    attempts = {attempts.Count + 1, now};
}

HttpResponse SignIn::Start(const std::function<std::string()>& findUser) {
    protocol::SignInReply reply;
    _store.Transact([&] {
        const std::string userId = findUser();
        const std::string key = _sessions.Issue(DeviceKey, userId);
        reply = Reply(userId, key);
        reply.DeviceKey = key;
    });
    return HttpResponse::Json(reply);
}

HttpResponse SignIn::Continue(const Form& form, const std::function<void(const std::string&)>& change) {
    protocol::SignInReply reply;
    _store.Transact([&] {
        const std::string userId = _sessions.RequireUser(DeviceKey, form.Text("key"));
        change(userId);
        reply = Reply(userId, form.Text("key"));
    });
    return HttpResponse::Json(reply);
}

protocol::SignInReply SignIn::Reply(const std::string& userId, const std::string& deviceKey) {
    return {.Account = _accounts.Describe(userId),
            .Token = _sessions.Issue(Token, userId, deviceKey),
            .TokenSeconds = Sessions::TokenSeconds};
}

}  // namespace server
