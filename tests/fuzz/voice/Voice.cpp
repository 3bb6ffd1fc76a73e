// A step is a line: a client's digit, a letter, and what follows it.
//   T, L        asks for a login token, and logs in with the last one this client was given
//   j ROOM, J ROOM  asks for that channel's join token, and joins with the last one given
//   a BYTES     speaks a packet          { ...      sends that request as it stands
//   r ROOM      enters or leaves a room  o, i       signs out, signs in again
//   k           a second passes          c          two minutes pass        x   closes the socket
// Every packet heard is decoded as the client would.
#include <cmath>
#include <map>
#include <set>

#include "fuzz/Targets.h"
#include "hosted/voice/OpusCodec.h"
#include "protocol/Voice.h"
#include "server/voice/VoiceService.h"

namespace fuzz {
namespace {

using protocol::Channel;
using protocol::Frame;

// One socket, with what its client remembers between steps. Name never changes, while the
// signed-in user can become empty, so a client that signed out can sign in again under the same
// name.
class Client final : public server::Peer {
public:
    explicit Client(std::string userId) : Name(std::move(userId)) { SetUser(Name, false); }

    void Send(std::string frame) override { Received.push_back(std::move(frame)); }
    void Close() override {}

    const std::string Name;
    std::vector<std::string> Received;
    std::string LoginToken;
    std::string JoinToken;
    /// Cleared when the client may no longer hear anyone: it has not been let into a channel since it last
    /// logged out or closed.
    bool MayHear = false;
    // Starts at 1 because a request number of 0 marks a message that wants no answer.
    std::uint64_t NextRequest = 1;
};

class Harness {
public:
    // The service keeps no list of rooms from here: it asks through the first callback, which
    // looks in _rooms, and reads the time through the second. Both _now and _rooms are declared
    // before _voice, so they exist when it is built.
    Harness()
        : _voice(
              "fuzzkeyfuzzkeyfuzzkeyfuzzkey1234",
              [this](const server::Peer& peer, const std::string& room) {
                  return _rooms.contains({&peer, room});
              },
              [this] { return _now; }) {
        for (int i = 0; i < 3; ++i) _clients[i].emplace("user" + std::to_string(i));
    }

    void Play(std::string_view step) {
        if (step.size() < 2) return;
        // '0' to '2' pick their own clients, and '3', which is 51, comes round to the first again.
        std::optional<Client>& client = _clients[static_cast<unsigned char>(step[0]) % _clients.size()];
        const char command = step[1];
        const std::string rest(step.substr(2));
        if (command == 'x') return Reopen(client);
        if (command == 'k') return _voice.Tick();
        if (command == 'c') {
            // The clock jumps without a Tick, so the next step meets a service that has not yet
            // had a chance to clean up. The command 'k' is the reverse: a Tick with the clock
            // standing still.
            _now += std::chrono::seconds(120);
            return;
        }
        if (command == 'r') {
            // A toggle: erase returns 0 if the pair was not there, and only then is it put in. The
            // service is not told and finds out when it next asks.
            if (!_rooms.erase({&*client, rest})) _rooms.insert({&*client, rest});
            return;
        }
        if (command == 'o' || command == 'i') {
            // The user is changed first, so the service sees the new one when it is told. After
            // either command the client has to join again before it may hear speech.
            client->SetUser(command == 'i' ? client->Name : "", false);
            _voice.OnUserChanged(*client, client->Name);
            client->MayHear = false;
            return;
        }
        if (command == 'a') {
            // Noted before it is sent, for Check to compare with what others hear. The set is
            // shared by all clients and keeps its packets until the input ends.
            _spoken.insert(rest);
            return Say(client, std::string(1, protocol::AudioMark) + rest, false);
        }
        // The brace belongs to the request and is kept. The length of the step decides whether an
        // answer is wanted, so an input can try both: "0{}" has 3 bytes and goes out with the
        // number 0.
        if (command == '{') return Say(client, std::string(step.substr(1)), step.size() % 2 == 0);
        const auto ask = [&](std::string_view kind, std::string channel, std::string token) {
            Say(client,
                base::ToJson(protocol::VoiceRequest{std::string(kind), std::move(channel), std::move(token)}),
                true);
        };
        if (command == 'T') ask(protocol::voice_kind::LoginToken, {}, {});
        if (command == 'L') ask(protocol::voice_kind::Login, {}, client->LoginToken);
        if (command == 'j') ask(protocol::voice_kind::JoinToken, rest, {});
        if (command == 'J') ask(protocol::voice_kind::Join, rest, client->JoinToken);
    }

    void CheckReceived() {
        for (auto& client : _clients) {
            for (const std::string& message : std::exchange(client->Received, {})) Check(*client, message);
        }
    }

private:
    // The service is told while the old client still exists. The new one is built at the same
    // address, which is the key in _rooms, so without the erasing it would inherit the old one's
    // rooms. The name is copied before reset destroys it; tokens, unread messages and the right to
    // hear are gone.
    void Reopen(std::optional<Client>& client) {
        _voice.OnClosed(*client);
        std::erase_if(_rooms, [&](const auto& entry) { return entry.first == &*client; });
        const std::string name = client->Name;
        client.reset();
        client.emplace(name);
    }

