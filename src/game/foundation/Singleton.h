#pragma once

#include "engine/core/World.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A component that exists once: the first active one in the scene, or else one made on demand. It goes with
/// its scene, unless it keeps itself.
template <class T, bool KeepCreated = false>
class Singleton : public Component {
public:
    static T& Instance() {
        if (!_instance) _instance = FindObject<T>();
        if (!_instance) Create();
        return *_instance;
    }

private:
    static void Create() {
        // It wakes only once it is held, so that its own `Awake` may ask for `Instance`.
        const ActivationHold hold;
        Node& node = Node::Create({});
        _instance = node.Add<T>();
        node.Name = "[" + _instance->TypeName() + "]";
        if (KeepCreated) node.KeepAcrossScenes();
    }

    static inline Ref<T> _instance;
};

/// The same, but one that is made on demand survives scene loads.
template <class T>
using SingletonPersistant = Singleton<T, true>;

}  // namespace Pelvar
