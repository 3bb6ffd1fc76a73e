#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hosted {

/// Speech in one channel at 16 kHz, in frames of 20 ms.
class OpusCodec {
public:
    static constexpr int SampleRate = 16000;
    static constexpr std::size_t FrameSamples = SampleRate / 50;

    OpusCodec();
    ~OpusCodec();
    OpusCodec(const OpusCodec&) = delete;
    OpusCodec& operator=(const OpusCodec&) = delete;

    /// One whole frame in, one packet out; empty if the codec failed.
    std::string Encode(std::span<const std::int16_t> frame);
    /// Each speaker needs a decoder of his own, since the codec keeps state between packets.
    class Decoder {
    public:
        Decoder();
        ~Decoder();
        Decoder(Decoder&&) noexcept;
        Decoder& operator=(Decoder&&) noexcept;
        /// Empty for a packet that does not decode.
        std::vector<float> Decode(std::string_view packet);

    private:
        struct State;
        std::unique_ptr<State> _state;
    };

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace hosted