    void Say(std::optional<Client>& client, std::string payload, bool wantsAnswer) {
        const Frame frame{Channel::Voice, wantsAnswer ? client->NextRequest++ : 0, payload};
        // An answer is later read against this request. One entry for each client is enough, as a
        // step says at most one message and CheckReceived follows each step.
        _asked[&*client] = payload;
        try {
            _voice.OnFrame(*client, frame);
        } catch (const std::runtime_error&) {
            // The network closes a socket whose service throws.
            Reopen(client);
        }
    }

    // Sorts a message by what it can be: speech first, then an event, which has the number 0, and
    // otherwise an answer to the client's last request. Answers also move the client's state on,
    // as they bring the tokens that 'L' and 'J' send. This method hides the free function of the
    // same name, hence the fuzz:: before the calls.
    void Check(Client& client, std::string_view message) {
        const auto frame = Frame::Decode(message);
        fuzz::Check(frame && frame->Service == Channel::Voice, "the relay speaks only on its own channel");
        const std::string payload(frame->Payload);
        if (const auto spoken = protocol::DecodeSpokenPacket(payload)) {
            fuzz::Check(frame->Request == 0, "speech answers nothing");
            fuzz::Check(client.MayHear, "only a member of a channel hears speech");
            fuzz::Check(spoken->Speaker != client.Name, "nobody hears himself");
            fuzz::Check(_spoken.contains(std::string(spoken->Packet)),
                        "the relay passes on only what was said");
            // Opus carries state from one packet to the next, so each speaker has a decoder of his
            // own, made when he is first heard.
            const std::vector<float> samples = _decoders[std::string(spoken->Speaker)].Decode(spoken->Packet);
            // 120 ms is the longest that an Opus packet can last. At 48000 samples a second that
            // would be 5760.
            fuzz::Check(samples.size() <= hosted::OpusCodec::SampleRate * 120 / 1000,
                        "a packet holds at most 120 ms");
            for (const float sample : samples) fuzz::Check(std::isfinite(sample), "decoded speech is finite");
            return;
        }
        // A payload that still starts with the mark is one that DecodeSpokenPacket could not read.
        fuzz::Check(!payload.empty() && payload.front() != protocol::AudioMark,
                    "a packet of speech can be read");
        if (frame->Request == 0) {
            fuzz::Check(base::FromJson<protocol::VoiceEvent>(payload).has_value(), "an event can be read");
            return;
        }
        const auto answer = base::FromJson<protocol::VoiceAnswer>(payload);
        fuzz::Check(answer.has_value(), "an answer can be read");
        const auto request = base::FromJson<protocol::VoiceRequest>(_asked[&client]);
        // A step with '{' may send what is no request at all, and a refusal changes nothing for
        // the client.
        if (!request || !answer->Error.empty()) return;
        if (request->Kind == protocol::voice_kind::LoginToken) client.LoginToken = answer->Token;
        if (request->Kind == protocol::voice_kind::JoinToken) client.JoinToken = answer->Token;
        if (request->Kind == protocol::voice_kind::Login)
            fuzz::Check(answer->UserId == client.UserId(), "a login speaks as the signed-in user");
        if (request->Kind == protocol::voice_kind::Join) {
            // The step that joined did nothing else, so _rooms is still as the service saw it.
            fuzz::Check(_rooms.contains({&client, request->Channel}),
                        "only a room's member joins its channel");
            client.MayHear = true;
        }
        // No command letter asks for these two kinds; they come only from a request written out
        // after '{'.
        if (request->Kind == protocol::voice_kind::Logout || request->Kind == protocol::voice_kind::LeaveAll)
            client.MayHear = false;
    }

    // A fixed start, moved only by 'c', so the service's clock runs the same way each time an
    // input is replayed.
    std::chrono::system_clock::time_point _now{std::chrono::seconds(1'800'000'000)};
    // Keyed by the client's address and not by its name, as the service's callback gets a Peer.
    std::set<std::pair<const server::Peer*, std::string>> _rooms;
    server::VoiceService _voice;
    std::array<std::optional<Client>, 3> _clients;
    std::map<const server::Peer*, std::string> _asked;
    std::set<std::string> _spoken;
    std::map<std::string, hosted::OpusCodec::Decoder> _decoders;
};

}  // namespace

void Voice(std::string_view input) {
    // Made anew for each input, so no room, token or decoder passes from one input to the next.
    Harness harness;
    while (!input.empty()) {
        // The last line may lack its line break: find then gives npos, and both min calls stop at
        // the end. With "0T\n1T" the first round takes 2 bytes and drops 3, and the second takes
        // and drops the last 2.
        const std::size_t end = std::min(input.find('\n'), input.size());
        harness.Play(input.substr(0, end));
        harness.CheckReceived();
        input.remove_prefix(std::min(end + 1, input.size()));
    }
}

}  // namespace fuzz
