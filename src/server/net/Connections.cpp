/*
 * Counts connections in two pools, and by address across both. A slot carries its own share of
 * these counts and gives it back through `Release`, whether it is destroyed or shed. While it may
 * be shed, its pool's list points at the slot and the slot holds its place in that list, so the
 * two must change together. Slots point at their owner, which must outlive them.
 */
#include "server/net/Connections.h"

#include <utility>

namespace server {
namespace {

// An entry goes when it reaches zero, so the maps hold only addresses with something to count.
void Decrement(std::unordered_map<std::string, int>& counts, const std::string& key) {
    const auto found = counts.find(key);
    if (found != counts.end() && --found->second == 0) counts.erase(found);
}

}  // namespace

Connections::Slot::Slot(Slot&& other) noexcept
    : _owner(std::exchange(other._owner, nullptr)),
      _address(std::move(other._address)),
      _isReserve(other._isReserve),
      _isUnsigned(std::exchange(other._isUnsigned, false)),
      _sheddable(std::exchange(other._sheddable, std::nullopt)),
      _shed(std::move(other._shed)) {
    // The list still points at the slot moved from, so its entry is turned to this one. The other
    // has lost its owner, and its destructor gives nothing back.
    if (_sheddable) **_sheddable = this;
}

Connections::Slot::~Slot() {
    Release();
}

void Connections::Slot::Release() {
    if (!_owner) return;
    // This comes while `_owner` is still set, since leaving the list and the unsigned count both
    // need it. Once it is null, a second release or a late change of state does nothing.
    SetBusy();
    --_owner->PoolOf(*this).Count;
    if (!_address.empty()) Decrement(_owner->_byAddress, _address);
    _owner = nullptr;
}

void Connections::Slot::SetWaiting(std::function<void()> shed) {
    CountUnsigned(false);
    SetSheddable(std::move(shed));
}

void Connections::Slot::SetBusy() {
    CountUnsigned(false);
    if (_sheddable && _owner) _owner->PoolOf(*this).Sheddable.erase(*std::exchange(_sheddable, std::nullopt));
    _shed = nullptr;
}

bool Connections::Slot::MayBeUnsigned() const {
    // A slot already counted as unsigned asks for no further place, so the cap does not apply to
    // it again.
    if (!_owner || _address.empty() || _isUnsigned) return true;
    const auto found = _owner->_unsignedByAddress.find(_address);
    return found == _owner->_unsignedByAddress.end() || found->second < _owner->_caps.UnsignedPerAddress;
}

void Connections::Slot::SetUnsigned(std::function<void()> shed) {
    // It keeps its place in the line if it was unsigned before.
    if (_isUnsigned && _sheddable) {
        _shed = std::move(shed);
        return;
    }
    SetSheddable(std::move(shed));
    // Counted only after `SetSheddable`, which goes through `SetBusy` and would clear the mark.
    CountUnsigned(true);
}

void Connections::Slot::SetSheddable(std::function<void()> shed) {
    if (!_owner) return;
    SetBusy();
    _shed = std::move(shed);
    Pool& pool = _owner->PoolOf(*this);
    _sheddable = pool.Sheddable.insert(pool.Sheddable.end(), this);
}

void Connections::Slot::CountUnsigned(bool isUnsigned) {
    if (!_owner || _isUnsigned == isUnsigned) return;
    _isUnsigned = isUnsigned;
    if (_address.empty()) return;
    if (isUnsigned) {
        ++_owner->_unsignedByAddress[_address];
    } else {
        Decrement(_owner->_unsignedByAddress, _address);
    }
}

std::optional<Connections::Slot> Connections::Admit(const std::string& address) {
    if (!address.empty()) {
        const auto found = _byAddress.find(address);
        // Checked before anything is shed, so an address at its cap cannot cost another connection
        // its place.
        if (found != _byAddress.end() && found->second >= _caps.PerAddress) return std::nullopt;
    }
    bool isReserve = false;
    // Shedding lowers the pool's count by one, and the newcomer takes that place. With `Most` at 2
    // and both connections busy, nothing can be shed and the reserve is tried in the same way.
    if (_rest.Count >= std::size_t(_caps.Most) && !ShedFrom(_rest)) {
        isReserve = true;
        if (_reserve.Count >= std::size_t(_caps.Reserve) && !ShedFrom(_reserve)) return std::nullopt;
    }
    ++(isReserve ? _reserve : _rest).Count;
    if (!address.empty()) ++_byAddress[address];
    return Slot(*this, address, isReserve);
}

bool Connections::ShedOne() {
    return ShedFrom(_rest) || ShedFrom(_reserve);
}

bool Connections::ShedFrom(Pool& pool) {
    if (pool.Sheddable.empty()) return false;
    Slot& oldest = *pool.Sheddable.front();
    // Taken out first, because `Release` clears the slot's callback. The callback runs last, and
    // the slot is not touched after it, so it may even lead to the slot's destruction.
    const std::function<void()> shed = std::move(oldest._shed);
    // Its descriptor is closed now, though its coroutine hears of that only later.
    oldest.Release();
    shed();
    return true;
}

}  // namespace server
