// A step is a user's digit, and then "METHOD PATH IDEMPOTENCY-KEY BODY". "$T" in the body is the user's
// token. The method "WAIT" lets a day pass.
#include "base/Utf8.h"
#include "fuzz/Targets.h"
#include "fuzz/server/Sandbox.h"
#include "server/storage/Files.h"

namespace fuzz {
namespace {

using namespace server;

std::string TakeWord(std::string_view& text) {
    const std::string word(text.substr(0, text.find(' ')));
    text.remove_prefix(std::min(text.size(), word.size() + 1));
    return word;
}

/// Empty once the account has been deleted.
std::string NewToken(Store& store, const std::string& user) {
    if (!store.Sql.Query("SELECT 1 FROM accounts WHERE user = :user", {{":user", user}}).Step()) return {};
    return Sessions(store).Issue(Sessions::Kind::Token, user);
}

HttpResponse Answer(Application& server, const HttpRequest& request) {
    const HttpResponse response = server.Handle(request);
    // Hashing a password takes as long as hundreds of other requests.
    const bool hashes = request.Path.starts_with(protocol::AuthPath);
    return response.SlowWork && !hashes ? response.SlowWork()() : response;
}

}  // namespace

void Forms(std::string_view input) {
    Sandbox& sandbox = Sandbox::Instance();
    Store& store = sandbox.Server.Data();
    sandbox.Try([&] {
        for (const std::string& step : sandbox.Steps(input)) {
            const char* user = Sandbox::Users[static_cast<unsigned char>(step[0]) % Sandbox::Users.size()];
            std::string_view rest = std::string_view(step).substr(1);
            HttpRequest request{TakeWord(rest), TakeWord(rest), NewToken(store, user), TakeWord(rest)};
            request.Body = base::ReplaceAll(rest, "$T", request.BearerToken);
            if (request.Method == "WAIT") sandbox.PassHours(25);

            const HttpResponse response = Respond([&] { return Answer(sandbox.Server, request); });
            Sandbox::CheckOutput(response.Body);
            Check(!response.Body.starts_with("SQLite format"), "no path leads out of the pictures' folder");
            if (response.ContentType == "application/json") {
                Check(base::JsonValue::Parse(response.Body).has_value(), "the answer can be read");
            }
        }
    });
    for (const char* user : Sandbox::Users) Files(store).RemoveAllOf(user);
}

}  // namespace fuzz
