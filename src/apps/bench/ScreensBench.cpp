// The frames of the menus and of the window, in processor time.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "apps/bench/Accounts.h"
#include "apps/bench/FilledServer.h"
#include "apps/bench/Frames.h"
#include "apps/bench/IdleSurface.h"
#include "apps/bench/Size.h"
#include "base/Files.h"
#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/ChangesOnlySurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareSurface.h"
#include "game/account/PelvarPlayer.h"
#include "records/ProfileData.h"
#include "server/operator/Operator.h"
#include "server/players/PlayerPaths.h"

namespace bench {
namespace {

using namespace engine;

/// Each screen, with the commands that lead to it from the one before.
constexpr std::pair<const char*, const char*> Tour[] = {
    {"SignIn", "until GuestLogin"},
    {"EmailSignIn", "tap EmailLogin;until EmailSubmit;key escape;until GuestLogin"},
    {"NewAccount", "tap GuestLogin;until NewAccountName;tap NewAccountName;type Meera"},
    {"Popup", "tap NewAccountNext;until PopUpAccept"},
    {"Tutorial", "tap PopUpAccept;until PopUpOk;tap PopUpOk;wait 1;tap SkipTutorial;until PopUpAccept"},
    {"Home", "tap PopUpAccept;until MenuButton;wait 3"},
    // A new player is asked who invited them, over the news that this device has not seen.
    {"Referral", "until ReferralSkip 5;tap ReferralSkip;until NewsClose 5"},
    {"News", "tap NewsClose;wait 1"},
    {"SideMenu", "tap MenuButton;wait 1;key escape;wait 1"},
    {"Notifications", "tap NotificationButton;wait 1;tap NotificationButton;wait 1"},
    {"Settings", "tap SettingsButton;wait 1;key escape;wait 1"},
    {"Leaderboards", "tap LeaderboardsTab;wait 2"},
    {"Profile", "tap ProfileTab;wait 1"},
    {"EditDetails", "tap EditDetailsButton;wait 1;key escape;wait 1"},
    {"Avatars",
     "tap ChangeAvatarButton;wait 1;tap EditPicture;until SelectAvatarButton;tap SelectAvatarButton;until "
     "AvatarCancel;tap AvatarCancel;wait 1;tap PopUpReject;wait 1;key escape;wait 1"},
    {"Countries", "tap ChangeCountryButton;wait 3;key escape;wait 1;tap HomeTab;wait 1"},
    {"Store", "tap StoreTab;wait 2"},
    {"Friends", "tap FriendsTab;wait 2"},
    {"HomeFromFriends", "tap HomeTab;wait 1"},
    {"BotMatch", "tap PlayComputer;until SkipPowder;tap SkipPowder;wait 2"},
    {"MatchMenu", "tap MatchSettingsButton;wait 1;key escape;wait 1"},
    {"Results", "autoplay;until ResultsContinue"},
    {"HomeAgain", "tap ResultsContinue;until PlayOnline;wait 3"},
    // Offered to a player who has been in the game for a while.
    {"Offer", "until OfferCancel 10;tap OfferCancel;wait 1"},
    {"Modes", "tap PlayOnline;until ModeTwoPlayers"},
    {"Tables", "tap ModeTwoPlayers;until PreviousTable;tap PreviousTable;tap PreviousTable;until PlayTable0"},
    {"WaitingRoom", "tap PlayTable0;until CancelSearch"},
    {"OnlineMatch", "until MatchSettingsButton 90;wait 5"}};

/// A minute at home before drawing, with the tabs changing.
void FrameAtHome(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    driver::Driver driver;
    driver.StartGame();
    driver.RunScript(base::AssetPath("../tests/flows/home.drive"));
    for ([[maybe_unused]] auto once : state) {
        const std::vector<float> frames = FramesOf(
            driver, "wait 20;tap ProfileTab;wait 10;tap LeaderboardsTab;wait 10;tap HomeTab;wait 20");
        state.counters["frame_median_ms"] = frames[frames.size() / 2];
        state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100];
    }
}
BENCHMARK(FrameAtHome)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The longest frame on the way to each screen, with all that the window does but fill the triangles: reading
/// layouts, shaping texts, and rasterising them and the pictures.
void FirstOpenings(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    driver::Driver driver;
    IdleSurface surface;
    Renderer renderer(surface);
    const Object drawing;
    World::Current().Drawing.Add(drawing, [&] { renderer.Render(Screen::Size); });
    driver.StartGame();
    for ([[maybe_unused]] auto once : state) {
        for (const auto& [screen, commands] : Tour)
            state.counters[screen] = FramesOf(driver, commands).back();
    }
}
BENCHMARK(FirstOpenings)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The screens that need a server with more in it: a player with a friend and a coupon for VIP days, after a
/// week that has closed, while the seeded event and tournament run. Each with the commands that lead to it
/// and back. The friends' list is read anew when its page is opened again.
constexpr std::string_view VipCoupon = "CROWN26";

std::vector<std::pair<std::string, std::string>> TourOfFilledServer(const std::string& friendId) {
    return {{"LastWeeksPrize", "tap WinnersNext;wait 1.5"},
            {"EventRules", "tap WinnersNext;until EventsButton 10;wait 1;tap EventsButton;wait 2"},
            {"EventBoard", "tap EventGotIt;wait 2"},
            {"Coupons", "tap EventLeaderboardClose;wait 1.5;tap CouponsButton;until CouponInput 10;wait 1"},
            {"VipReveal", "tap CouponInput;type " + std::string(VipCoupon) +
                              ";tap RedeemButton;until VIPRevealContinue 20;wait 1"},
            {"VipLobby",
             "tap VIPRevealContinue;until CouponContinue 10;tap CouponContinue;wait 1;key escape;until "
             "VIPLoungeButton 10;wait 1;tap VIPLoungeButton;until VipCreateRoom 20;wait 2"},
            {"VipNewRoom", "tap VipCreateRoom;until VipCreateConfirm 10;wait 1"},
            {"Tournaments",
             "key escape;wait 1;key escape;until MenuButton 10;wait 1;tap TournamentButton;wait 3"},
            {"TournamentLobby", "tap TournamentJoin;wait 3"},
            {"FriendCard",
             "key escape;wait 1;until MenuButton 10;wait 1;tap FriendsTab;wait 2;tap "
             "FriendRequestsToggle;wait 1;tap FriendsToggle;until " +
                 friendId + " 10;wait 1;tap " + friendId + "/ProfileButton;until ChallengeDefault 10;wait 1"},
            {"Challenge", "tap ChallengeDefault;wait 2"}};
}

/// The same as `FirstOpenings` for the screens that only a filled server leads to.
void FirstOpeningsOfFilledServer(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    FilledServer server;
    std::vector<Account> others;
    server.Open([&](server::Store& store) { others = AddPlayers(store, 10); });
    server.CloseWeek(others);
    server.Operate([](server::Store& store) {
        server::Operator::AddCoupon(
            store, std::string(VipCoupon),
            {.DateStart = store.Now(), .DateEnd = store.Now().AddDays(30), .Items = {{"VIP", 7}}});
    });
    driver::Driver driver({.Game = {.Server = server.Url()}});
    IdleSurface surface;
    Renderer renderer(surface);
    const Object drawing;
    World::Current().Drawing.Add(drawing, [&] { renderer.Render(Screen::Size); });
    driver.StartGame();
    // Last week's winners open while home first does.
    const float signUp = SignUp(driver);
    state.counters["HomeAndLastWeeksWinners"] =
        std::max(signUp, FramesOf(driver, "until WinnersNext 20;wait 2").back());
    server.Befriend(Pelvar::PelvarPlayer::UserId(), {others.front()});
    // Only an online friend can be challenged.
    server.Operate([&](server::Store& store) {
        store.Tree.Set(
            server::PlayerPaths(others.front().Id).OnlineStatus(),
            nlohmann::json{{"IsOnline", true}, {"State", static_cast<int>(Pelvar::PlayerState::Online)}});
    });
    for ([[maybe_unused]] auto once : state) {
        for (const auto& [screen, commands] : TourOfFilledServer(others.front().Id))
            state.counters[screen] = FramesOf(driver, commands).back();
    }
}
BENCHMARK(FirstOpeningsOfFilledServer)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What the window does on a machine without a GPU, short of handing the picture to the desktop.
void FrameWithoutGpu(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    driver::Driver driver;
    driver.StartGame();
    driver.RunScript(base::AssetPath("../tests/flows/home.drive"));
    SoftwareSurface surface;
    ChangesOnlySurface changes(surface);
    Renderer renderer(changes);
    bool fillWhole = false;
    const Object drawing;
    World::Current().Drawing.Add(drawing, [&] {
        if (fillWhole) changes.Forget();
        changes.Finish(renderer.Render(Screen::Size));
    });
    const auto measure = [&](const std::string& name, std::string_view commands) {
        for (const bool whole : {false, true}) {
            fillWhole = whole;
            const std::vector<float> frames = FramesOf(driver, commands);
            state.counters[name + (whole ? "_whole_ms" : "_ms")] = frames[frames.size() / 2];
        }
        fillWhole = false;
    };
    for ([[maybe_unused]] auto once : state) {
        measure("home", fmt::format("wait {}", Sized(4.0)));
        FramesOf(driver, "tap PlayComputer;until SkipPowder;tap SkipPowder;wait 2");
        measure("match", fmt::format("autoplay {}", Sized(8.0)));
    }
}
BENCHMARK(FrameWithoutGpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
