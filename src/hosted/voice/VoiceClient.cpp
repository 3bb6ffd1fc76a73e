/*
 * Carries speech from the microphone to the server and from the server to the mixer, over the
 * voice channel of one connection. Joining takes four requests in turn: login token, login, join
 * token, join. From then on Pump encodes and sends what was recorded, while OnMessage takes both
 * audio and membership events, and plays only speakers that an event has announced. A dropped
 * connection clears the login and the channel, and nothing here joins again by itself.
 */
#include "hosted/voice/VoiceClient.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "protocol/Voice.h"

namespace hosted {

using protocol::VoiceAnswer;
namespace kind = protocol::voice_kind;

VoiceClient::VoiceClient(Connection& connection) : _connection(connection) {
    Subscribe();
}

void VoiceClient::Subscribe() {
    _connection->Received(protocol::Channel::Voice).Add(*this, [this](std::string_view payload) {
        OnMessage(payload);
    });
    // The server forgets a socket's voice with it.
    _connection->ConnectedChanged.Add(*this, [this](bool connected) {
        if (!connected) Forget();
    });
}

void VoiceClient::UseConnection(Connection& connection) {
    // Naming the current connection again changes nothing, so a joined channel survives it.
    if (_connection == &connection) return;
    if (_connection) {
        // Must come before the new connection is stored, so that the logout goes to the old
        // server.
        Logout();
        _connection->Received(protocol::Channel::Voice).Remove(*this);
        _connection->ConnectedChanged.Remove(*this);
    } else {
        Forget();
    }
    // A request sent under generation 3 whose answer comes under 4 is dropped in Ask, and its
    // callback never runs. That is why the waiting logins have to be answered below.
    ++_generation;
    _connection = connection;
    Subscribe();
    // A login still under way was with the other server, and is over.
    _isLoggingIn = false;
    // The list is emptied before the callbacks run, so one that calls Login again adds to a new
    // list and not to the one being walked.
    for (auto& waiting : std::exchange(_waitingForLogin, {})) waiting(false);
}

// Set by a successful login and left alone by Forget, so it still holds the last id after a
// logout.
std::string VoiceClient::LocalUserId() const {
    return _userId;
}

void VoiceClient::Ask(std::string kind, std::string channel, std::string token,
                      std::function<void(VoiceAnswer)> then) {
    // Here the callback runs before Ask returns; callers must have their own state in order first.
    if (!_connection) return then(VoiceAnswer{"Not connected."});
    _connection->Request(
        protocol::Channel::Voice,
        base::ToJson(protocol::VoiceRequest{std::move(kind), std::move(channel), std::move(token)}),
        Guard([this, generation = _generation, then = std::move(then)](const Result<std::string>& result) {
            if (generation != _generation) return;
            // A failed request and an unreadable answer both end up in Error, so callers have only
            // that one field to check.
            VoiceAnswer answer{result ? "" : result.Error};
            if (result)
                answer = base::FromJson<VoiceAnswer>(result.Value).value_or(VoiceAnswer{"Malformed."});
            then(std::move(answer));
        }));
}

void VoiceClient::Login(std::function<void(bool)> done) {
    if (_isLoggedIn) {
        if (done) done(true);
        return;
    }
    if (done) _waitingForLogin.push_back(std::move(done));
    // Of two calls in a row, the first sends the requests and the second only queues its callback;
    // one answer serves both.
    if (std::exchange(_isLoggingIn, true)) return;
    const auto finish = [this](bool loggedIn) {
        _isLoggingIn = false;
        // Both flags are set before the callbacks run, so a callback that asks for a login again
        // gets its answer at once.
        _isLoggedIn = loggedIn;
        for (auto& waiting : std::exchange(_waitingForLogin, {})) waiting(loggedIn);
    };
    Ask(std::string(kind::LoginToken), {}, {}, [this, finish](VoiceAnswer token) {
        if (!token.Error.empty()) return finish(false);
        Ask(std::string(kind::Login), {}, token.Token, [this, finish](VoiceAnswer answer) {
            if (answer.Error.empty()) _userId = answer.UserId;
            finish(answer.Error.empty());
        });
    });
}

void VoiceClient::Logout() {
    if (!_isLoggedIn && !_isLoggingIn) return;
    if (_connection)
        _connection->Send(protocol::Channel::Voice,
                          base::ToJson(protocol::VoiceRequest{std::string(kind::Logout)}));
    Forget();
}

// Mutes, packet counts, the user id and the open microphone are kept; only what belongs to the
// login and the channel goes.
void VoiceClient::Forget() {
    _isLoggedIn = false;
    _channel.reset();
    _participants.clear();
    _decoders.clear();
    _pending.clear();
}

void VoiceClient::JoinChannel(const std::string& name) {
    Login([this, name](bool loggedIn) {
        // Tested after the login, since a channel may have been joined meanwhile. Joining the
        // current one again sends nothing and raises no event.
        if (!loggedIn || _channel == name) return;
        Ask(std::string(kind::JoinToken), name, {}, [this, name](VoiceAnswer token) {
            if (!token.Error.empty()) return;
            Ask(std::string(kind::Join), name, token.Token, [this, name](VoiceAnswer answer) {
                if (!answer.Error.empty()) return;
                // Until this is set, OnMessage drops audio and membership events alike.
                _channel = name;
                _packetsHeard.clear();
                _packetsPlayed.clear();
                // Called to open the microphone; the result is ignored because joining works
                // without one. What it had already recorded is then thrown away, so that nothing
                // said before the join is sent.
                HasInputDevice();
                if (_microphone) _microphone->Take();
                JoinedChannel(name);
            });
        });
    });
}

void VoiceClient::LeaveAllChannels() {
    if (!_channel) return;
    if (_connection)
        _connection->Send(protocol::Channel::Voice,
                          base::ToJson(protocol::VoiceRequest{std::string(kind::LeaveAll)}));
    _channel.reset();
    _participants.clear();
    _decoders.clear();
}

bool VoiceClient::HasInputDevice() {
    // Created once and kept even if it did not open; later calls only ask for its state.
    if (!_microphone) _microphone.emplace();
    return _microphone->IsOpen();
}

void VoiceClient::SetInputMuted(bool muted) {
    _inputMuted = muted;
    // Drops a partly filled frame, which would otherwise be joined to sound recorded after
    // unmuting.
    _pending.clear();
}

void VoiceClient::SetParticipantMuted(const std::string& userId, bool muted) {
    if (muted) {
        _mutedParticipants.insert(userId);
    } else {
        _mutedParticipants.erase(userId);
    }
}

int VoiceClient::PacketsPlayed(const std::string& userId) const {
    const auto played = _packetsPlayed.find(userId);
    return played == _packetsPlayed.end() ? 0 : played->second;
}

float VoiceClient::EnergyOf(std::span<const float> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    // A steady level of 0.125 gives 0.125 * 4 = 0.5; from 0.25 upwards the result stays at 1.
    return std::clamp(static_cast<float>(std::sqrt(sum / double(samples.size()))) * 4, 0.0f, 1.0f);
}

void VoiceClient::Pump() {
    if (!_channel || !_connection || !_microphone || !_microphone->IsOpen()) return;
    // Taken even while muted, so that muted speech is discarded instead of going out once the mute
    // ends.
    const std::vector<std::int16_t> recorded = _microphone->Take();
    if (_inputMuted) return;
    _pending.insert(_pending.end(), recorded.begin(), recorded.end());
    std::size_t at = 0;
    std::vector<float> frame(OpusCodec::FrameSamples);
    // Only whole frames go out: with 700 samples pending, two frames are sent, `at` ends at 640,
    // and 60 samples wait for the next call.
    for (; at + OpusCodec::FrameSamples <= _pending.size(); at += OpusCodec::FrameSamples) {
        const std::span<const std::int16_t> samples(_pending.data() + at, OpusCodec::FrameSamples);
        std::ranges::transform(samples, frame.begin(),
                               [](std::int16_t sample) { return float(sample) / 32768; });
        AudioEnergyChanged(_userId, EnergyOf(frame));
        const std::string packet = _encoder.Encode(samples);
        // The leading mark tells audio from the JSON requests on the same channel. A frame that
        // fails to encode is skipped, not tried again.
        if (!packet.empty())
            _connection->Send(protocol::Channel::Voice, std::string(1, protocol::AudioMark) + packet);
    }
    _pending.erase(_pending.begin(), _pending.begin() + std::ptrdiff_t(at));
}

void VoiceClient::OnMessage(std::string_view payload) {
    if (const auto spoken = protocol::DecodeSpokenPacket(payload)) {
        const std::string speaker(spoken->Speaker);
        // Comes before the lookup in `_decoders`, which would create a decoder for anyone, even a
        // speaker who has just left.
        if (!_channel || !_participants.contains(speaker)) return;
        ++_packetsHeard[speaker];
        // A muted speaker is decoded too, since the decoder needs every packet to sound right when
        // the mute ends.
        const std::vector<float> samples = _decoders[speaker].Decode(spoken->Packet);
        if (_mutedParticipants.contains(speaker)) return AudioEnergyChanged(speaker, 0);
        ++_packetsPlayed[speaker];
        engine::Mixer::Speak(speaker, samples, 1);
        return AudioEnergyChanged(speaker, EnergyOf(samples));
    }
    const auto event = base::FromJson<protocol::VoiceEvent>(payload);
    if (!event || !_channel || event->Channel != *_channel) return;
    // The result of the insertion keeps a repeated announcement from raising the event twice;
    // likewise, removing someone unknown raises nothing.
    if (event->Kind == kind::Added && _participants.insert(event->UserId).second) {
        ParticipantAdded(event->UserId);
    } else if (event->Kind == kind::Removed && _participants.erase(event->UserId) > 0) {
        _decoders.erase(event->UserId);
        ParticipantRemoved(event->UserId);
    }
}

}  // namespace hosted
