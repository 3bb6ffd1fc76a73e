#pragma once

#include <optional>
#include <string>

namespace Pelvar {

/// One hold on the back key, which is given back exactly once: taking it twice counts once, and releasing
/// one that is not held, or that a scene load has cleared, does nothing. It is released when it is destroyed.
class BackLock {
public:
    BackLock() = default;
    ~BackLock() { Release(); }
    BackLock(const BackLock&) = delete;
    BackLock& operator=(const BackLock&) = delete;

    /// `holder` is the class name for the log, usually `TypeName()`.
    void Take(std::string holder);
    void Release();
    bool IsHeld() const;

private:
    std::string _holder;
    std::optional<int> _takenAtReset;
};

}  // namespace Pelvar
