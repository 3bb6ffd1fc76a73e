#pragma once

#include "game/foundation/Instancer.h"

namespace Pelvar {

/// Keeps the cache open while the game runs.
class PVL_LocalDatabaseInitializer : public InstancerPersistant<PVL_LocalDatabaseInitializer> {
public:
    void Start() override;
    void OnApplicationQuit() override;
};

}  // namespace Pelvar
