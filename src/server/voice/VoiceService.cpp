/*
 * Answers voice requests and relays speech between peers in the same channel. A payload that
 * starts with the audio mark goes to the relay, and others are parsed as JSON requests. A client
 * fetches a login token, logs in with it, then fetches a join token for a room and joins with
 * that. Tokens are checked by signing their contents again, so none is remembered. `_members` says
 * which channel a peer is in and `_channels` lists the peers of each; joining and leaving must
 * change both together.
 */
#include "server/voice/VoiceService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "base/Cipher.h"
#include "protocol/Voice.h"

namespace server {
namespace {

using namespace protocol;

constexpr std::size_t SigningKeyLength = 32;
constexpr std::size_t LongestRequest = 2048;

// An empty error stands for success. The token is filled only when one is issued, the user id only
// after a login.
std::string Answer(std::string error, std::string token = {}, std::string userId = {}) {
    return base::ToJson(VoiceAnswer{std::move(error), std::move(token), std::move(userId)});
}

/// Takes the same time wherever two texts of one length differ.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differences are gathered with no early exit: a bit once set in `difference` is not cleared
    // by later bytes.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
    return difference == 0;
}

}  // namespace

VoiceService::VoiceService(std::string signingKey, RoomCheck isInRoom, Clock clock)
    : _key(std::move(signingKey)), _isInRoom(std::move(isInRoom)), _clock(std::move(clock)) {
    // Looks at the member, because the parameter has already been moved from.
    if (!IsSigningKey(_key))
        throw std::invalid_argument("The voice signing key must be 32 letters and digits.");
}

