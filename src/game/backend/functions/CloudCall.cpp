/*
 * Carries one described call from token to callback. `SendAndRead` fetches the token, `Post`
 * builds and sends the form, and `HandleReply` sorts the answer into a success or a kind of
 * failure. Failures at each stage go through `Fail`, which logs them and decides whether the
 * callback runs now or later. Keys for calls that may be retried are kept in `NetworkinMan`,
 * outside the call itself, because each retry is a new `CloudCall`. The functions at the end adapt
 * a `Failure` to the narrower callbacks that callers pass.
 */
#include "game/backend/functions/CloudCall.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "base/Format.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/http/HttpRequests.h"
#include "game/backend/http/NetworkinMan.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/manager/Later.h"
#include "hosted/Backend.h"
#include "protocol/Refusals.h"

namespace Pelvar {

namespace {

using Cause = CloudCall::Failure::Kind;

/// Not from the engine's generator: a seeded run must not repeat an earlier run's keys.
std::string NewIdempotencyKey() {
    // Four draws of eight hex digits each give a key of 32 digits.
    std::random_device source;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

void LogBalance(const std::string& reason) {
    const auto& stats = PelvarPlayer::LocalStats();
    const std::string isVip = stats.IsVIP() ? "true" : "false";
    FirebaseAnalyticsClient::SetUserProperty("PlayerGoldAmount", std::to_string(stats.Coins));
    FirebaseAnalyticsClient::SetUserProperty("IsVip", isVip);
    const hosted::Parameters parameters{{"goldBalance", stats.Coins}, {"reason", reason}, {"IsVip", isVip}};
    FirebaseAnalyticsClient::LogEvent("gold_balance", false, parameters);
    hosted::AppEvents::Log("gold_balance", {}, parameters);
}

}  // namespace

// This reader always gives an action, so such a call can't fail as unreadable.
void CloudCall::Send(VoidCallback onComplete) const {
    SendAndRead(
        [onComplete](const std::string&, int) -> Action { return [onComplete] { Call(onComplete); }; });
}

void CloudCall::SendAndRead(Reader read) const {
    // The call is copied into the callback because callers build it as a temporary. Its
    // `string_view` members are copied only as views, so they must point to text that outlives the
    // request, such as constants.
    hosted::Backend::Instance().Auth.GetToken(ForceFreshToken, [*this, read](const auto& token) {
        if (!token || token.Value.empty()) return Fail({Cause::NoToken}, "Failed to get user token.");
        if (!Event.empty()) LogEventEverywhere(std::string(Event));
        Post(token.Value, read);
    });
}

void CloudCall::Post(const std::string& token, const Reader& read) const {
    const std::string_view function = Function.empty() ? Name : Function;
    HttpPostRequest request(FunctionUrl(Path.empty() ? std::string(function) + "/" : std::string(Path)));
    request.AddParameter(std::string(TokenField), token);
    for (const auto& [name, value] : Fields) request.AddParameter(name, value);
    for (const auto& [name, value] : OptionalFields) {
        if (!value.empty()) request.AddParameter(name, value);
    }

    // Only the address and `Fields` identify an action. Calls keyed `UntilAnswered` that differ
    // just in `OptionalFields` would share a key.
    const auto action = request.Url + protocol::EncodeForm(Fields);
    if (Keyed == Key::EachCall)
        request.Headers.emplace_back(protocol::IdempotencyHeader, NewIdempotencyKey());
    if (Keyed == Key::UntilAnswered) {
        // An existing entry is kept and the new key dropped. If a post fails in transport, the
        // same form sent again finds the first key and repeats it.
        const auto key =
            NetworkinMan::Instance().UnansweredCalls.try_emplace(action, NewIdempotencyKey()).first;
        request.Headers.emplace_back(protocol::IdempotencyHeader, key->second);
    }

    request.Then([*this, read, action](const std::string& body, int code) {
        // Any answer, even a refusal, settles the action. The entry goes before the callbacks, so
        // a call made from one of them gets a new key; a transport failure leaves it in place for
        // the retry.
        NetworkinMan::Instance().UnansweredCalls.erase(action);
        HandleReply(body, code, read);
    });
    request.Catch([*this](const std::string& error) {
        Fail({.Cause = Cause::Transport, .Text = error}, base::Format(Words.TransportError, error));
    });
    request.Send(Timeout);
}

void CloudCall::HandleReply(const std::string& body, int code, const Reader& read) const {
    if (!ReplyLine.empty()) {
        PelvarCloudMethods::DebugLogger.Log(
            fmt::format("[PelvarCloudMethods]::{} {}", Name, base::Format(ReplyLine, body)));
    }
    // Listed answers come before the success code. With 200 as the success code and one listed
    // refusal, 200 takes `SuccessLine`, the listed code fails as `KnownRefusal`, and an unlisted
    // 500 fails as `OtherCode`.
    Answer answer{code, SuccessLine, true};
    if (const auto known = std::ranges::find(Answers, code, &Answer::Code); known != Answers.end()) {
        answer = *known;
    } else if (code != SuccessCode && SuccessCode != AnyCode) {
        return Fail({Cause::OtherCode, code}, base::Format(Words.OtherCode, code));
    }
    const auto line = base::Format(answer.Line, code);
    if (!answer.Succeeds) return Fail({Cause::KnownRefusal, code}, line, answer.IsError);

    const Action deliver = read(body, code);
    if (!deliver) return Fail({Cause::Unreadable}, "The reply can not be read.");
    if (!line.empty()) Log(line, answer.IsError);
    if (!Reason.empty()) LogBalance(Reason);
    Immediate >= AtOnce::AllButTokenFailure ? deliver() : CallLater(deliver);
}

void CloudCall::Fail(Failure failure, std::string_view line, bool isError) const {
    Log(line, isError);
    // The comparison relies on the order of `AtOnce`. With `TransportFailure`, a transport error
    // is delivered at once, while a refusal or a missing token waits.
    const auto threshold = failure.Cause == Cause::NoToken     ? AtOnce::All
                           : failure.Cause == Cause::Transport ? AtOnce::TransportFailure
                                                               : AtOnce::AllButTokenFailure;
    Immediate >= threshold ? Call(OnFailed, failure) : CallLater(OnFailed, failure);
}

void CloudCall::Log(std::string_view line, bool isError) const {
    // A daily gift claim, for example, logs "[PelvarCloudMethods]::ClaimDailyGift Successfully
    // rewarded coins".
    const auto text = fmt::format("[PelvarCloudMethods]::{}{}{}", Name, Words.Separator, line);
    isError ? PelvarCloudMethods::DebugLogger.LogError(text) : PelvarCloudMethods::DebugLogger.Log(text);
}

CloudCall::FailureCallback CloudCall::Bare(VoidCallback onFailed) {
    return [onFailed](const Failure&) { Call(onFailed); };
}

CloudCall::FailureCallback CloudCall::WithCode(IntegerCallback onFailed) {
    return [onFailed](const Failure& failure) { Call(onFailed, failure.Code); };
}

CloudCall::FailureCallback CloudCall::WithKnownCode(IntegerCallback onFailed) {
    return [onFailed](const Failure& failure) {
        Call(onFailed, failure.Cause == Cause::KnownRefusal ? failure.Code : PelvarCloudMethods::Failed);
    };
}

CloudCall::FailureCallback CloudCall::WithText(StringCallback onFailed) {
    return [onFailed](const Failure& failure) {
        // Without an answer there is no code to judge, so the failure's text is passed on; for a
        // missing token it was never set and is empty.
        const bool answered = failure.Cause != Cause::NoToken && failure.Cause != Cause::Transport;
        if (answered && failure.Code == protocol::refusals::Throttled::TooManyTries)
            return Call(onFailed, std::string(PelvarCloudMethods::TooManyTries));
        Call(onFailed, answered ? "Bad request" : failure.Text);
    };
}

}  // namespace Pelvar
