#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The default capture device, at `Mixer::SpeechRate` in one channel. It records from construction while it
/// is open; the samples wait until taken, a second at most.
class Microphone {
public:
    Microphone();
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    /// False when there is no capture device or it would not open. Then nothing is ever recorded.
    bool IsOpen() const;
    /// Everything recorded since the last call, oldest first.
    std::vector<std::int16_t> Take();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
