#pragma once

#include <string>
#include <vector>

#include "game/foundation/Instancer.h"

namespace Pelvar {

/// Fades in one of the loops that the attribute `music` names, and plays it through every scene.
class TempMusic : public InstancerPersistant<TempMusic> {
public:
    void Configure(const Attributes& attributes) override;
    void Start() override;

private:
    std::vector<std::string> _music;
};

}  // namespace Pelvar
