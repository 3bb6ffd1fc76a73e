/*
 * Answers the account actions, each picked by name in `Handle`. Sign-ins end in `Start`, which
 * issues a device key; changes to an account that is signed in go through `Continue`, which asks
 * for that key; both reply with a new token. Passwords are hashed and checked in the steps of
 * `HttpResponse::After`, off the server's thread, and other requests may run meanwhile, so what
 * was read from the store before is looked up again afterwards. Codes leave as mail files in the
 * outbox folder.
 */
#include "server/accounts/SignIn.h"

#include <fmt/format.h>

#include "base/Files.h"
#include "protocol/Accounts.h"
#include "server/accounts/Secrets.h"

namespace server {
namespace {

using enum Sessions::Kind;

constexpr std::int64_t MinuteMs = 60 * 1000;
/// Five wrong passwords in a row, and then one every three minutes.
constexpr ClientLimit::Rate PasswordAttempts{.Burst = 5, .RefillMs = 3 * MinuteMs};
/// A family behind one address may start a few at once; a flood of them waits.
constexpr ClientLimit::Rate NewAccounts{.Burst = 20, .RefillMs = 3 * MinuteMs};
// In bytes, for the token and the provider's name together.
constexpr std::size_t LongestProviderToken = 2048;
// How many reset codes of one account may be good at once.
constexpr int MostResetCodes = 3;

/// Hashes a new password off the server's thread, and goes on with the hash.
HttpResponse WithNewPassword(const Form& form, std::function<HttpResponse(const std::string& hash)> then) {
    // Refused here, before any time goes into hashing.
    Accounts::CheckNewPassword(form.Text("secret"));
    // The outer step hashes, and the one it returns goes on with the store. Both hold copies, as
    // the form does not outlive `Handle`.
    return HttpResponse::After(form.Client(), [password = form.Text("secret"), then]() -> HttpResponse::Step {
        return [then, hash = HashPassword(password)] { return then(hash); };
    });
}

}  // namespace

SignIn::SignIn(Store& store)
    : _store(store),
      _accounts(store),
      _sessions(store),
      _passwordAttempts(PasswordAttempts, "Too many attempts. Try again later."),
      _newAccounts(NewAccounts, "Too many new accounts from this address. Try again later.") {}

HttpResponse SignIn::Handle(std::string_view action, const HttpRequest& request) {
    static const std::map<std::string_view, HttpResponse (SignIn::*)(const Form&)> actions{
        {"guest", &SignIn::AsGuest},
        {"signin", &SignIn::WithCredential},
        {"register", &SignIn::Register},
        {"link", &SignIn::Link},
        {protocol::RefreshAction, &SignIn::Refresh},
        {"rename", &SignIn::Rename},
        {"signout", &SignIn::SignOut},
        {"forgot", &SignIn::SendResetCode},
        {"reset", &SignIn::ResetPassword},
        {"confirm", &SignIn::Confirm},
    };
    const auto found = actions.find(action);
    if (found == actions.end()) throw Refusal(status::NotFound, "There is no such action.");
    // The form is a temporary, gone once the method returns, so steps that run later must copy
    // what they need from it.
    return (this->*found->second)(Form(request));
}

HttpResponse SignIn::AsGuest(const Form& form) {
    _newAccounts.Take(form.Client(), _store.Now());
    return Start([this] { return _accounts.Create(); });
}

HttpResponse SignIn::WithCredential(const Form& form) {
    if (form.Text("provider") == protocol::EmailProvider) return WithPassword(form);
    const protocol::Identity identity = ProviderIdentity(form);
    // Only a sign-in that makes an account counts against the address; a known identity returns
    // before that.
    return Start([&] {
        if (const auto owner = _accounts.OwnerOf(identity)) return owner->UserId;
        _newAccounts.Take(form.Client(), _store.Now());
        return _accounts.CreateWith(identity, {});
    });
}

HttpResponse SignIn::WithPassword(const Form& form) {
    const protocol::Identity identity = Accounts::EmailIdentity(form.Text("email"));
    // An unknown address goes on with an empty hash, and so meets the same steps and the same
    // refusal as a wrong password.
    const std::string hash = _accounts.OwnerOf(identity).value_or(Accounts::Owner{}).PasswordHash;
    // Taken before the check rather than after a failure, so that attempts whose checks run side
    // by side all count. The right password gets it back below.
    _passwordAttempts.Take(form.Client(), _store.Now());
    return HttpResponse::After(
        form.Client(), [=, this, password = form.Text("secret")]() -> HttpResponse::Step {
            // The password is checked while this capture is set up, still in the outer step; the
            // body runs after it.
            return [=, this, client = form.Client(), matches = MatchesPassword(password, hash)] {
                // The password may have been reset, or the account deleted, during the check.
                const auto owner = _accounts.OwnerOf(identity);
                // An unconfirmed address ends here as well, since the prefix keeps its hash from
                // matching.
                if (!matches || !owner || owner->PasswordHash != hash) {
                    throw Refusal(status::Forbidden, "The e-mail address or the password is wrong.");
                }
                _passwordAttempts.Refund(client, _store.Now());
                return Start([&] { return owner->UserId; });
            };
        });
}

HttpResponse SignIn::Register(const Form& form) {
    const protocol::Identity identity = Accounts::EmailIdentity(form.Text("email"));
    // Counted whether or not the address has an account, so that a refusal does not tell either.
    _newAccounts.Take(form.Client(), _store.Now());
    // The answer is the same either way; only the mail to the address differs.
    return WithNewPassword(form, [this, identity](const std::string& hash) {
        // The owner is looked up only now, after the hashing: of two registrations for one
        // address, the later finds the first one's account and mails a code instead of failing in
        // `CreateWith`.
        _store.Transact([&] {
            if (const auto owner = _accounts.OwnerOf(identity)) {
                const auto code = NewResetCode(owner->UserId);
                // Enough codes are still good, so no mail goes out, and the answer stays the same.
                if (!code) return;
                Mail(identity.Email, "Somebody asked for a new Pelvar account",
                     fmt::format("Somebody asked to make a Pelvar account with this address, which has one "
                                 "already. If it was you, sign in with your password, or set a new one with "
                                 "this code, good for one hour:\n\n{}\n\nIf it was not you, ignore this "
                                 "message: nothing has changed.\n",
                                 *code));
                return;
            }
            const std::string userId = _accounts.CreateUnconfirmed(identity, hash);
            Mail(identity.Email, "Confirm your Pelvar account",
                 fmt::format("To finish making your account, confirm your address with this code, good for "
                             "one hour:\n\n{}\n\nIf you did not ask for an account, ignore this message.\n",
                             _sessions.Issue(Confirmation, userId)));
        });
        return HttpResponse{};
    });
}

HttpResponse SignIn::Confirm(const Form& form) {
    _store.Transact([&] {
        const std::string userId = _sessions.RequireUser(Confirmation, form.Text("code"));
        _accounts.Confirm(userId);
        // Makes the code work only once.
        _sessions.Revoke(userId, form.Text("code"));
    });
    return {status::Ok, "The account is ready: sign in with its address and password."};
}

HttpResponse SignIn::Link(const Form& form) {
    // Refuses a bad key before any other work. `Continue` asks again inside its transaction, as
    // the key may be revoked while a password is hashed.
    _sessions.RequireUser(DeviceKey, form.Text("key"));
    if (form.Text("provider") == protocol::EmailProvider) return LinkEmail(form);
    const protocol::Identity identity = ProviderIdentity(form);
    return Continue(form, [&](const std::string& userId) { _accounts.Link(userId, identity, {}); });
}

HttpResponse SignIn::LinkEmail(const Form& form) {
    const protocol::Identity identity = Accounts::EmailIdentity(form.Text("email"));
    // As registering does: each asks for a mail.
    _newAccounts.Take(form.Client(), _store.Now());
    // The answer is the same whoever has the address; only the mail to it differs. The address is linked
    // once its owner has shown that it is theirs.
    return WithNewPassword(form, [this, form, identity](const std::string& hash) {
        return Continue(form, [&](const std::string& userId) {
            // The user's own confirmed address is refused, another user's brings only a notice to
            // its owner, and a free one, or the user's own unconfirmed one, is linked with the new
            // hash.
            if (const auto owner = _accounts.OwnerOf(identity)) {
                // This refusal gives nothing away: the user's confirmed addresses are in every
                // reply to them.
                if (owner->UserId == userId && !Accounts::IsUnconfirmed(owner->PasswordHash))
                    throw Refusal(status::Conflict, "The account is already linked to this provider.");
                if (owner->UserId != userId) {
                    Mail(identity.Email, "Somebody asked to link this address",
                         "Somebody asked to link this address to a Pelvar account, but it belongs to another "
                         "one already, so nothing has changed.\n\nIf it was you, sign in with the address "
                         "and its password instead.\n");
                    // Leaves only the change; `Continue` still replies. As `Describe` omits
                    // unconfirmed addresses, the reply looks the same as for a free one.
                    return;
                }
            }
            _accounts.LinkUnconfirmed(userId, identity, hash);
            // Only the latest address that the account asked for can be confirmed.
            _sessions.RevokeAll(userId, Confirmation);
            // The code is issued after the revocation, which would otherwise take it too. It
            // stands for the user and not for an address, so an older code would confirm the
            // address linked now.
            Mail(identity.Email, "Confirm your address for Pelvar",
                 fmt::format(
                     "To link this address to your Pelvar account, confirm it with this code, good for "
                     "one hour:\n\n{}\n\nIf you did not ask for it, ignore this message.\n",
                     _sessions.Issue(Confirmation, userId)));
        });
    });
}

HttpResponse SignIn::Refresh(const Form& form) {
    // `Continue` has found the key good by now, which `Prolong` does not check. The key keeps its
    // text and gets its full lifetime from today.
    return Continue(form, [&](const std::string&) { _sessions.Prolong(form.Text("key")); });
}

HttpResponse SignIn::Rename(const Form& form) {
    return Continue(form, [&](const std::string& userId) { _accounts.Rename(userId, form.Text("name")); });
}

HttpResponse SignIn::SignOut(const Form& form) {
    const std::string& key = form.Text("key");
    // An unknown or expired key is no error, as there is nothing left to sign out.
    if (const auto userId = _sessions.UserOf(DeviceKey, key))
        _store.Transact([&] { _sessions.Revoke(*userId, key); });
    return {};
}

HttpResponse SignIn::SendResetCode(const Form& form) {
    const protocol::Identity identity = Accounts::EmailIdentity(form.Text("email"));
    const auto owner = _accounts.OwnerOf(identity);
    // The answer is the same either way, so that it does not tell who has an account.
    if (!owner) return {};
    _store.Transact([&] {
        if (const auto code = NewResetCode(owner->UserId)) {
            Mail(identity.Email, "Reset your Pelvar password",
                 fmt::format("Your reset code, good for one hour:\n\n{}\n\nIf you did not ask for it, ignore "
                             "this message.\n",
                             *code));
        }
    });
    return {};
}

HttpResponse SignIn::ResetPassword(const Form& form) {
    // Only spares the hashing for a bad code. Two requests with one code can both pass here, so
    // the check inside the transaction decides.
    _sessions.RequireUser(ResetCode, form.Text("code"));
    return WithNewPassword(form, [this, code = form.Text("code")](const std::string& hash) {
        _store.Transact([&] {
            const std::string userId = _sessions.RequireUser(ResetCode, code);
            _accounts.SetPassword(userId, hash);
            // Every device has to sign in anew, and the account's reset codes go as well, this one
            // included.
            _sessions.RevokeAll(userId);
        });
        return HttpResponse{status::Ok, "The password has been changed."};
    });
}

// Both callers turn to the e-mail path first, so the provider written into the identity here is
// never the e-mail one.
protocol::Identity SignIn::ProviderIdentity(const Form& form) const {
    if (!_store.Settings.Sandbox) throw Refusal(status::Forbidden, "This server takes no provider sign-ins.");
    const std::string& provider = form.Text("provider");
    const std::string& token = form.Text("secret");
    auto identity = token.size() + provider.size() <= LongestProviderToken
                        ? protocol::ReadTestProviderToken(token)
                        : std::nullopt;
    // Without a subject, all such tokens of a provider would share one identity.
    if (!identity || identity->ProviderUserId.empty() || provider.empty()) {
        throw Refusal(status::BadRequest, "The provider's token is not valid.");
    }
    // Not the token's word for it, or a test token could claim somebody's e-mail identity.
    identity->ProviderId = provider;
    return *identity;
}

void SignIn::Mail(const std::string& address, std::string_view subject, std::string_view text) {
    // The empty line ends the headers. `EmailIdentity` lets no line break into the address.
    const std::string mail = fmt::format("To: {}\nSubject: {}\n\n{}", address, subject, text);
    // The random part keeps mails of the same moment apart.
    const std::string name = fmt::format("{}-{}.eml", _store.Now().value, RandomText(6));
    if (!base::WriteFileAtomically(_store.Settings.DataFolder / "outbox" / name, mail)) {
        throw std::runtime_error("The outbox cannot be written to.");
    }
}

std::optional<std::string> SignIn::NewResetCode(const std::string& userId) {
    // Earlier codes stay good beside the new one: with two a third is issued, with three none.
    if (_sessions.CountOf(ResetCode, userId) >= MostResetCodes) return std::nullopt;
    return _sessions.Issue(ResetCode, userId);
}

HttpResponse SignIn::Start(const std::function<std::string()>& findUser) {
    protocol::SignInReply reply;
    _store.Transact([&] {
        // Inside the transaction, so that a new account and its first key are stored together or
        // not at all.
        const std::string userId = findUser();
        // Comes before `Reply`, which issues the token under this key, so that revoking the key
        // ends the token too.
        const std::string key = _sessions.Issue(DeviceKey, userId);
        reply = Reply(userId, key);
        // Only a sign-in returns the key; in `Continue` the client has just sent it.
        reply.DeviceKey = key;
    });
    return HttpResponse::Json(reply);
}

HttpResponse SignIn::Continue(const Form& form, const std::function<void(const std::string&)>& change) {
    protocol::SignInReply reply;
    _store.Transact([&] {
        const std::string userId = _sessions.RequireUser(DeviceKey, form.Text("key"));
        // Runs before `Reply`, so that the description shows the change, and a refusal in it
        // leaves no new token.
        change(userId);
        reply = Reply(userId, form.Text("key"));
    });
    return HttpResponse::Json(reply);
}

protocol::SignInReply SignIn::Reply(const std::string& userId, const std::string& deviceKey) {
    // Tokens issued earlier stay good until they expire or their key is revoked.
    return {.Account = _accounts.Describe(userId),
            .Token = _sessions.Issue(Token, userId, deviceKey),
            .TokenSeconds = Sessions::TokenSeconds};
}

}  // namespace server
