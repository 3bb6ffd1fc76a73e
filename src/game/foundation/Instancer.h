#pragma once

#include "engine/core/World.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A component that a scene holds once, and that goes with the scene.
template <class T>
class Instancer : public Component {
public:
    /// False while the scene has no active one.
    static const Ref<T>& Instance() {
        if (!_instance && World::Exists()) _instance = FindObject<T>();
        return _instance;
    }

protected:
    static inline Ref<T> _instance;
};

/// The first copy survives scene loads. A later one destroys its node at the end of its first frame.
template <class T>
class InstancerPersistant : public Instancer<T> {
public:
    static void SetInstance(Ref<T> instance) { Instancer<T>::_instance = instance; }

    /// An override calls this first. The rest of it also runs on a copy that is about to go.
    void Awake() override {
        const Ref<T> first = this->Instance();
        if (first && &first->GetNode() != &this->GetNode()) {
            this->GetNode().Destroy();
            return;
        }
        SetInstance(static_cast<T*>(this));
        this->GetNode().KeepAcrossScenes();
    }

    /// False for a later copy.
    bool IsInstance() const { return this->Instance().Get() == this; }
};

}  // namespace Pelvar