bool VoiceService::IsSigningKey(std::string_view key) {
    // The cast matters where `char` is signed: `isalnum` is undefined for negative values other
    // than EOF.
    return key.size() == SigningKeyLength &&
           std::ranges::all_of(key, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string VoiceService::Sign(std::string_view kind, const std::string& userId, const std::string& channel,
                               std::int64_t expiry) const {
    // The kind is signed too, so a login token does not pass as a join token. So is the expiry,
    // which the client can read and could otherwise raise.
    return base::HmacSha256Hex(_key, fmt::format("{}\n{}\n{}\n{}", kind, userId, channel, expiry));
}

std::string VoiceService::Issue(std::string_view kind, const std::string& userId,
                                const std::string& channel) const {
    // Whole seconds since the epoch. If the clock stands at 1000, the expiry is 1120 and the token
    // reads `1120.` followed by the signature.
    const auto expiry =
        std::chrono::duration_cast<std::chrono::seconds>((_clock() + TokenLifetime).time_since_epoch())
            .count();
    return fmt::format("{}.{}", expiry, Sign(kind, userId, channel, expiry));
}

bool VoiceService::Verify(std::string_view kind, const std::string& userId, const std::string& channel,
                          const std::string& token) const {
    const std::size_t dot = token.find('.');
    if (dot == std::string::npos) return false;
    std::int64_t expiry = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + dot, expiry);
    // The number must fill everything before the dot: `12x.` stops early and a token that starts
    // with the dot has no digits, so both are refused.
    if (error != std::errc() || end != token.data() + dot) return false;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(_clock().time_since_epoch()).count();
    // The last second still counts: an expiry of 1120 passes at 1120 and fails at 1121. The
    // signature is computed from the expiry that the token itself claims.
    return now <= expiry && SameText(token.substr(dot + 1), Sign(kind, userId, channel, expiry));
}

void VoiceService::OnFrame(Peer& peer, const Frame& frame) {
    // Speech branches off before the request limit, as `Relay` has its own. The test for emptiness
    // comes first because `front` needs at least one character.
    if (!frame.Payload.empty() && frame.Payload.front() == AudioMark)
        return Relay(peer, frame.Payload.substr(1));
    if (frame.Payload.size() > LongestRequest) throw std::runtime_error("The voice request is too long.");
    Handle(peer, frame);
}

void VoiceService::Handle(Peer& peer, const Frame& frame) {
    const auto request = base::FromJson<VoiceRequest>(frame.Payload);
    if (!request) throw std::runtime_error("The voice request is malformed.");
    const std::string& userId = peer.UserId();
    const std::string_view kind = request->Kind;
    if (userId.empty() || peer.IsBanned()) return peer.Answer(frame, Answer("Nobody is signed in."));

    // A login token belongs to no room, so it is signed with an empty channel, and the check at
    // login must pass an empty one too.
    if (kind == voice_kind::LoginToken) return peer.Answer(frame, Answer({}, Issue(kind, userId, {})));
    if (kind == voice_kind::Login) {
        if (!Verify(voice_kind::LoginToken, userId, {}, request->Token))
            return peer.Answer(frame, Answer("The login token is not good."));
        // An existing entry is left alone, so a second login does not take the peer out of his
        // channel.
        _members.try_emplace(&peer, Member{userId, {}});
        return peer.Answer(frame, Answer({}, {}, userId));
    }
    // Handled before the membership lookup, so logging out without having logged in still
    // succeeds.
    if (kind == voice_kind::Logout) {
        Logout(peer);
        return peer.Answer(frame, Answer({}));
    }

    const auto found = _members.find(&peer);
    if (found == _members.end()) return peer.Answer(frame, Answer("Not logged in to voice."));
    Member& member = found->second;
    if (kind == voice_kind::LeaveAll) {
        Leave(peer, member);
        return peer.Answer(frame, Answer({}));
    }
    if (kind == voice_kind::JoinToken) {
        if (!_isInRoom(peer, request->Channel))
            return peer.Answer(frame, Answer("Not a member of that room."));
        return peer.Answer(frame, Answer({}, Issue(kind, userId, request->Channel)));
    }
    if (kind == voice_kind::Join) {
        // The room is asked again because the player may have left it since the token was issued,
        // which can be up to 120 seconds ago.
        if (!Verify(voice_kind::JoinToken, userId, request->Channel, request->Token) ||
            !_isInRoom(peer, request->Channel)) {
            return peer.Answer(frame, Answer("The join token is not good."));
        }
        const auto& channel = _channels[request->Channel];
        // A peer who is already in a full channel takes no new place, so his repeated join is not
        // refused.
        const bool isThere = std::ranges::find(channel, &peer) != channel.end();
        if (!isThere && channel.size() >= MostVoiceMembers)
            return peer.Answer(frame, Answer("The channel is full."));
        // Answered first, so that the reply goes out before the `Added` events that `Join` sends.
        peer.Answer(frame, Answer({}));
        return Join(peer, member, request->Channel);
    }
    throw std::runtime_error("There is no such voice request.");
}

void VoiceService::Join(Peer& peer, Member& member, const std::string& channel) {
    // Without this a repeated join would announce a removal and an addition to everyone there.
    if (member.Channel == channel) return;
    Leave(peer, member);
    member.Channel = channel;
    auto& members = _channels[channel];
    // Those already there first, so that the newcomer can map each of them to a seat.
    for (Peer* other : members) {
        peer.Tell(Channel::Voice, base::ToJson(VoiceEvent{std::string(voice_kind::Added), channel,
                                                          _members.at(other).UserId}));
    }
    members.push_back(&peer);
    // The newcomer is on the list by now and nobody is excepted, so he hears of himself too, after
    // all the others.
    Tell(channel, voice_kind::Added, member.UserId, nullptr);
}

void VoiceService::Leave(Peer& peer, Member& member) {
    if (member.Channel.empty()) return;
    // Clears the member's channel but keeps the name, which is still needed to find the list and
    // to tell those who remain.
    const std::string channel = std::exchange(member.Channel, {});
    auto& members = _channels[channel];
    std::erase(members, &peer);
    if (members.empty()) {
        // A channel exists only while someone is in it; the next join creates it again.
        _channels.erase(channel);
    } else {
        Tell(channel, voice_kind::Removed, member.UserId, nullptr);
    }
}

void VoiceService::Logout(Peer& peer) {
    const auto found = _members.find(&peer);
    if (found == _members.end()) return;
    // Must come before the erase: `Join` looks up every listed peer with `_members.at`, which
    // throws for one that is gone, and the lists hold plain pointers.
    Leave(peer, found->second);
    _members.erase(found);
}

void VoiceService::Relay(Peer& peer, std::string_view packet) {
    const auto found = _members.find(&peer);
    if (found == _members.end() || found->second.Channel.empty()) return;
    if (packet.empty() || packet.size() > MostVoicePacketBytes) return;
    const Member& member = found->second;
    std::size_t& sent = _bytesBySender[member.UserId];
    std::size_t& carried = _bytesByChannel[member.Channel];
    // Both allowances are tested before either is charged, so a dropped packet costs nothing. With
    // 16000 bytes sent, a packet of 384 still fits the sender's 16384 and one of 385 does not.
    if (sent + packet.size() > MostBytesPerSender || carried + packet.size() > MostBytesPerChannel) return;
    sent += packet.size();
    carried += packet.size();
    // Encoded once, since every listener gets the same bytes.
    const std::string payload = EncodeSpokenPacket(member.UserId, packet);
    for (Peer* other : _channels[member.Channel]) {
        if (other != &peer) other->Tell(Channel::Voice, payload);
    }
}

void VoiceService::Tell(const std::string& channel, std::string_view kind, const std::string& userId,
                        const Peer* except) {
    const std::string payload = base::ToJson(VoiceEvent{std::string(kind), channel, userId});
    for (Peer* peer : _channels[channel]) {
        if (peer != except) peer->Tell(Channel::Voice, payload);
    }
}

void VoiceService::Tick() {
    _bytesBySender.clear();
    _bytesByChannel.clear();
    for (auto& [peer, member] : _members) {
        // `Leave` empties the member's channel but erases nothing from `_members`, so the loop may
        // go on.
        if (!member.Channel.empty() && !_isInRoom(*peer, member.Channel)) Leave(*peer, member);
    }
}

}  // namespace server
