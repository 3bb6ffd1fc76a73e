/*
 * Holds for each address a single time, the moment its burst is whole again: a use moves it one
 * refill later, a refund one refill back. An entry whose time has passed means the same as no
 * entry, so it can be dropped at any point.
 */
#include "server/net/ClientLimit.h"

#include <algorithm>

#include "server/Refusal.h"

namespace server {
namespace {

constexpr std::int64_t SweepIntervalMs = 1000;

}  // namespace

void ClientLimit::Take(const std::string& address, Pelvar::JDateTime now) {
    if (address.empty()) return;
    if (_fullAt.size() >= MostAddresses) Sweep(now);
    auto found = _fullAt.find(address);
    // While the table is full of addresses that are owed time, a new one waits too.
    if (found == _fullAt.end() && _fullAt.size() >= MostAddresses) throw Refusal(_status, _refusal);
    const std::int64_t fullAt = found == _fullAt.end() ? now.value : std::max(found->second, now.value);
    // With a burst of 3 and a refill of 1000, uses at one moment find 0, 1000 and 2000 owed and
    // pass; the fourth finds 3000, over the 2000 allowed, and is refused. A refusal stores
    // nothing, so trying again does not lengthen the wait.
    if (fullAt - now.value > (_rate.Burst - 1) * _rate.RefillMs) throw Refusal(_status, _refusal);
    _fullAt[address] = fullAt + _rate.RefillMs;
}

void ClientLimit::Refund(const std::string& address, Pelvar::JDateTime now) {
    const auto found = _fullAt.find(address);
    if (found == _fullAt.end()) return;
    found->second -= _rate.RefillMs;
    if (found->second <= now.value) _fullAt.erase(found);
}

void ClientLimit::Sweep(Pelvar::JDateTime now) {
    // A sweep walks the whole table, and a full table asks for one at every use, hence the
    // interval.
    if (now.value < _nextSweep) return;
    std::erase_if(_fullAt, [&](const auto& entry) { return entry.second <= now.value; });
    _nextSweep = now.value + SweepIntervalMs;
}

}  // namespace server
