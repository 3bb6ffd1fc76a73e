// Frames of the longest lists that a player meets, filled through the server's own data: the store with 300
// items, the friends tab with 500 friends and the public chat with 1,000 posts.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

#include "apps/bench/Accounts.h"
#include "apps/bench/FilledServer.h"
#include "apps/bench/Frames.h"
#include "apps/bench/Size.h"
#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "game/account/PelvarPlayer.h"
#include "game/social/chat/PVL_ThreadPostParent.h"
#include "game/social/friends/PVL_FriendElement.h"
#include "game/store/shop/StoreGridItem.h"

namespace bench {
namespace {

constexpr int StoreItems = 300;
constexpr int Friends = 500;
constexpr int Posts = 1000;

/// Scrolls a list down and back, then rests on it.
constexpr std::string_view Browse =
    "wheel 260 500 -4;wait 0.5;wheel 260 500 -4;wait 0.5;wheel 260 500 -8;wait 1;wheel 260 500 16;wait 1;"
    "wait 5";

/// Each frame before drawing while the list is browsed, and apart from those the longest frame of its
/// opening.
void FramesOfLongLists(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    const int storeItems = Sized(StoreItems);
    const int friends = Sized(Friends);
    const int posts = Sized(Posts);
    FilledServer server;
    std::vector<Account> others;
    server.Open([&](server::Store& store) { others = AddPlayers(store, friends); });
    server.FillStore(storeItems, posts);
    server.FillChat(others, posts);

    driver::Driver driver({.Game = {.Server = server.Url()}});
    driver.StartGame();
    SignUp(driver);
    server.Befriend(Pelvar::PelvarPlayer::UserId(), others);

    // `filled`, if given, is awaited between the opening and the browsing.
    const auto measure = [&](const std::string& name, std::string_view open,
                             const std::function<bool()>& filled = nullptr) {
        state.counters[name + "_opening_longest_ms"] = FramesOf(driver, open).back();
        if (filled && !driver.WaitUntil(filled, 120))
            throw std::runtime_error(name + " was not filled within two minutes");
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
        // The chat places a post a frame, so its list is timed once it holds them all.
        const auto chatRows = [&] {
            return rows("ThreadScroll", static_cast<Pelvar::PVL_ThreadPostParent*>(nullptr));
        };
        measure("chat",
                "tap HomeTab;wait 2;tap PublicChatButton;until ChatsPublicChat 10;tap ChatsPublicChat;"
                "until PublicChat 10;wait 3",
                [&] { return chatRows() >= posts; });
        state.counters["chat_rows"] = chatRows();
    }
}
BENCHMARK(FramesOfLongLists)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
