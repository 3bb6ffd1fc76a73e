#include "hosted/device/Haptics.h"

#include "engine/core/World.h"
#include "engine/device/Prefs.h"

namespace hosted::Haptics {

namespace {

constexpr std::string_view EnabledKey = "Vibrations-Enabled";

}  // namespace

bool Enabled() {
    return engine::Prefs::GetInt(EnabledKey, 1) == 1;
}

void SetEnabled(bool enabled) {
    engine::Prefs::SetInt(EnabledKey, enabled ? 1 : 0);
}

void Play(Pulse pulse) {
    if (Enabled()) Pulsed()(pulse);
}

engine::Event<Pulse>& Pulsed() {
    return engine::World::Current().Service<engine::Event<Pulse>>();
}

}  // namespace hosted::Haptics
