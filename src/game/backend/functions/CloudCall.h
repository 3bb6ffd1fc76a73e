#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "protocol/Form.h"
#include "protocol/functions/Token.h"

namespace Pelvar {

/// One call of a function on the server: get the token, post the form, turn the answer into one callback.
/// An operation names, in this order, only the fields in which it differs from the rest.
struct CloudCall {
    struct Failure {
        enum class Kind { NoToken, Transport, Unreadable, KnownRefusal, OtherCode };

        Kind Cause;
        /// The server's code, or -1 if it gave no refusal.
        int Code = -1;
        /// The transport's error text.
        std::string Text;
    };
    using FailureCallback = std::function<void(const Failure&)>;

    /// A code that the operation tells apart, and its log line, in which "{0}" is the code.
    struct Answer {
        int Code = 0;
        std::string_view Line;
        bool Succeeds = false;
        bool IsError = false;
    };

    /// How a family of operations words its log.
    struct Wording {
        std::string_view Separator;
        std::string_view TransportError;
        std::string_view OtherCode;
    };
    static constexpr Wording Plain{" ", "Error=: {0}.", "Other Error. ResponseCode={0}"};
    static constexpr Wording Store{" : ", "Request error=: {0}.", "Other Error. ResponseCode={0}"};
    static constexpr Wording Like{" ", "Error=: {0}.", "error. ResponseCode={0}"};
    static constexpr Wording Social{" : ", "Error Occured: {0}", "Bad request"};
    static constexpr Wording Rename{" ", "Error: {0}.", ""};

    /// Which outcomes are delivered in the frame in which they are known, rather than in the next.
    enum class AtOnce { None, TransportFailure, AllButTokenFailure, All };

    static constexpr int AnyCode = 0;
    static constexpr int QuickTimeout = 10;

    /// The name in the log, and, unless `Function` differs, the function's name on the server.
    std::string_view Name;
    /// The function's name, where the log names it otherwise. Followed by a slash, it is the usual `Path`.
    std::string_view Function;
    std::string_view Path;
    protocol::FormFields Fields;
    /// These follow `Fields`, and are left out when empty.
    protocol::FormFields OptionalFields;
    int Timeout = 60;
    /// The form field of the token. The friend functions name it `FriendsToken`.
    std::string_view TokenField = protocol::functions::Token;
    bool ForceFreshToken = false;
    /// How the server tells a repeat of this call from a new one.
    enum class Key {
        /// Reads, and changes that come out the same however often they are made.
        None,
        /// Each call is a new action. The transport may send a post again on a fresh connection, and the key
        /// goes with it, so the server acts once.
        EachCall,
        /// The caller calls again after a failure to retry the same action: until the server answers, the
        /// same form repeats its key. The keys go with the scene.
        UntilAnswered
    };
    Key Keyed = Key::None;
    /// Logged with the analytics services when the request is about to go.
    std::string_view Event;
    /// Why the balance changed, for the analytics; empty if it did not.
    std::string Reason;
    Wording Words = Plain;
    /// Logged for every reply; "{0}" is its body.
    std::string_view ReplyLine;
    int SuccessCode = 200;
    std::string_view SuccessLine;
    std::vector<Answer> Answers;
    AtOnce Immediate = AtOnce::None;
    FailureCallback OnFailed;

    /// Gives what to run for a successful reply, or nothing if its body can't be read.
    using Reader = std::function<Action(const std::string& body, int code)>;
    void SendAndRead(Reader read) const;

    /// For a reply whose body says nothing.
    void Send(VoidCallback onComplete) const;

    /// A body that is not a `T`, or lacks what `T::IsComplete` asks for, is a failure.
    template <class T>
    void SendFor(std::function<void(const T&)> onComplete) const {
        SendAndRead([onComplete](const std::string& body, int) -> Action {
            auto record = base::FromJson<T>(body);
            if (!record) return {};
            if constexpr (requires { record->IsComplete(); }) {
                if (!record->IsComplete()) return {};
            }
            return [onComplete, record = std::move(*record)] { Call(onComplete, record); };
        });
    }

    // The forms that a caller's failure callback takes.

    static FailureCallback Bare(VoidCallback onFailed);
    /// Passes on any refusal's code, and -1 for other failures.
    static FailureCallback WithCode(IntegerCallback onFailed);
    /// Passes on only the codes in `Answers`.
    static FailureCallback WithKnownCode(IntegerCallback onFailed);
    /// The transport's text, `TooManyTries` for a call refused for coming too often, "Bad request" for
    /// another unusable answer, and the empty text without a token.
    static FailureCallback WithText(StringCallback onFailed);

private:
    void Post(const std::string& token, const Reader& read) const;
    void HandleReply(const std::string& body, int code, const Reader& read) const;
    void Fail(Failure failure, std::string_view line, bool isError = true) const;
    void Log(std::string_view line, bool isError = false) const;
};

}  // namespace Pelvar
