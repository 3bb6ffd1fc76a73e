/*
 * Keeps one server for the whole process and lets each input play on it inside a group that ends
 * in an exception, so that the next input finds the store as it was. The constructor makes the
 * users, with "eve" as the one whose data the checks watch. Steps cuts an input into parts and
 * fills in the device keys, and Try runs the play, checks the store and undoes it.
 */
#include "fuzz/server/Sandbox.h"

#include "base/Utf8.h"
#include "fuzz/Targets.h"
#include "server/operator/Operator.h"
#include "server/players/Profiles.h"

namespace fuzz {
namespace {

using namespace server;

constexpr std::int64_t StartTime = 1'767'700'800'000;
constexpr std::string_view EvesSecret = "known-to-eve-alone";
constexpr int StartingCoins = 50'000;

struct Undo {};

}  // namespace

Sandbox& Sandbox::Instance() {
    static Sandbox sandbox;
    return sandbox;
}

// The folder and the time are declared before Server, so they exist when it is built and outlive
// it: its clock reads _time through this.
Sandbox::Sandbox()
    : _time(StartTime),
      Server({.DataFolder = _folder.Path(), .Sandbox = true, .Clock = [this] { return _time; }}) {
    Store& store = Server.Data();
    store.Transact([&] {
        for (const std::string user : Users) {
            // The keys are stored in the order of Users, so "$0" is the key of "ann". That of
            // "eve" is never issued, as her account is made outside this loop.
            _keys.push_back(
                Sessions(store).Issue(Sessions::Kind::DeviceKey, Accounts(store).Create(user, user)));
        }
        Accounts(store).Create("eve", "eve");
        for (const char* user : {"ann", "bob", "eve"}) {
            Profiles::Create(store, user, {.ProfileStats = {.Coins = StartingCoins, .PowderUses = 4}});
        }
        store.Tree.Write(PlayerPaths("eve").Info() / "Secret", std::string(EvesSecret));
        Operator::AddCoupon(store, "spring", {store.Now(), store.Now().AddDays(2), {{"Coins", 250}}});
    });
}

void Sandbox::Try(const std::function<void()>& play) {
    Store& store = Server.Data();
    // The time is not in the store, so undoing the group would not bring it back after PassHours.
    _time = StartTime;
    // Taken once, before the first play. Later inputs are compared with that same text, so a
    // change that outlived its undoing would show as well.
    static const std::string before = WhatOnlyEveMayChange();
    try {
        store.Group([&] {
            play();
            Check(Operator::Audit(store).Differences.empty(), "every balance equals its ledger");
            Check(WhatOnlyEveMayChange() == before, "a player's own data is safe from the others");
            // Others may add to her coins, so only a fall below the start counts.
            Check(Player(store, "eve").Stats.Coins >= StartingCoins, "nobody spends another's coins");
            // Thrown after the checks, which need the changes still in place. Another exception is
            // not caught here and reaches the caller.
            throw Undo();
        });
    } catch (const Undo&) {
    }
}

std::string Sandbox::WhatOnlyEveMayChange() {
    const PlayerPaths eve("eve");
    Tree& tree = Server.Data().Tree;
    return tree.Get(eve.Info()).Dump() + tree.Get(eve.MiniProfile / "DisplayName").Dump() +
           tree.Get(eve.OnlineStatus()).Dump() + tree.Get("GameData/State").Dump();
}

std::vector<std::string> Sandbox::Steps(std::string_view input) const {
    std::string text(input);
    for (std::size_t user = 0; user < _keys.size(); ++user) {
        text = base::ReplaceAll(text, "$" + std::to_string(user), _keys[user]);
    }
    std::vector<std::string> steps;
    // What stands before the first mark is ignored, and empty parts are dropped, so callers may
    // read step[0]. In "a\n>0x\n>1y" start moves from 1 to 3 and end is 5, which gives "0x"; then
    // start is 7 and end is npos, which gives "1y" and ends the loop.
    for (std::size_t start = text.find("\n>"); start != text.npos;) {
        const std::size_t end = text.find("\n>", start += 2);
        if (end != start && start != text.size()) steps.push_back(text.substr(start, end - start));
        start = end;
    }
    return steps;
}

void Sandbox::CheckOutput(std::string_view output) {
    Check(output.find(EvesSecret) == output.npos, "a player's own data is not shown to the others");
    Check(output.find(HttpResponse::Failure().Body) == output.npos,
          "bad input is refused, and is no server error");
}

void Sandbox::PassHours(int hours) {
    _time += hours * Pelvar::MillisecondsPerHour;
    Server.Tick();
}

}  // namespace fuzz
