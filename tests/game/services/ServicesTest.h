#pragma once

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "game/GameTest.h"
#include "game/account/AccountServices.h"
#include "game/services/auth/Authentication.h"
#include "game/services/manager/FirebaseManager.h"

/// Keeps what a callback was last given, and how often it ran.
template <class... T>
class Heard {
public:
    auto Callback() const {
        return [calls = _calls](const T&... values) { calls->emplace_back(values...); };
    }
    std::size_t Count() const { return _calls->size(); }
    template <std::size_t Index = 0>
    const auto& Last() const {
        return std::get<Index>(_calls->at(_calls->size() - 1));
    }

private:
    std::shared_ptr<std::vector<std::tuple<T...>>> _calls = std::make_shared<std::vector<std::tuple<T...>>>();
};

/// The hosted backend's clients, without the rest of the game, and the real server.
class ServicesTest : public GameTest {
protected:
    explicit ServicesTest(driver::DriverOptions options = {}) : GameTest(std::move(options)) {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        engine::Node::Create("Manager").Add<Pelvar::FirebaseManager>();
        // The player's pictures ask the account for his own.
        Pelvar::AccountServices::Install();
    }

    /// Long enough for any chain of requests, because game time stands still while an answer is due.
    void Settle() { Driver.Wait(1); }

    /// Returns the user id.
    std::string SignInAsGuest() {
        Settle();
        Pelvar::Authentication::AnonymousAuthentication({}, {});
        Settle();
        const auto user = Pelvar::FirebaseManager::CurrentUser();
        if (!user) throw std::runtime_error("the guest was not signed in");
        return user->UserId;
    }
};
