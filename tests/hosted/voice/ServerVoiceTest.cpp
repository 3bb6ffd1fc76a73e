// The server's voice relay, through real sockets.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <deque>

#include "base/TemporaryFolder.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "hosted/Backend.h"
#include "hosted/rooms/ServerTransport.h"
#include "protocol/Voice.h"
#include "server/Server.h"
#include "server/voice/VoiceService.h"

namespace {

using namespace hosted;
using namespace room_request;
using namespace std::chrono_literals;
using protocol::Channel;
using protocol::VoiceAnswer;
using protocol::VoiceRequest;
using testing::ElementsAre;
using testing::IsEmpty;

// Waits for background work before draining the dispatcher. The other way round, callbacks queued
// by work that was still running would be left undelivered.
void Settle() {
    engine::PendingWork::WaitUntilIdle(30s);
    engine::Dispatcher::Drain();
}

// A signed-in client with its own connection and state folder. What it receives is kept as text in
// order of arrival, with user ids turned into "me" or "other" because they are only known at run
// time.
class Speaker {
public:
    Speaker(const std::string& url, const std::filesystem::path& folder)
        : Device({.ServerUrl = url, .StateFolder = folder}) {
        Device.Auth.SignInAnonymously({});
        // CurrentUser() is dereferenced next, so the sign-in has to be finished first.
        Settle();
        Id = Device.Auth.CurrentUser()->UserId;
        _rooms = ServerTransport::Over(Device.Connection)([](const RoomEvent&) {});
        _rooms->Send(Connect{"1", Id, fmt::format(R"({{"UserId":"{}"}})", Id)});
        Device.Connection.Received(Channel::Voice).Add(_owner, [this](std::string_view payload) {
            // Audio and JSON events share the channel: a payload is tried as a spoken packet
            // first, then as an event, and dropped if it is neither.
            if (const auto spoken = protocol::DecodeSpokenPacket(payload)) {
                Heard.push_back(fmt::format("{}:{}", spoken->Speaker == Id ? "me" : "other", spoken->Packet));
            } else if (const auto event = base::FromJson<protocol::VoiceEvent>(payload)) {
                Events.push_back(fmt::format("{} {}", event->Kind, event->UserId == Id ? "me" : "other"));
            }
        });
        CatchUp();
    }

    void Enter(const RoomRequest& request) {
        _rooms->Send(request);
        CatchUp();
    }

    VoiceAnswer Ask(std::string_view kind, const std::string& channel = {}, const std::string& token = {}) {
        // Stays as it is when the request fails or the reply doesn't parse. The callback writes to
        // this local by reference, so CatchUp() comes before the return.
        VoiceAnswer answer{"no answer"};
        Device.Connection.Request(Channel::Voice,
                                  base::ToJson(VoiceRequest{std::string(kind), channel, token}),
                                  [&](const Result<std::string>& result) {
                                      if (result)
                                          answer = base::FromJson<VoiceAnswer>(result.Value).value_or(answer);
                                  });
        CatchUp();
        return answer;
    }

    /// Logs in and joins the channel, as the client does.
    std::string JoinVoice(const std::string& channel) {
        // The steps depend on each other: each token is requested just before the call that
        // presents it. A refusal at login or later ends the chain and is returned; an empty string
        // means joined.
        const auto login = Ask(protocol::voice_kind::LoginToken);
        if (const auto answer = Ask(protocol::voice_kind::Login, {}, login.Token); !answer.Error.empty())
            return answer.Error;
        const auto join = Ask(protocol::voice_kind::JoinToken, channel);
        if (!join.Error.empty()) return join.Error;
        return Ask(protocol::voice_kind::Join, channel, join.Token).Error;
    }

    // Sends all the packets before waiting once, so a large count goes out as a burst. The leading
    // AudioMark byte sets audio apart from the JSON requests on the same channel.
    void Say(std::string_view packet, int times = 1) {
        for (int i = 0; i < times; ++i)
            Device.Connection.Send(Channel::Voice, std::string(1, protocol::AudioMark) + std::string(packet));
        CatchUp();
    }

    // Covers this speaker's own connection only. After one speaker talks, the listener's CatchUp()
    // must run too before its Heard or Events are checked.
    void CatchUp() {
        Device.Connection.AfterIncoming([] {});
        Settle();
    }

