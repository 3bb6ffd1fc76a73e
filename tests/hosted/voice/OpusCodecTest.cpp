/*
 * Runs 25 frames of a 220 Hz sine through an encoder and a decoder and compares the loudness of
 * what comes out with what went in. Both objects live across the loop, so the packets are coded
 * and decoded in order as one stream. Input the codec can't take must give an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "hosted/voice/OpusCodec.h"
#include "hosted/voice/VoiceClient.h"

namespace hosted {
namespace {

TEST(OpusCodec, SpeechComesThroughAtItsLevelAndGarbageDoesNot) {
    OpusCodec encoder;
    OpusCodec::Decoder decoder;
    std::vector<float> heard;
    std::vector<float> said;
    for (int frame = 0; frame < 25; ++frame) {
        std::vector<std::int16_t> samples(OpusCodec::FrameSamples);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Time counts from the start of the stream, not of the frame, so the sine runs on
            // unbroken across frame borders.
            const double t = double(frame * OpusCodec::FrameSamples + i) / OpusCodec::SampleRate;
            samples[i] = static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * 220 * t));
            said.push_back(samples[i] / 32768.0f);
        }
        const std::string packet = encoder.Encode(samples);
        ASSERT_FALSE(packet.empty());
        ASSERT_LE(packet.size(), 200u) << "a 16 kb/s stream";
        const auto decoded = decoder.Decode(packet);
        ASSERT_EQ(decoded.size(), OpusCodec::FrameSamples);
        heard.insert(heard.end(), decoded.begin(), decoded.end());
    }
    // Past the codec's first frames, which fade in.
    const std::span tail(heard.begin() + 5 * OpusCodec::FrameSamples, heard.end());
    EXPECT_NEAR(VoiceClient::EnergyOf(tail), VoiceClient::EnergyOf(said), 0.1);
    EXPECT_GT(VoiceClient::EnergyOf(tail), 0.3);

    EXPECT_TRUE(encoder.Encode(std::vector<std::int16_t>(10)).empty()) << "not a whole frame";
    EXPECT_TRUE(decoder.Decode(std::string(3, '\xff')).empty());
    // Silence and full scale mark the two ends of the energy range.
    EXPECT_EQ(VoiceClient::EnergyOf(std::vector<float>(320, 0)), 0);
    EXPECT_EQ(VoiceClient::EnergyOf(std::vector<float>(320, 1)), 1);
}

}  // namespace
}  // namespace hosted
