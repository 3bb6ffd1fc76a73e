#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/device/Prefs.h"
#include "game/GameTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/store/gifts/PVL_DailyGiftsPanel.h"
#include "server/Server.h"
#include "server/store/Store.h"

namespace Pelvar {

/// The real server, which a test can stop, start again and act on as its operator.
class OperatedServer {
public:
    /// What the server lets one client take; a change holds from the next start.
    server::Limits Limits;

    void StopServer() { _server.reset(); }
    void StartServer() { _server.emplace(SettingsFor(_port)); }
    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    const std::filesystem::path& ServerFolder() const { return _folder.Path(); }

    /// Moves the server's date on, and this device's to the same moment.
    void PassHours(int hours) {
        *_clockOffset += std::int64_t{hours} * Pelvar::MillisecondsPerHour;
        Time::UseManualClock(ServerNow());
    }
    std::int64_t ServerNow() const { return SystemNow() + *_clockOffset; }

    /// One transaction, as the operator's commands make them.
    void Operate(const std::function<void(server::Store&)>& work) const {
        server::Store store(SettingsFor(0));
        store.Transact([&] { work(store); });
    }

private:
    static std::int64_t SystemNow() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    server::Settings SettingsFor(std::uint16_t port) const {
        return {.DataFolder = _folder.Path(),
                .Port = port,
                .Sandbox = true,
                .Country = "eg",
                .Limits = Limits,
                .Clock = [offset = _clockOffset] { return SystemNow() + *offset; }};
    }

    base::TemporaryFolder _folder;
    std::shared_ptr<std::atomic<std::int64_t>> _clockOffset = std::make_shared<std::atomic<std::int64_t>>(0);
    std::optional<server::Server> _server{SettingsFor(0)};
    std::uint16_t _port = _server->Port();
};

/// The whole game on a new device, against an `OperatedServer`.
class AccountTest : protected OperatedServer, public GameTest {
protected:
    AccountTest() : GameTest({.Game = {.Server = ServerUrl()}}) { Log::SetPrintLevel(LogLevel::Error); }

    /// Waits for each element in turn, and taps it.
    void Tap(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            Do("until " + name + " 20");
            Do("tap " + name);
            Driver.Wait(0.4);
        }
    }

    void Fill(const std::string& field, const std::string& text) {
        Tap({field});
        Do("key select-all");
        Do(text.empty() ? "key backspace" : "type " + text);
    }

    void Consent(const std::string& name) {
        Fill("ConsentName", name);
        Tap({"ConsentAllow"});
    }

    void SignInByEmail(const std::string& email, const std::string& password) {
        Tap({"EmailLogin"});
        Fill("EmailInput", email);
        Fill("PasswordInput", password);
        Do("key enter");
    }

    /// From the new-account panel, past the tutorial.
    void FinishAccount(const std::string& name) {
        Prefs::SetInt("Finished-Tutorial", 1);
        Fill("NewAccountName", name);
        Tap({"NewAccountNext", "PopUpAccept"});
        AwaitHome(true);
    }

    /// Past the news that this device has not seen and the offer to name a referrer, and on the run's first
    /// home screen past the feed's word of a gift that is ready.
    void AwaitHome(bool firstVisit = false) {
        Do("until MenuButton 20");
        Driver.Wait(3);
        if (firstVisit) DismissGiftNotice();
        for (const char* close : {"ReferralSkip", "NewsClose"}) {
            if (!Shows(close)) continue;
            Do(std::string("tap ") + close);
            Driver.Wait(1);
        }
    }

    /// A daily gift that is ready is told in the feed soon after the run's first home screen, by a toast that
    /// lies over the popups; a tap sends it away, so that it covers nothing later.
    void DismissGiftNotice() {
        const bool& notified = GameStatics::Instance()->DailyGiftNotified;
        if (!notified && !PVL_DailyGiftsPanel::IsReadyToClaim()) return;
        for (int wait = 0; wait < 100 && !notified; ++wait) Driver.Wait(0.1);
        // Until it has slid in.
        Driver.Wait(0.3);
        if (!Shows("NotificationToast")) return;
        Do("tap NotificationToast");
        Driver.Wait(0.5);
    }

    void ReachHomeAsGuest() {
        Driver.StartGame();
        Tap({"GuestLogin"});
        FinishAccount("Meera");
    }

    /// Runs the sign-in scene again in this process, as after an offline match.
    void ReturnToSignIn() {
        Scenes::Load(GameStatics::LOGIN);
        Driver.Wait(0.1);
    }

    /// A node of the signed-in player's, as the server has it.
    driver::Json Stored(const std::string& node) {
        return Do("db get " + PelvarPlayer::LocalPlayerDataPath() + node)["value"];
    }
    driver::Json StoredProfile(const std::string& field) {
        return Stored("ProfileData/MiniProfile/" + field);
    }
};

}  // namespace Pelvar
