#pragma once

#include <concepts>
#include <cstddef>

#include "engine/core/Object.h"

namespace engine {

[[noreturn]] void ThrowDeadReference(const char* where);

/// A weak reference to an `Object`: false once the object is destroyed. `T` may be only declared.
/// Going through a false one throws; the frame logs that and carries on with the next object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : _object(object), _life(object ? object->Life() : Lifetime()) {}
    template <class U>
        requires requires(U& u) { u.Life(); } && std::convertible_to<U*, T*>
    Ref(U& object) : Ref(&object) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _life ? _object : nullptr; }
    explicit operator bool() const { return static_cast<bool>(_life); }
    T* operator->() const {
        if (!_life) ThrowDeadReference(__PRETTY_FUNCTION__);
        return _object;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _object = nullptr;
    Lifetime _life;
};

}  // namespace engine
