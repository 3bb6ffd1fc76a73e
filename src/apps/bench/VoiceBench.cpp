// Speech from one player to three others through the server, in real time over loopback.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <numbers>
#include <random>
#include <thread>

#include "apps/bench/Accounts.h"
#include "apps/bench/Loopback.h"
#include "apps/bench/Percentile.h"
#include "apps/bench/ServerOnOneCore.h"
#include "apps/bench/Size.h"
#include "engine/audio/MasterMix.h"
#include "engine/audio/Mixer.h"
#include "hosted/voice/OpusCodec.h"
#include "hosted/voice/VoiceClient.h"
#include "protocol/Session.h"
#include "protocol/Voice.h"
#include "protocol/rooms/Messages.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using namespace protocol;
using Clock = std::chrono::steady_clock;
using hosted::OpusCodec;

constexpr const char* ChannelName = "voice";
// Each listener hears the one speaker, whose queue in its mix goes by this name.
constexpr std::string_view SpeakerName = "speaker";
constexpr int Listeners = 3;
constexpr auto Speaking = 10s;
// The capture device hands over a frame of the codec at a time, as the game's microphone asks it to.
constexpr auto FrameTime = 20ms;
constexpr auto GameFrame = std::chrono::duration<double>(1.0 / 60);
constexpr auto PlaybackBuffer =
    std::chrono::duration<double>(double(engine::Mixer::BufferSamples) / engine::Mixer::MixRate);

void Require(bool holds, const char* promise) {
    if (!holds) throw std::runtime_error(fmt::format("Not so: {}", promise));
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// A voice of changing pitch, in syllables, with some breath: enough like speech for the codec's work.
std::vector<std::int16_t> Speech(std::size_t samples) {
    std::mt19937 random(7);
    std::normal_distribution<float> breath(0, 0.01f);
    std::vector<std::int16_t> speech(samples);
    double phase = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = double(i) / OpusCodec::SampleRate;
        const double pitch = 150 + 50 * std::sin(2 * std::numbers::pi * 0.7 * t);
        phase += 2 * std::numbers::pi * pitch / OpusCodec::SampleRate;
        double voiced = 0;
        for (int harmonic = 1; harmonic <= 12; ++harmonic)
            voiced += std::sin(harmonic * phase) / harmonic * (harmonic % 3 == 1 ? 1.5 : 1);
        const double syllable = std::max(0.0, std::sin(2 * std::numbers::pi * 4 * t));
        const double sample = 0.15 * voiced * syllable + breath(random);
        speech[i] = static_cast<std::int16_t>(std::clamp(sample, -1.0, 1.0) * 32767);
    }
    return speech;
}

/// One player's socket, signed in, in the room and in its voice channel.
class Client {
public:
    Client(std::uint16_t port, const Account& account) {
        _socket = _sockets.Open(port);
        Send(Channel::Session, std::string(IdentifyPrefix) + account.DeviceKey);
        const std::string nickName = base::JsonValue().Set("UserId", account.Id).Dump();
        Send(Channel::Rooms, Encode(RoomRequest(room_request::Connect{"bench", account.Id, nickName})));
    }

    void EnterRoom(bool create) {
        bool joined = false;
        _sockets.OnFrame = [&](int, const Frame& frame) {
            if (frame.Service != Channel::Rooms) return;
            const auto event = DecodeRoomEvent(frame.Payload);
            joined = joined || (event && std::holds_alternative<room_event::JoinedRoom>(*event));
        };
        if (create) {
            Send(Channel::Rooms, Encode(RoomRequest(room_request::CreateRoom{{ChannelName, 1 + Listeners}})));
        } else {
            Send(Channel::Rooms, Encode(RoomRequest(room_request::JoinRoom{ChannelName})));
        }
        Require(_sockets.PumpUntil([&] { return joined; }, 10s), "every player is in the room");
        _sockets.OnFrame = [](int, const Frame&) {};
    }

    void JoinVoice() {
        const VoiceAnswer token = Ask({std::string(voice_kind::LoginToken)});
        Ask({std::string(voice_kind::Login), {}, token.Token});
        const VoiceAnswer joinToken = Ask({std::string(voice_kind::JoinToken), ChannelName});
        Ask({std::string(voice_kind::Join), ChannelName, joinToken.Token});
    }

    Sockets& Own() { return _sockets; }
    int Socket() const { return _socket; }

private:
    void Send(protocol::Channel channel, const std::string& payload, std::uint64_t request = 0) {
        _sockets.Send(_socket, {channel, request, payload});
    }

