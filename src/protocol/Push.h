#pragma once

#include <map>
#include <string>

#include "base/Json.h"

/// The payloads of `Channel::Push`.
namespace protocol {

/// From the client, after each connect and each change. The device then gets its signed-in player's messages.
struct PushSubscription {
    std::string SubscriptionId;
    std::map<std::string, std::string> Tags;

    JSON_FIELDS(SubscriptionId, Tags)
};

/// From the server.
struct PushMessage {
    std::string Body;
    std::map<std::string, std::string> Data;

    JSON_FIELDS(Body, Data)
};

}  // namespace protocol

/// The `Data` of the pushes that the game acts on: its `Type` names the kind, and the other keys carry it.
namespace protocol::push {

constexpr const char* Type = "Type";
/// A request was accepted: `FriendProfile` holds the new friend's short profile as JSON.
constexpr const char* NewFriend = "New-Friend";
constexpr const char* FriendProfile = "FriendProfile";
/// A friend has come online: `OtherUserId` is his.
constexpr const char* OnlineFriend = "OnlineFriend";
/// A picture of the album was liked: `ImageId` is the picture's, `OtherUserId` the liker's.
constexpr const char* AlbumLike = "Album-Like";
constexpr const char* ImageId = "ImageId";
constexpr const char* OtherUserId = "otherUserId";
/// A player whom this one referred has joined: `OtherUserId` is his.
constexpr const char* Referral = "Referral";

}  // namespace protocol::push
