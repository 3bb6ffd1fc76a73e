#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "hosted/connection/Connection.h"
#include "hosted/voice/OpusCodec.h"
#include "protocol/Voice.h"

namespace hosted {

/// The voice service over the client's connection: one channel at a time, named after a room, audio only.
/// Participants are known by their user ids. Use it on the main thread, and `Pump` it every frame while in a
/// channel; without a microphone or a sound device it joins all the same, and stays silent.
class VoiceClient : public engine::Object {
public:
    explicit VoiceClient(Connection& connection);

    /// Speaks over that connection from now on: a channel is joined on the server that holds its room, which
    /// may be another than the one signed in at. Whatever was under way on the one before is left behind.
    void UseConnection(Connection& connection);

    /// Gets a token from the server and logs in with it; `done` hears whether that worked.
    void Login(std::function<void(bool)> done = {});
    void Logout();
    bool IsLoggedIn() const { return _isLoggedIn; }

    /// Logs in first when need be, and leaves any other channel.
    void JoinChannel(const std::string& name);
    void LeaveAllChannels();
    /// Set once the server has let this device in, until it leaves or logs out.
    const std::optional<std::string>& CurrentChannel() const { return _channel; }

    /// Opens the microphone on first use; false while there is none.
    bool HasInputDevice();
    void SetInputMuted(bool muted);
    bool IsInputMuted() const { return _inputMuted; }
    /// Only here: the others still hear him.
    void SetParticipantMuted(const std::string& userId, bool muted);
    bool IsParticipantMuted(const std::string& userId) const { return _mutedParticipants.contains(userId); }
    /// The user id that this device speaks as.
    std::string LocalUserId() const;

    /// Sends what the microphone has recorded, in frames of 20 ms.
    void Pump();

    engine::Event<const std::string&> JoinedChannel;
    /// For each participant, this device's own too, as he comes into the channel.
    engine::Event<const std::string&> ParticipantAdded;
    engine::Event<const std::string&> ParticipantRemoved;
    /// A participant's speech energy, from 0 to 1, for each frame of 20 ms heard or spoken.
    engine::Event<const std::string&, float> AudioEnergyChanged;

    /// How many packets were heard from each participant since joining; for diagnosis and tests.
    const std::map<std::string, int>& PacketsHeard() const { return _packetsHeard; }
    /// Of those, how many reached the loudspeaker: none while the participant is muted here.
    int PacketsPlayed(const std::string& userId) const;

    /// The root-mean-square level of a frame, scaled so that ordinary speech reaches about a half.
    static float EnergyOf(std::span<const float> samples);

private:
    void Ask(std::string kind, std::string channel, std::string token,
             std::function<void(protocol::VoiceAnswer)> then);
    void OnMessage(std::string_view payload);
    void Forget();
    void Subscribe();

    engine::Ref<Connection> _connection;
    /// Raised by each change of connection, so that an answer from the one before is not taken.
    int _generation = 0;
    std::string _userId;
    bool _isLoggedIn = false;
    std::vector<std::function<void(bool)>> _waitingForLogin;
    bool _isLoggingIn = false;
    std::optional<std::string> _channel;
    std::set<std::string> _participants;
    std::set<std::string> _mutedParticipants;
    bool _inputMuted = false;
    std::optional<engine::Microphone> _microphone;
    std::vector<std::int16_t> _pending;
    OpusCodec _encoder;
    std::map<std::string, OpusCodec::Decoder> _decoders;
    std::map<std::string, int> _packetsHeard;
    std::map<std::string, int> _packetsPlayed;
};

}  // namespace hosted
