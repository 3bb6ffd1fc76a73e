#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <limits>
#include <map>

#include "base/Files.h"
#include "engine/audio/Voice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The form in which the sound generator writes every clip.
constexpr int SampleRate = 44100;
constexpr int BytesPerSample = 2;
constexpr int HeaderBytes = 44;

constexpr int ChannelCount = 24;
constexpr int BufferSamples = 1024;
// The same clip started many times in one frame would only add up until it clips.
constexpr int MostCopiesPerFrame = 2;

struct Sound {
    double Seconds = 0;
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> Samples{nullptr, &Mix_FreeChunk};
    std::int64_t LastFrame = -1;
    int CopiesInFrame = 0;
};

struct AudioState {
    ~AudioState() {
        Sounds.clear();
        if (!Open) return;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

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
        sound.Seconds = static_cast<double>(bytes - HeaderBytes) / (SampleRate * BytesPerSample);
        if (Open) sound.Samples.reset(Mix_LoadWAV(path.c_str()));
        return sound;
    }

    std::map<std::string, Sound> Sounds;
    std::array<float, 3> Decibels{};
    std::array<const Voice*, ChannelCount> ChannelOwners{};
    Event<const AudioClip&> Played;
    bool Open = false;
};

AudioState& State() {
    return World::Current().Service<AudioState>();
}

int ToMixerVolume(float gain) {
    return RoundToInt(Clamp01(gain) * MIX_MAX_VOLUME);
}

}  // namespace

bool Mixer::OpenDevice() {
    AudioState& state = State();
    if (state.Open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 1, BufferSamples, nullptr, 0) != 0) {
        Log::Warning(std::string("No sound device, so the game plays silently: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(ChannelCount);
    state.Sounds.clear();
    return state.Open = true;
}

void Mixer::SetVolume(MixerGroup group, float decibels) {
    State().Decibels.at(static_cast<int>(group)) = decibels;
}

float Mixer::Volume(MixerGroup group) {
    return State().Decibels.at(static_cast<int>(group));
}

Event<const AudioClip&>& Mixer::Played() {
    return State().Played;
}

Voice::Voice(const AudioClip& clip, float volume, bool loop, float gain) : _volume(volume) {
    AudioState& state = State();
    Sound& sound = state.Load(clip);
    _endTime = loop ? std::numeric_limits<double>::infinity() : Time::RealNow() + sound.Seconds;
    state.Played(clip);

    if (std::exchange(sound.LastFrame, Time::FrameCount()) != Time::FrameCount()) sound.CopiesInFrame = 0;
    if (!sound.Samples || (!loop && ++sound.CopiesInFrame > MostCopiesPerFrame)) return;
    _channel = Mix_GroupAvailable(-1);
    if (_channel < 0) return;
    state.ChannelOwners.at(_channel) = this;
    SetGain(gain);
    Mix_PlayChannel(_channel, sound.Samples.get(), loop ? -1 : 0);
}

Voice::~Voice() {
    if (!OwnsChannel()) return;
    // The device runs a buffer behind the frames, so a voice that has run its time is left to ring out.
    if (IsPlaying()) Mix_HaltChannel(_channel);
    State().ChannelOwners.at(_channel) = nullptr;
}

void Voice::SetGain(float gain) const {
    if (OwnsChannel()) Mix_Volume(_channel, ToMixerVolume(gain * _volume));
}

bool Voice::IsPlaying() const {
    return Time::RealNow() < _endTime;
}

bool Voice::OwnsChannel() const {
    return _channel >= 0 && State().ChannelOwners.at(_channel) == this;
}

}  // namespace engine
