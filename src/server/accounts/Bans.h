#pragma once

#include <optional>
#include <string>

#include "records/Bans.h"
#include "server/store/Store.h"

namespace server {

class Bans {
public:
    /// A chat ban keeps the player out of the public chat alone.
    enum class Kind { Player, Device, Chat };
    /// Why a banned player's call is refused.
    static constexpr const char* Banned = "This account is banned.";

    explicit Bans(Store& store) : _store(store) {}

    /// Replaces an earlier ban. Without a number of days it is permanent.
    void Add(Kind kind, const std::string& id, std::optional<int> days, const std::string& reason);
    /// False if there was none.
    bool Remove(Kind kind, const std::string& id);
    /// A ban that has run out reads as none.
    Pelvar::CheckPlayerBanStatus StatusOf(Kind kind, const std::string& id);
    void RefuseIfBanned(const std::string& userId);

private:
    Store& _store;
};

}  // namespace server
