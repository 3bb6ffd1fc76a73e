#pragma once

#include <memory>

#include "launch/Options.h"

namespace engine {
class World;
}

namespace launch {

/// One run of the game: the world, set up as the options say.
class Session {
public:
    explicit Session(Options options);
    ~Session();

    const Options& GetOptions() const { return _options; }

private:
    Options _options;
    std::unique_ptr<engine::World> _world;
};

}  // namespace launch
