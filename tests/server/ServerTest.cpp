/*
 * Drives a running server over HTTP with libcurl, and reads or seeds its data directly through the
 * test's own `Store`. The HTTP requests here all end in `Send`: `Post` encodes a form for it, and
 * `Call` adds the player's token and may direct it to the player's own server. Time is the shared
 * `Time` counter, which the server's clock reads, so a match or a day passes without waiting. A
 * paid match needs its steps in order: a table, `Enter`, `PassMatch`, then `Win`.
 */
#include "server/ServerTest.h"

#include <curl/curl.h>
#include <gmock/gmock.h>

#include "base/Utf8.h"
#include "protocol/Accounts.h"
#include "protocol/Payments.h"
#include "server/RoomSeat.h"
#include "server/functions/Entry.h"
#include "server/operator/Operator.h"
#include "server/players/Profiles.h"

void ServerTest::TearDown() {
    EXPECT_THAT(server::Operator::Audit(Store).Differences, testing::IsEmpty());
}

void ServerTest::Restart() {
    // `emplace` destroys the running server before it starts the next, so the two never overlap.
    // The URL is read again because the new server may listen elsewhere.
    Url = Server.emplace(Settings).Url();
}

void ServerTest::PassHours(int hours, TestPlayer& player) {
    Time += hours * Pelvar::MillisecondsPerHour;
    // Asked for after the clock has moved, so that the new token's life counts from the new time.
    player.Token = Post("/auth/refresh", {{"key", player.Key}}).Json().Get<std::string>("Token");
}

Reply ServerTest::Send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& header, const std::string& url) const {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // An empty `Expect:` stops libcurl from sending that header and waiting for a go-ahead before
    // larger bodies. It also makes the list non-empty, so later appends keep this head and their
    // result can be ignored.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
    for (const std::string& line : base::Split(header, '\n')) curl_slist_append(headers.get(), line.c_str());
    // `curl_easy_setopt` is variadic and converts nothing: numbers must be passed as `long`.
    // libcurl copies string options but not the POST body, which must outlive the transfer.
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(curl.get(), option, value); };
    Reply reply;
    set(CURLOPT_URL, ((url.empty() ? Url : url) + path).c_str());
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT, 30L);
    set(CURLOPT_CUSTOMREQUEST, method.c_str());
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_POSTFIELDS, body.data());
    set(CURLOPT_POSTFIELDSIZE, long(body.size()));
    set(CURLOPT_WRITEDATA, &reply.Body);
    set(
        CURLOPT_WRITEFUNCTION, +[](char* bytes, std::size_t, std::size_t count, void* text) {
            // May run several times for one answer, so it appends; returning any other count would
            // abort the transfer.
            static_cast<std::string*>(text)->append(bytes, count);
            return count;
        });
    // Stays 0 if the transfer fails, even when part of a body has arrived.
    long status = 0;
    if (curl_easy_perform(curl.get()) == CURLE_OK)
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.Status = int(status);
    return reply;
}

Reply ServerTest::Post(const std::string& path, const protocol::FormFields& fields) const {
    return Send("POST", path, protocol::EncodeForm(fields));
}

Reply ServerTest::Call(const TestPlayer& player, const std::string& function, protocol::FormFields fields,
                       const std::string& idempotencyKey) const {
    fields.emplace_back("token", player.Token);
    return Send("POST", "/functions/" + function + "/", protocol::EncodeForm(fields),
                idempotencyKey.empty() ? "" : "Idempotency-Key: " + idempotencyKey, player.Server);
}

std::string ServerTest::PayInSandbox(const TestPlayer& player, const std::string& productId,
                                     const std::string& receiverId) const {
    protocol::FormFields fields{{"token", player.Token}, {"productId", productId}};
    if (!receiverId.empty()) fields.emplace_back("otherId", receiverId);
    const Reply reply = Post("/sandbox/pay", fields);
    // A refusal comes back as text, such as "404", in place of an id.
    if (reply.Status != 200) return std::to_string(reply.Status);
    return base::FromJson<protocol::SandboxPayment>(reply.Body).value().TransactionId;
}

TestPlayer ServerTest::NewPlayer(const std::string& name, int coins, const std::string& client) {
    const Reply reply = Send("POST", "/auth/guest", {}, client.empty() ? "" : "X-Forwarded-For: " + client);
    const auto session = base::FromJson<protocol::SignInReply>(reply.Body).value();
    const Pelvar::CollectiveProfile profile{.ProfileStats = {.Coins = coins, .PowderUses = 4},
                                            .ProfileData = {.MiniProfile = {.DisplayName = name}}};
    // Needs the account's id, so the sign-in comes first.
    Store.Transact([&] { server::Profiles::Create(Store, session.Account.UserId, profile); });
    return {session.Account.UserId, session.DeviceKey, session.Token};
}

Pelvar::ProfileStats ServerTest::StatsOf(const TestPlayer& player) {
    return server::Player(Store, player.Id).Stats;
}

int ServerTest::Enter(const TestPlayer& player, const std::string& tierId, const std::string& key) const {
    return Call(player, "EnterGame", {{"tierId", tierId}}, key).Status;
}

int ServerTest::Win(const TestPlayer& player, const std::string& tierId) const {
    return Call(player, "WinGame",
                {{"tierId", tierId},
                 {"totalPucks", "9"},
                 {"maxPucksPerTurn", "2"},
                 {"matchDuration", "95,5"},
                 {"endedPrematurely", "0"}})
        .Status;
}

void ServerTest::PassMatch() {
    Time += std::chrono::milliseconds(server::Entry::LeastMatchTime).count();
}

int ServerTest::PlayMatch(const TestPlayer& player, const std::string& tierId) {
    // The seat is a temporary: its socket is gone before the stake is placed.
    RoomSeat(Url, player).Create(2, 0);
    const int status = Enter(player, tierId);
    PassMatch();
    return status;
}
