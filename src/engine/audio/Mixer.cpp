/*
 * Connects the game's voices to the mix that the sound device pulls from. A new voice looks up its
 * clip in a cache, takes its end time from the clip's length, announces itself and, if there are
 * samples to play, enters the mix. Its timing runs on real time whether or not it is heard. The
 * state is a service of the current world, and calls into the mix from the game's side go through
 * `WithMix`, which keeps the device's callback out meanwhile.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <limits>
#include <map>

#include "base/Files.h"
#include "engine/audio/AlsaMessages.h"
#include "engine/audio/MasterMix.h"
#include "engine/audio/Voice.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The form in which the sound generator writes every clip.
constexpr int SampleRate = Mixer::MixRate;
constexpr int BytesPerSample = 2;
constexpr int HeaderBytes = 44;

// The same clip started many times in one frame would only add up to noise.
constexpr int MostCopiesPerFrame = 2;

// A cached clip, with a count of its starts in the latest frame that it was started in. `Samples`
// stays null without a device or when the file could not be read.
struct Sound {
    double Seconds = 0;
    MasterMix::Samples Samples;
    std::int64_t LastFrame = -1;
    int CopiesInFrame = 0;
};

// Takes what follows the fixed-length header as samples. `wav` must be at least `HeaderBytes`
// long, or the unsigned subtraction wraps round to a huge size. A sample of -16384 becomes -0.5.
MasterMix::Samples Decode(const std::string& wav) {
    auto samples = std::make_shared<std::vector<float>>((wav.size() - HeaderBytes) / BytesPerSample);
    for (std::size_t i = 0; i < samples->size(); ++i) {
        std::int16_t sample = 0;
        // Copied bytewise, since a string's data need not be aligned for 16-bit reads.
        std::memcpy(&sample, wav.data() + HeaderBytes + i * BytesPerSample, BytesPerSample);
        (*samples)[i] = static_cast<float>(sample) / 32768;
    }
    return samples;
}

struct AudioState {
    // The body runs before the members are destroyed, so the callback has ended by the time `Mix`
    // goes.
    ~AudioState() {
        if (!Device) return;
        SDL_CloseAudioDevice(Device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Each name is tried once, and a failure stays cached as a sound of zero length, so its error
    // is not logged at every play. The reference survives later loads, because a map does not move
    // its entries.
    Sound& Load(const AudioClip& clip) {
        const auto [entry, isNew] = Sounds.try_emplace(clip.Name);
        Sound& sound = entry->second;
        if (!isNew) return sound;

        const auto path = base::GeneratedPath("sounds/" + clip.Name + ".wav");
        std::error_code error;
        const auto bytes = std::filesystem::file_size(path, error);
        if (error || bytes < HeaderBytes) {
            Log::Error("There is no sound " + path.string());
            return sound;
        }
        // The length comes from the file's size alone, so it is known without a device too: 88244
        // bytes are 88200 / (44100 * 2) = 1 second.
        sound.Seconds = static_cast<double>(bytes - HeaderBytes) / (SampleRate * BytesPerSample);
        if (!Device) return sound;
        if (const auto wav = base::ReadFile(path); wav && wav->size() >= HeaderBytes)
            sound.Samples = Decode(*wav);
        return sound;
    }

    /// Runs `change` while the device's thread keeps out of the mix.
    template <typename Change>
    auto WithMix(Change change) {
        SDL_LockAudioDevice(Device);
        // Unlocks on leaving the scope, after the result of `change` has been made and also if it
        // throws.
        struct Unlock {
            SDL_AudioDeviceID Device;
            ~Unlock() { SDL_UnlockAudioDevice(Device); }
        } unlock{Device};
        return change(Mix);
    }

    std::map<std::string, Sound> Sounds;
    std::array<float, 3> Decibels{};
    Event<const AudioClip&> Played;
    MasterMix Mix{SampleRate};
    SDL_AudioDeviceID Device = 0;
};

AudioState& State() {
    return World::Current().Service<AudioState>();
}

// On the device's thread.
void FillBuffer(void* mix, Uint8* stream, int bytes) {
    static_cast<MasterMix*>(mix)->Render(
        {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / BytesPerSample});
}

}  // namespace

bool Mixer::OpenDevice() {
    AudioState& state = State();
    if (state.Device) return true;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = Mixer::BufferSamples;
    wanted.callback = FillBuffer;
    wanted.userdata = &state.Mix;
    // SDL converts to whatever the device takes.
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        (state.Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0)) == 0) {
        Log::Warning(std::string("No sound device, so the game plays silently: ") + SDL_GetError());
        return false;
    }
    // Clips first played before the device opened are cached with a length but no samples.
    // Forgetting them makes the next play load them in full.
    state.Sounds.clear();
    SDL_PauseAudioDevice(state.Device, 0);
    return true;
}

void Mixer::SetVolume(MixerGroup group, float decibels) {
    State().Decibels.at(static_cast<int>(group)) = decibels;
}

float Mixer::Volume(MixerGroup group) {
    return State().Decibels.at(static_cast<int>(group));
}

std::vector<float> Mixer::SpeechAtMixRate(std::span<const float> samples) {
    if (samples.empty()) return {};
    // Linear steps up to the mix's rate are plenty for speech.
    std::vector<float> resampled(samples.size() * SampleRate / SpeechRate);
    for (std::size_t i = 0; i < resampled.size(); ++i) {
        const double at = static_cast<double>(i) * SpeechRate / SampleRate;
        const std::size_t before = static_cast<std::size_t>(at);
        // 160 samples become 441. The last of these falls at 440 * 16000 / 44100 = 159.64, past
        // the final sample, so sample 159 stands in for its missing neighbour.
        const std::size_t after = std::min(before + 1, samples.size() - 1);
        const float part = static_cast<float>(at - static_cast<double>(before));
        resampled[i] = samples[before] * (1 - part) + samples[after] * part;
    }
    return resampled;
}

void Mixer::Speak(std::string_view speaker, std::span<const float> samples, float gain) {
    AudioState& state = State();
    if (!state.Device || samples.empty()) return;
    // Resampled before the lock is taken, so the device's thread waits only while the result is
    // queued.
    const std::vector<float> resampled = SpeechAtMixRate(samples);
    state.WithMix([&](MasterMix& mix) { mix.Speak(speaker, resampled, gain); });
}

Event<const AudioClip&>& Mixer::Played() {
    return State().Played;
}

Voice::Voice(const AudioClip& clip, float volume, bool loop, float gain) : _volume(volume) {
    AudioState& state = State();
    Sound& sound = state.Load(clip);
    _endTime = loop ? std::numeric_limits<double>::infinity() : Time::RealNow() + sound.Seconds;
    // Raised for voices that will not be heard as well, such as those without samples or beyond
    // the copies allowed in a frame.
    state.Played(clip);

    // The first start of this clip in a new frame begins the count again.
    if (std::exchange(sound.LastFrame, Time::FrameCount()) != Time::FrameCount()) sound.CopiesInFrame = 0;
    // A third one-shot of a clip in one frame stays out of the mix but keeps its end time, so
    // `IsPlaying` still holds for it. Loops are not counted.
    if (!sound.Samples || (!loop && ++sound.CopiesInFrame > MostCopiesPerFrame)) return;
    _id = state.WithMix([&](MasterMix& mix) { return mix.Play(sound.Samples, Level(gain), loop); });
}

// A loop's end time is infinite, so a loop in the mix is stopped here whenever its voice goes.
Voice::~Voice() {
    // The device runs a buffer behind the frames, so a voice that has run its time is left to ring out.
    if (_id && IsPlaying()) State().WithMix([this](MasterMix& mix) { mix.Stop(*_id); });
}

void Voice::SetGain(float gain) const {
    if (_id) State().WithMix([&](MasterMix& mix) { mix.SetGain(*_id, Level(gain)); });
}

bool Voice::IsPlaying() const {
    return Time::RealNow() < _endTime;
}

float Voice::Level(float gain) const {
    return Clamp01(gain * _volume);
}

}  // namespace engine
