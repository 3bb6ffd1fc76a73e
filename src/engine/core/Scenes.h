#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

/// The scenes, by index and by name. Loading one destroys every root that is not kept across scenes.
class Scenes {
public:
    /// `build` makes the scene's nodes; they wake together when it returns.
    static void Register(int index, std::string name, Action build);

    /// The load happens at the end of the frame. Of several asked for in one frame, the last wins.
    static void Load(int index);
    static void Load(std::string_view name);

    /// -1 and empty before the first load.
    static int ActiveIndex();
    static std::string ActiveName();
    /// From `Load` until the new scene's components have started.
    static bool IsLoading();
    /// Raised with the index when the new scene is awake and has not started yet.
    static Event<int>& Loaded();

private:
    friend class World;
    struct State;

    static State& Current();
    static void LoadPending();
    static void MarkStarted();
};

}  // namespace engine
