// Frames of the longest lists that a player meets, filled through the server's own data: the store with 300
// items, the friends tab with 500 friends and the public chat with 1,000 posts.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "apps/bench/Accounts.h"
#include "apps/bench/Frames.h"
#include "base/TemporaryFolder.h"
#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/records/PublicChat.h"
#include "game/social/friends/PVL_FriendElement.h"
#include "game/store/shop/StoreGridItem.h"
#include "server/Server.h"
#include "server/operator/Operator.h"
#include "server/players/Friendships.h"
#include "server/players/Player.h"
#include "server/store/Store.h"

namespace bench {
namespace {

constexpr int StoreItems = 300;
constexpr int Friends = 500;
constexpr int Posts = 1000;

namespace chat = Pelvar::PublicChat;

/// A server in a folder of its own, which the operator can change while it runs.
class FilledServer {
public:
    std::string Url() const { return _server.Url(); }

    /// The store, as the operator's commands open it.
    void Open(const std::function<void(server::Store&)>& work) const {
        server::Store store(Settings(0));
        work(store);
    }
    /// One transaction.
    void Operate(const std::function<void(server::Store&)>& work) const {
        Open([&](server::Store& store) { store.Transact([&] { work(store); }); });
    }

    /// As many strikers as make `StoreItems` items on that page, with the looks of those there are.
    void FillStore() const {
        Operate([](server::Store& store) {
            auto data = nlohmann::json::parse(server::Operator::ExportGameData(store));
            auto& strikers = data["Items"]["Strikers"];
            const auto looks = static_cast<int>(strikers.size());
            for (int copy = looks; copy < StoreItems; ++copy) {
                nlohmann::json item = strikers[copy % looks];
                item["Id"] = fmt::format("Striker_Bench_{}", copy);
                item["Name"] = fmt::format("Striker {}", copy);
                for (const char* flag : {"IsDefault", "IsVip", "IsLimited"}) item[flag] = false;
                item["Active"] = true;
                item["Price"] = 100 + copy;
                strikers.push_back(std::move(item));
            }
            data["ChatMessagesLimit"] = Posts;
            server::Operator::ImportGameData(store, data.dump());
        });
    }

    /// Posts from as many players as there are friends, oldest first, as the server stores a post.
    void FillChat(const std::vector<Account>& senders) const {
        Operate([&](server::Store& store) {
            std::vector<std::string> ids;
            for (int post = 0; post < Posts; ++post) {
                const Account& sender = senders[post % senders.size()];
                const std::string id = std::to_string(1'700'000'000'000 + post);
                const chat::ThreadMessage message{
                    .MessageId = id,
                    .SenderInfo = {.UserId = sender.Id, .DisplayName = fmt::format("Player {}", post % 97)},
                    .Message =
                        fmt::format("Post number {}: who is up for a match on the garden court?", post)};
                store.Tree.Set(chat::MessagePath(chat::PublicThreadId, id), *chat::ToStored(message));
                ids.push_back(id);
            }
            store.Tree.Write(chat::MessageIdsPath(chat::PublicThreadId), ids);
        });
    }

    void Befriend(const std::string& userId, const std::vector<Account>& friends) const {
        Operate([&](server::Store& store) {
            server::Player me(store, userId);
            for (const Account& account : friends) {
                server::Player other(store, account.Id);
                server::Friendships::Begin(store, me, other);
                other.Save();
            }
            me.Save();
        });
    }

private:
    server::Settings Settings(std::uint16_t port) const {
        return {.DataFolder = _folder.Path(), .Port = port, .Country = "eg"};
    }

    base::TemporaryFolder _folder;
    server::Server _server{Settings(0)};
};

/// Scrolls a list down and back, then rests on it.
constexpr std::string_view Browse =
    "wheel 260 500 -4;wait 0.5;wheel 260 500 -4;wait 0.5;wheel 260 500 -8;wait 1;wheel 260 500 16;wait 1;"
    "wait 5";

/// Each frame before drawing while the list is browsed, and apart from those the longest frame of its
/// opening.
void FramesOfLongLists(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    FilledServer server;
    std::vector<Account> others;
    server.Open([&](server::Store& store) { others = AddPlayers(store, Friends); });
    server.FillStore();
    server.FillChat(others);

    driver::Driver driver({.Game = {.Server = server.Url()}});
    driver.StartGame();
    engine::Prefs::SetInt("Finished-Tutorial", 1);
    FramesOf(driver,
             "until GuestLogin 20;tap GuestLogin;until NewAccountName 20;tap NewAccountName;type Meera;"
             "tap NewAccountNext;until PopUpAccept 20;tap PopUpAccept;until MenuButton 20;wait 3");
    for (const char* close : {"ReferralSkip", "NewsClose"}) {
        if (driver.Run(std::string("tap ") + close)["ok"] == true) driver.Run("wait 1");
    }
    server.Befriend(Pelvar::PelvarPlayer::UserId(), others);

    const auto measure = [&](const std::string& name, std::string_view open) {
        state.counters[name + "_opening_longest_ms"] = FramesOf(driver, open).back();
        const std::vector<float> frames = FramesOf(driver, Browse);
        state.counters[name + "_p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters[name + "_median_ms"] = frames[frames.size() / 2];
    };
    // The rows that the list holds, shown or scrolled away.
    const auto rows = [](std::string_view list, auto* row) {
        const engine::Node* content = engine::FindNode(list);
        if (!content) throw std::runtime_error(std::string(list) + " is not on the screen");
        return static_cast<double>(
            content->GetAllInChildren<std::remove_pointer_t<decltype(row)>>(true).size());
    };
    for ([[maybe_unused]] auto once : state) {
        measure("store", "tap StoreTab;wait 2;tap StrikersToggle;wait 2");
        state.counters["store_rows"] = rows("Grid0", static_cast<Pelvar::StoreGridItem*>(nullptr));
        // The friends' list is read anew when its page is opened again, and then makes a row a frame.
        measure("friends", "tap FriendsTab;wait 2;tap FriendRequestsToggle;wait 1;tap FriendsToggle;wait 12");
        state.counters["friends_rows"] =
            rows("FriendsContent", static_cast<Pelvar::PVL_FriendElement*>(nullptr));
        measure("chat",
                "tap HomeTab;wait 2;tap PublicChatButton;until ChatsPublicChat 10;tap ChatsPublicChat;"
                "until PublicChat 10;wait 3");
    }
}
BENCHMARK(FramesOfLongLists)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
