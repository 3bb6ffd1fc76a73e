#pragma once

#include "engine/core/Ref.h"

namespace Pelvar {

/// The one implementation of an interface that an earlier folder declares and a later one fills: the later
/// folder registers it at start-up, so the earlier one calls it without knowing it. Like a `Ref`, it is false
/// once its owner is gone, and going through a false one throws.
template <class Interface>
class Registered {
public:
    /// A later registration replaces the earlier one.
    static void Register(const engine::Lifetime& owner, Interface& implementation) {
        _owner = owner;
        _implementation = &implementation;
    }

    static bool Exists() { return static_cast<bool>(_owner); }

    static Interface& Get() {
        if (!_owner) engine::ThrowDeadReference(__PRETTY_FUNCTION__);
        return *_implementation;
    }

private:
    static inline engine::Lifetime _owner;
    static inline Interface* _implementation = nullptr;
};

}  // namespace Pelvar
