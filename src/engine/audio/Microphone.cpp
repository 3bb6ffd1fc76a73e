/*
 * Collects samples from SDL's capture callback until the owner takes them. The two run on
 * different threads, so both touch the buffer only under the lock. SDL keeps the address of the
 * state as user data, which is why the state has a heap object of its own that outlives the
 * device.
 */
#include "engine/audio/Microphone.h"

#include <SDL.h>

#include <mutex>
#include <string>

#include "engine/audio/AlsaMessages.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

struct Microphone::State {
    std::mutex Lock;
    std::vector<std::int16_t> Recorded;
    SDL_AudioDeviceID Device = 0;
    bool HasSubsystem = false;

    // On the device's thread.
    static void Record(void* self, Uint8* stream, int bytes) {
        auto& state = *static_cast<State*>(self);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        const std::lock_guard lock(state.Lock);
        // `bytes` counts two per sample: 640 bytes are 320 samples.
        state.Recorded.insert(state.Recorded.end(), samples, samples + bytes / 2);
        // Nobody is taking them: keep the last second.
        if (state.Recorded.size() > std::size_t(Mixer::SpeechRate)) {
            state.Recorded.erase(state.Recorded.begin(), state.Recorded.end() - Mixer::SpeechRate);
        }
    }
};

Microphone::Microphone() : _state(std::make_unique<State>()) {
    SilenceAlsaMessages();
    _state->HasSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SpeechRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 320;
    wanted.callback = State::Record;
    wanted.userdata = _state.get();
    // The last 0 allows no deviation from `wanted`, so SDL converts and `Record` can count on
    // 16-bit mono.
    if (_state->HasSubsystem) _state->Device = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
    if (!_state->Device) {
        Log::Warning(std::string("No microphone, so voice is only heard: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused; recording begins here.
    SDL_PauseAudioDevice(_state->Device, 0);
}

Microphone::~Microphone() {
    // Closed while `_state` still exists, because the callback writes to it.
    if (_state->Device) SDL_CloseAudioDevice(_state->Device);
    if (_state->HasSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Microphone::IsOpen() const {
    return _state->Device != 0;
}

std::vector<std::int16_t> Microphone::Take() {
    const std::lock_guard lock(_state->Lock);
    // Moves the buffer out rather than copying it, so the callback is kept waiting only briefly.
    return std::exchange(_state->Recorded, {});
}

}  // namespace engine
