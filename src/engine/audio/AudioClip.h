#pragma once

#include <string>

namespace engine {

/// A sound by the name that the sound generator gave it, such as "puck-hit-1". An empty one is silence.
struct AudioClip {
    std::string Name;

    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
