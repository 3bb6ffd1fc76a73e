// Speech recorded into a file goes in through SDL's file-based audio driver.
#include "game/online/SpeechInput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <vector>

namespace test {
namespace {

// Makes a speech-like WAV file and starts players whose microphone is a file. WithSoundDevice sets
// SDL's environment variables only around the call to `start`, so a process started there inherits
// them and later ones do not. The environment belongs to the whole process, so players with
// different devices have to be started one after another.
constexpr int SpeechRate = 16000;

}  // namespace

// Syllables of a voiced sound with falling pitch and a few harmonics, four to a second, with pauses between
// phrases.
void WriteSpeech(const std::filesystem::path& file, double seconds) {
    const int count = static_cast<int>(seconds * SpeechRate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SpeechRate;
        const double inPhrase = std::fmod(t, 2.5);
        const double syllable = std::fmod(t * 4, 1.0);
        // Each 2.5 seconds hold 2 of sound and a pause. At t = 1.125 the syllable is at 0.5, so
        // the envelope peaks at 1 and the pitch is 135; at t = 2.3 the envelope is 0.
        const double envelope = inPhrase < 2 ? std::sin(std::numbers::pi * syllable) : 0;
        const double pitch = 150 - 30 * syllable;
        // The phase is summed step by step, so the changing pitch leaves no jumps in it.
        phase += 2 * std::numbers::pi * pitch / SpeechRate;
        double sound = 0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic) sound += std::sin(phase * harmonic) / harmonic;
        // The six harmonics sum to at most 2.45, which keeps a sample within about 11025 and
        // inside 16 bits.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(9000 * envelope * sound / 2);
    }
    // A plain WAV file; the driver reads on from the header, which is a moment of noise.
    const auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int byte = 0; byte < bytes; ++byte) out.put(static_cast<char>((value >> (8 * byte)) & 0xff));
    };
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // This size leaves out the first eight bytes of the file. For 120 seconds the samples take
    // 3840000 bytes, so 3840036 is written.
    put(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4), put(out, 1, 2), put(out, 1, 2), put(out, SpeechRate, 4), put(out, SpeechRate * 2, 4);
    put(out, 2, 2), put(out, 16, 2);
    out << "data";
    put(out, dataBytes, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
}

void WithSoundDevice(const std::optional<std::filesystem::path>& input, const std::function<void()>& start) {
    if (input) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", input->c_str(), 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    } else {
        // SDL knows no driver of this name, so its audio cannot start.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    start();
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"}) unsetenv(name);
}

void AddTalkerListenerAndDeviceless(const std::filesystem::path& folder,
                                    const std::function<void()>& addOne) {
    const auto speech = folder / "speech.wav";
    WriteSpeech(speech, 120);
    const auto silence = folder / "silence.raw";
    std::ofstream(silence).put('\0');
    for (const std::optional<std::filesystem::path>& input :
         {std::optional(speech), std::optional(silence), std::optional<std::filesystem::path>()}) {
        WithSoundDevice(input, addOne);
    }
}

}  // namespace test
