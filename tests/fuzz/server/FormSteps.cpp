/*
 * Plays a fuzzer's input as a row of HTTP requests to the sandbox's server. The steps of one input
 * run inside a single Try, so each meets what the earlier ones left in the store, and all of it is
 * undone at the end. A step is read from the front: its first byte picks the user, toRequest takes
 * the words it needs, and what is left becomes the body.
 */
#include "fuzz/server/FormSteps.h"

#include "base/Utf8.h"
#include "fuzz/Targets.h"
#include "fuzz/server/Sandbox.h"
#include "server/players/Player.h"
#include "server/storage/Files.h"

namespace fuzz {
namespace {

using namespace server;

bool HasAccount(Store& store, const std::string& user) {
    return store.Sql.Query("SELECT 1 FROM accounts WHERE user = :user", {{":user", user}}).Step();
}

/// Empty once the account has been deleted.
std::string NewToken(Store& store, const std::string& user) {
    return HasAccount(store, user) ? Sessions(store).Issue(Sessions::Kind::Token, user) : std::string();
}

/// Gift ids are drawn at random, so an input could never name one.
std::string OldestGift(Store& store, const std::string& user) {
    // A user without a profile is possible here: "new" starts without one. "$G" then becomes empty
    // text.
    if (!Player::Exists(store, user)) return {};
    const auto& gifts = Player(store, user).Stats.ReceivedGifts;
    return gifts.empty() ? std::string() : gifts.front().GiftUid;
}

HttpResponse Answer(Application& server, const HttpRequest& request) {
    const HttpResponse response = server.Handle(request);
    // Hashing a password takes as long as hundreds of other requests.
    const bool hashes = request.Path.starts_with(protocol::AuthPath);
    // The slow work runs here at once: the first call does it, and the second gives the final
    // answer. For the paths of AuthPath the first response is the one checked.
    return response.SlowWork && !hashes ? response.SlowWork()() : response;
}

}  // namespace

std::string TakeWord(std::string_view& text) {
    // Without a space, find gives npos and the whole text is the word; min then keeps the prefix
    // within the text. "GET /a" gives "GET" and leaves "/a".
    const std::string word(text.substr(0, text.find(' ')));
    text.remove_prefix(std::min(text.size(), word.size() + 1));
    return word;
}

void PlayFormSteps(std::string_view input,
                   const std::function<HttpRequest(std::string_view& rest)>& toRequest) {
    Sandbox& sandbox = Sandbox::Instance();
    Store& store = sandbox.Server.Data();
    sandbox.Try([&] {
        for (const std::string& step : sandbox.Steps(input)) {
            // Steps returns no empty step, so there is a first byte. '0' is 48, and 48 % 3 is 0,
            // which is "ann"; a byte that is no digit picks a user too.
            const char* user = Sandbox::Users[static_cast<unsigned char>(step[0]) % Sandbox::Users.size()];
            std::string_view rest = std::string_view(step).substr(1);
            HttpRequest request = toRequest(rest);
            request.BearerToken = NewToken(store, user);
            request.Body = base::ReplaceAll(base::ReplaceAll(rest, "$T", request.BearerToken), "$G",
                                            OldestGift(store, user));
            // The request is still sent after the wait, with the token issued before it.
            if (request.Method == "WAIT") sandbox.PassHours(25);

            const HttpResponse response = Respond([&] { return Answer(sandbox.Server, request); });
            Sandbox::CheckOutput(response.Body);
            // An SQLite database file begins with these words.
            Check(!response.Body.starts_with("SQLite format"), "no path leads out of the pictures' folder");
            if (response.ContentType == "application/json") {
                Check(base::JsonValue::Parse(response.Body).has_value(), "the answer can be read");
            }
        }
    });
    for (const char* user : Sandbox::Users) Files(store).RemoveAllOf(user);
}

}  // namespace fuzz
