#include "server/net/Connections.h"

#include <utility>

namespace server {

Connections::Slot::Slot(Slot&& other) noexcept
    : _owner(std::exchange(other._owner, nullptr)),
      _address(std::move(other._address)),
      _idle(std::exchange(other._idle, std::nullopt)),
      _shed(std::move(other._shed)) {
    if (_idle) **_idle = this;
}

Connections::Slot::~Slot() {
    Release();
}

void Connections::Slot::Release() {
    if (!_owner) return;
    SetBusy();
    --_owner->_count;
    if (!_address.empty()) {
        const auto found = _owner->_byAddress.find(_address);
        if (--found->second == 0) _owner->_byAddress.erase(found);
    }
    _owner = nullptr;
}

void Connections::Slot::SetIdle(std::function<void()> shed) {
    if (!_owner) return;
    SetBusy();
    _shed = std::move(shed);
    _idle = _owner->_idle.insert(_owner->_idle.end(), this);
}

void Connections::Slot::SetBusy() {
    if (_idle && _owner) _owner->_idle.erase(*std::exchange(_idle, std::nullopt));
    _shed = nullptr;
}

std::optional<Connections::Slot> Connections::Admit(const std::string& address) {
    if (!address.empty()) {
        const auto found = _byAddress.find(address);
        if (found != _byAddress.end() && found->second >= _caps.PerAddress) return std::nullopt;
    }
    if (_count >= std::size_t(_caps.Most) && !ShedOldestIdle()) return std::nullopt;
    ++_count;
    if (!address.empty()) ++_byAddress[address];
    return Slot(*this, address);
}

bool Connections::ShedOldestIdle() {
    if (_idle.empty()) return false;
    Slot& oldest = *_idle.front();
    const std::function<void()> shed = std::move(oldest._shed);
    // Its descriptor is closed now, though its coroutine hears of that only later.
    oldest.Release();
    shed();
    return true;
}

}  // namespace server