    VoiceAnswer Ask(const VoiceRequest& request) {
        std::optional<VoiceAnswer> answer;
        const std::uint64_t number = ++_requests;
        _sockets.OnFrame = [&](int, const Frame& frame) {
            if (frame.Service == Channel::Voice && frame.Request == number)
                answer = base::FromJson<VoiceAnswer>(frame.Payload);
        };
        Send(Channel::Voice, base::ToJson(request), number);
        Require(_sockets.PumpUntil([&] { return answer.has_value(); }, 10s), "the voice service answers");
        _sockets.OnFrame = [](int, const Frame&) {};
        Require(answer->Error.empty(), "the voice service lets the player in");
        return *answer;
    }

    Sockets _sockets;
    int _socket = 0;
    std::uint64_t _requests = 0;
};

/// Runs `due` at each of its times until `end`, and between them hands the socket's frames to `OnFrame`.
/// Waits in the socket's poll, or sleeps for the last part of a millisecond, so that waiting costs no
/// processor.
template <typename Due>
void RunUntil(Sockets& sockets, Clock::time_point end, Due due) {
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        const Clock::time_point next = std::min(due(now), end);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        sockets.Pump(std::max(wait, 0ms));
        if (Clock::now() < next && wait <= 0ms) std::this_thread::sleep_until(next);
    }
}

/// What the speaker does: at each game frame he takes what the capture device has handed over, and encodes
/// and sends it a frame of the codec at a time. Returns his share of a core.
double Speak(Client& client, Clock::time_point start, std::span<const std::int16_t> speech) {
    OpusCodec encoder;
    std::size_t sent = 0;
    const std::size_t frames = speech.size() / OpusCodec::FrameSamples;
    auto nextFrame = start;
    const auto wallBegan = Clock::now();
    const double began = ThreadSeconds();
    RunUntil(client.Own(), start + Sized(Speaking) + 100ms, [&](Clock::time_point now) {
        if (now < nextFrame) return nextFrame;
        nextFrame += std::chrono::duration_cast<Clock::duration>(GameFrame);
        const auto captured = std::min<std::size_t>(frames, (now - start) / FrameTime);
        std::vector<float> frame(OpusCodec::FrameSamples);
        for (; sent < captured; ++sent) {
            const auto samples = speech.subspan(sent * OpusCodec::FrameSamples, OpusCodec::FrameSamples);
            std::ranges::transform(samples, frame.begin(),
                                   [](std::int16_t sample) { return float(sample) / 32768; });
            benchmark::DoNotOptimize(hosted::VoiceClient::EnergyOf(frame));
            const std::string packet = encoder.Encode(samples);
            Require(!packet.empty(), "every frame encodes");
            client.Own().Send(client.Socket(), {Channel::Voice, 0, std::string(1, AudioMark) + packet});
        }
        return nextFrame;
    });
    Require(sent == frames, "the speaker sends every frame");
    return (ThreadSeconds() - began) / std::chrono::duration<double>(Clock::now() - wallBegan).count();
}

struct Heard {
    /// From the capture of a frame's first sample to the playback callback that takes it.
    std::vector<double> CaptureToPlaybackMs;
    /// From the capture device's handing over of a frame to its arrival at the listener's socket.
    std::vector<double> CaptureToArrivalMs;
    double ShareOfCore = 0;
    int Dropped = 0;
};

