#pragma once

#include "engine/core/Event.h"

/// The phone's vibration. A desktop has no motor, so a pulse only raises `Pulsed`.
namespace hosted::Haptics {

enum class Pulse { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// The player's stored choice; on until switched off.
bool Enabled();
void SetEnabled(bool enabled);

void Play(Pulse pulse);
engine::Event<Pulse>& Pulsed();

}  // namespace hosted::Haptics