    Backend Device;
    std::string Id;
    std::vector<std::string> Heard;
    std::vector<std::string> Events;

private:
    engine::Object _owner;
    std::unique_ptr<RoomTransport> _rooms;
};

// Members are destroyed in reverse order: the speakers go before the server they are connected to,
// and the folder goes last.
class ServerVoice : public testing::Test {
protected:
    Speaker& Add(const std::string& name) {
        return _speakers.emplace_back(_server.Url(), _folder.Path() / name);
    }

private:
    base::TemporaryFolder _folder;
    server::Server _server{{.DataFolder = _folder.Path() / "server"}};
    // A deque, since emplace_back leaves references to earlier elements valid and the tests hold
    // on to what Add() returned.
    std::deque<Speaker> _speakers;
};

TEST_F(ServerVoice, SpeechReachesTheOtherMembersOfTheRoomsChannelOnly) {
    Speaker& ann = Add("ann");
    Speaker& bob = Add("bob");
    Speaker& eve = Add("eve");
    ann.Enter(CreateRoom{{.Name = "room"}});
    bob.Enter(JoinRoom{"room"});
    eve.Enter(CreateRoom{{.Name = "elsewhere"}});
    EXPECT_EQ(ann.JoinVoice("room"), "");
    EXPECT_EQ(bob.JoinVoice("room"), "");
    EXPECT_NE(eve.JoinVoice("room"), "");
    EXPECT_EQ(eve.JoinVoice("elsewhere"), "");

    ann.Say("hello");
    bob.CatchUp();
    eve.CatchUp();
    EXPECT_THAT(bob.Heard, ElementsAre("other:hello"));
    EXPECT_THAT(ann.Heard, IsEmpty());
    EXPECT_THAT(eve.Heard, IsEmpty());
    // Bob came second, so he is told of Ann before himself, while Ann sees herself first.
    EXPECT_THAT(bob.Events, ElementsAre("Added other", "Added me"));
    EXPECT_THAT(ann.Events, ElementsAre("Added me", "Added other"));

    bob.Ask(protocol::voice_kind::LeaveAll);
    ann.Say("anyone?");
    bob.CatchUp();
    EXPECT_THAT(bob.Heard, ElementsAre("other:hello"));
    EXPECT_THAT(ann.Events, ElementsAre("Added me", "Added other", "Removed other"));
}

TEST_F(ServerVoice, TokensAreTheServersOwnAndBoundToTheUserAndChannel) {
    Speaker& ann = Add("ann");
    Speaker& bob = Add("bob");
    ann.Enter(CreateRoom{{.Name = "room"}});
    bob.Enter(JoinRoom{"room"});
    using namespace protocol::voice_kind;
    EXPECT_NE(ann.Ask(Login, {}, "4102444800.forged").Error, "");
    EXPECT_NE(ann.Ask(JoinToken, "room").Error, "") << "joins before a login";

    const std::string annsLogin = ann.Ask(LoginToken).Token;
    // Bob's failed attempt doesn't use the token up: Ann logs in with it on the next line.
    EXPECT_NE(bob.Ask(Login, {}, annsLogin).Error, "") << "another user's token";
    EXPECT_EQ(ann.Ask(Login, {}, annsLogin).Error, "");
    EXPECT_EQ(bob.Ask(Login, {}, bob.Ask(LoginToken).Token).Error, "");

    const std::string annsJoin = ann.Ask(JoinToken, "room").Token;
    // Both users are logged in by now, so these refusals aren't for want of a login.
    EXPECT_NE(bob.Ask(Join, "room", annsJoin).Error, "");
    EXPECT_NE(ann.Ask(Join, "other room", annsJoin).Error, "");
    EXPECT_EQ(ann.Ask(Join, "room", annsJoin).Error, "");

    ann.Ask(Logout);
    ann.Say("after the logout");
    bob.CatchUp();
    EXPECT_THAT(bob.Heard, IsEmpty());
}

TEST_F(ServerVoice, ASenderBeyondHisAllowanceIsCutShort) {
    Speaker& ann = Add("ann");
    Speaker& bob = Add("bob");
    ann.Enter(CreateRoom{{.Name = "room"}});
    bob.Enter(JoinRoom{"room"});
    ann.JoinVoice("room");
    bob.JoinVoice("room");
    const std::string packet(1000, 'x');
    ann.Say(packet, 40);
    ann.Say(std::string(protocol::MostVoicePacketBytes + 1, 'y'));
    bob.CatchUp();
    // A second's allowance, or two if a second turned meanwhile; never a packet longer than the codec makes.
    EXPECT_LE(bob.Heard.size(), 2 * server::VoiceService::MostBytesPerSender / packet.size());
    // The lower bound shows that the sender is cut short, not silenced. It would also catch a
    // failed join, as the results of JoinVoice() aren't checked above.
    EXPECT_GE(bob.Heard.size(), 8u);
}

}  // namespace
