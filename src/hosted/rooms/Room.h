#pragma once

#include "protocol/rooms/Room.h"

/// The room service's vocabulary, which the server shares.
namespace hosted {

using protocol::CallTarget;
using protocol::DisconnectCause;
using protocol::FindProperty;
using protocol::FindValue;
using protocol::IsFinite;
using protocol::Room;
using protocol::RoomError;
using protocol::RoomInfo;
using protocol::RoomOptions;
using protocol::RoomPlayer;
using protocol::RoomPoint;
using protocol::RoomProperties;
using protocol::RoomValue;
using protocol::RoomValues;

}  // namespace hosted
