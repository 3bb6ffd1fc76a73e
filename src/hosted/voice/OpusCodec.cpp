/*
 * Wraps libopus behind the two State structs, each owning one raw codec handle and freeing it in
 * its destructor. Encoding turns exactly 320 samples into a packet, and decoding turns a packet
 * back into floats at the same rate. Both handles carry history from call to call, so the packets
 * of one stream must pass through one instance, in order.
 */
#include "hosted/voice/OpusCodec.h"

#include <opus.h>

#include <stdexcept>

#include "protocol/Voice.h"

namespace hosted {

struct OpusCodec::State {
    OpusEncoder* Encoder = nullptr;
    ~State() { opus_encoder_destroy(Encoder); }
};

struct OpusCodec::Decoder::State {
    OpusDecoder* Decoder = nullptr;
    ~State() { opus_decoder_destroy(Decoder); }
};

OpusCodec::OpusCodec() : _state(std::make_unique<State>()) {
    int error = OPUS_OK;
    _state->Encoder = opus_encoder_create(SampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK) throw std::runtime_error(opus_strerror(error));
    // In bits per second: a frame of 20 ms comes to about 16000 / 50 / 8 = 40 bytes.
    opus_encoder_ctl(_state->Encoder, OPUS_SET_BITRATE(16000));
}

OpusCodec::~OpusCodec() = default;

std::string OpusCodec::Encode(std::span<const std::int16_t> frame) {
    if (frame.size() != FrameSamples) return {};
    // The buffer's size is also the limit that Opus is given, so no packet outgrows what the
    // protocol allows.
    std::string packet(protocol::MostVoicePacketBytes, '\0');
    const int bytes =
        opus_encode(_state->Encoder, frame.data(), static_cast<int>(frame.size()),
                    reinterpret_cast<unsigned char*>(packet.data()), static_cast<opus_int32>(packet.size()));
    // A negative count is an Opus error code, not a length.
    if (bytes <= 0) return {};
    packet.resize(static_cast<std::size_t>(bytes));
    return packet;
}

OpusCodec::Decoder::Decoder() : _state(std::make_unique<State>()) {
    int error = OPUS_OK;
    _state->Decoder = opus_decoder_create(SampleRate, 1, &error);
    if (error != OPUS_OK) throw std::runtime_error(opus_strerror(error));
}

OpusCodec::Decoder::~Decoder() = default;
// Defaulted here rather than in the header, because State is complete only in this file.
OpusCodec::Decoder::Decoder(Decoder&&) noexcept = default;
OpusCodec::Decoder& OpusCodec::Decoder::operator=(Decoder&&) noexcept = default;

std::vector<float> OpusCodec::Decoder::Decode(std::string_view packet) {
    // The longest frame that a packet may hold, 120 ms.
    std::vector<float> samples(SampleRate * 12 / 100);
    const int count = opus_decode_float(
        _state->Decoder, reinterpret_cast<const unsigned char*>(packet.data()),
        static_cast<opus_int32>(packet.size()), samples.data(), static_cast<int>(samples.size()), 0);
    samples.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return samples;
}

}  // namespace hosted
