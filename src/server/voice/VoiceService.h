#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/net/ChannelService.h"

namespace server {

/// Serves `Channel::Voice`: signs the login and join tokens, and relays speech among the members of a
/// channel. A channel is named after a room, and only the room's members may join it. Nothing of it is
/// stored.
class VoiceService final : public ChannelService {
public:
    /// A token is good for this long after it was issued.
    static constexpr std::chrono::seconds TokenLifetime{120};
    /// What one user may send in a second; beyond it his speech is dropped.
    static constexpr std::size_t MostBytesPerSender = 16 * 1024;
    /// What one channel may carry in a second, before it is copied to its members.
    static constexpr std::size_t MostBytesPerChannel = 64 * 1024;

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using RoomCheck = std::function<bool(const Peer&, const std::string& room)>;

    /// The key has the form of `IsSigningKey`; `isInRoom` tells whether the peer is a member of the named
    /// room.
    VoiceService(std::string signingKey, RoomCheck isInRoom, Clock clock = std::chrono::system_clock::now);

    /// 32 letters and digits.
    static bool IsSigningKey(std::string_view key);

    void OnFrame(Peer& peer, const protocol::Frame& frame) override;
    void OnUserChanged(Peer& peer, const std::string& /*previous*/) override { Logout(peer); }
    void OnClosed(Peer& peer) override { Logout(peer); }
    /// Call about once a second: renews the allowances, and puts out of a channel whoever has left its room.
    void Tick();

private:
    struct Member {
        std::string UserId;
        /// Empty while in no channel.
        std::string Channel;
    };

    std::string Sign(std::string_view kind, const std::string& userId, const std::string& channel,
                     std::int64_t expiry) const;
    std::string Issue(std::string_view kind, const std::string& userId, const std::string& channel) const;
    bool Verify(std::string_view kind, const std::string& userId, const std::string& channel,
                const std::string& token) const;

    void Handle(Peer& peer, const protocol::Frame& frame);
    void Relay(Peer& peer, std::string_view packet);
    void Join(Peer& peer, Member& member, const std::string& channel);
    void Leave(Peer& peer, Member& member);
    void Logout(Peer& peer);
    void Tell(const std::string& channel, std::string_view kind, const std::string& userId,
              const Peer* except);

    std::string _key;
    RoomCheck _isInRoom;
    Clock _clock;
    std::unordered_map<Peer*, Member> _members;
    std::map<std::string, std::vector<Peer*>> _channels;
    /// Since the last tick. By user, so that logging in again brings no new allowance.
    std::unordered_map<std::string, std::size_t> _bytesBySender;
    std::map<std::string, std::size_t> _bytesByChannel;
};

}  // namespace server
