#pragma once

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A holder's field for one of its screens: the first `T` below the holder's node, open or not, and false if
/// the scene has none. Putting the screen in the layout is all it takes to fill it. `T` need only be complete
/// where the field is used.
template <class T>
class ScreenSlot {
public:
    explicit ScreenSlot(const Component* holder) : _holder(holder) {}

    T* Get() const { return Find().Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Find().operator->(); }
    T& operator*() const { return *Find(); }

private:
    const Ref<T>& Find() const {
        if (!_screen) _screen = _holder->GetNode().template GetInChildren<T>(true);
        return _screen;
    }

    const Component* _holder;
    mutable Ref<T> _screen;
};

}  // namespace Pelvar
