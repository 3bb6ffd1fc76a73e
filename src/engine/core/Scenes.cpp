/*
 * Keeps the table of scenes and swaps the active one. Load merely notes an index; LoadPending
 * later destroys the old roots, builds the new scene and raises Loaded. From then on Unstarted
 * keeps IsLoading true until the world has run the next frame's starts and calls MarkStarted.
 */
#include "engine/core/Scenes.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

struct Scenes::State {
    struct Scene {
        std::string Name;
        Action Build;
    };

    std::map<int, Scene> Known;
    std::optional<int> Pending;
    int Active = -1;
    bool Unstarted = false;
    Event<int> Loaded;
};

Scenes::State& Scenes::Current() {
    return World::Current().Service<State>();
}

void Scenes::Register(int index, std::string name, Action build) {
    Current().Known[index] = {std::move(name), std::move(build)};
}

void Scenes::Load(int index) {
    if (!Current().Known.contains(index)) return Log::Error(fmt::format("There is no scene {}", index));
    Current().Pending = index;
}

void Scenes::Load(std::string_view name) {
    // The map is ordered by index, so of two scenes with one name the lower index is loaded.
    for (const auto& [index, scene] : Current().Known) {
        if (scene.Name == name) return Load(index);
    }
    Log::Error(fmt::format("There is no scene \"{}\"", name));
}

int Scenes::ActiveIndex() {
    return Current().Active;
}

std::string Scenes::ActiveName() {
    return ActiveIndex() < 0 ? "" : Current().Known.at(ActiveIndex()).Name;
}

bool Scenes::IsLoading() {
    return Current().Pending || Current().Unstarted;
}

Event<int>& Scenes::Loaded() {
    return Current().Loaded;
}

void Scenes::LoadPending() {
    State& state = Current();
    if (!state.Pending) return;
    // Emptied before anything else runs, so that a Load made while the old roots die or the new
    // scene is built stays pending for the next frame.
    const int index = *std::exchange(state.Pending, std::nullopt);
    state.Unstarted = true;
    World::Current().DestroyRoots(false);
    state.Active = index;
    {
        const ActivationHold hold;
        RunLogged([&] { Call(state.Known.at(index).Build); });
    }
    RunLogged([&] { state.Loaded(index); });
}

void Scenes::MarkStarted() {
    Current().Unstarted = false;
}

}  // namespace engine