/// What a listener does: the network thread's work as frames arrive, at each game frame decoding what has
/// come and queueing it in the mix, and the device's callback taking a buffer at a time. Each callback's
/// buffer is followed until the first sample of every frame of speech has been in one.
Heard Listen(Client& client, Clock::time_point start, Clock::time_point end, double phase) {
    OpusCodec::Decoder decoder;
    engine::MasterMix mix(engine::Mixer::MixRate);
    std::vector<std::int16_t> buffer(engine::Mixer::BufferSamples);
    // Arrived and not yet decoded.
    std::vector<std::string> arrived;
    int received = 0;
    // The frames in the mix: where each one's first sample is in what waits, and its number.
    std::deque<std::pair<std::size_t, int>> queued;
    Heard heard;
    const auto capturedAt = [&](int frame) { return start + frame * FrameTime; };
    client.Own().OnFrame = [&](int, const Frame& frame) {
        const auto spoken = DecodeSpokenPacket(frame.Payload);
        if (frame.Service != Channel::Voice || !spoken) return;
        heard.CaptureToArrivalMs.push_back(Milliseconds(Clock::now() - capturedAt(received + 1)));
        ++received;
        arrived.emplace_back(spoken->Packet);
    };
    const auto offset = std::chrono::duration_cast<Clock::duration>(GameFrame * phase);
    auto nextFrame = start + offset;
    auto nextCallback = start + std::chrono::duration_cast<Clock::duration>(PlaybackBuffer * phase);
    int decoded = 0;
    const auto wallBegan = Clock::now();
    const double began = ThreadSeconds();
    RunUntil(client.Own(), end, [&](Clock::time_point now) {
        if (now >= nextFrame) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(GameFrame);
            for (const std::string& packet : std::exchange(arrived, {})) {
                const std::vector<float> samples = decoder.Decode(packet);
                Require(!samples.empty(), "every packet decodes");
                benchmark::DoNotOptimize(hosted::VoiceClient::EnergyOf(samples));
                const std::vector<float> played = engine::Mixer::SpeechAtMixRate(samples);
                const std::size_t before = mix.SpeechWaiting(SpeakerName);
                mix.Speak(SpeakerName, played, 1);
                if (mix.SpeechWaiting(SpeakerName) < before + played.size()) ++heard.Dropped;
                queued.emplace_back(before, decoded++);
            }
        }
        if (now >= nextCallback) {
            nextCallback += std::chrono::duration_cast<Clock::duration>(PlaybackBuffer);
            mix.Render(buffer);
            while (!queued.empty() && queued.front().first < buffer.size()) {
                heard.CaptureToPlaybackMs.push_back(Milliseconds(now - capturedAt(queued.front().second)));
                queued.pop_front();
            }
            for (auto& [at, frame] : queued) at -= buffer.size();
        }
        return std::min(nextFrame, nextCallback);
    });
    heard.ShareOfCore =
        (ThreadSeconds() - began) / std::chrono::duration<double>(Clock::now() - wallBegan).count();
    return heard;
}

void VoiceToThreeListeners(benchmark::State& state) {
    ServerOnOneCore server;
    const auto accounts = AddAccounts(server.Store, 1 + Listeners);
    std::vector<std::unique_ptr<Client>> clients;
    for (const Account& account : accounts) clients.push_back(std::make_unique<Client>(server.Port, account));
    for (std::size_t client = 0; client < clients.size(); ++client) clients[client]->EnterRoom(client == 0);
    for (const auto& client : clients) client->JoinVoice();
    const std::vector<std::int16_t> speech = Speech(OpusCodec::SampleRate * Sized(Speaking) / 1s);
    const std::size_t frames = speech.size() / OpusCodec::FrameSamples;

    std::vector<Heard> heard(Listeners);
    double speaker = 0;
    for ([[maybe_unused]] auto run : state) {
        const auto start = Clock::now() + 100ms;
        const auto end = start + Sized(Speaking) + 500ms;
        std::vector<std::jthread> threads;
        for (int listener = 0; listener < Listeners; ++listener) {
            threads.emplace_back([&, listener] {
                heard[listener] =
                    Listen(*clients[1 + listener], start, end, (listener + 1.0) / (Listeners + 1));
            });
        }
        speaker = Speak(*clients[0], start, speech);
    }
    std::vector<double> playback;
    std::vector<double> arrival;
    double mostListening = 0;
    int dropped = 0;
    for (const Heard& listener : heard) {
        Require(listener.CaptureToPlaybackMs.size() == frames, "every listener plays every frame");
        playback.insert(playback.end(), listener.CaptureToPlaybackMs.begin(),
                        listener.CaptureToPlaybackMs.end());
        arrival.insert(arrival.end(), listener.CaptureToArrivalMs.begin(), listener.CaptureToArrivalMs.end());
        mostListening = std::max(mostListening, listener.ShareOfCore);
        dropped += listener.Dropped;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["to_playback_p50_ms"] = Percentile(playback, 50);
    state.counters["to_playback_p99_ms"] = Percentile(playback, 99);
    state.counters["to_playback_max_ms"] = *std::ranges::max_element(playback);
    state.counters["to_arrival_p99_ms"] = Percentile(arrival, 99);
    state.counters["speaker_core_percent"] = speaker * 100;
    state.counters["listener_core_percent_most"] = mostListening * 100;
    state.counters["dropped_frames"] = dropped;
}
BENCHMARK(VoiceToThreeListeners)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
