/*
 * Fetches records and live states of other players from the server. For mini profiles and user
 * infos a Lookup does the work, told by a small struct how the two kinds differ: it tries the
 * local database first, tops up a hit through GetPlayerState before delivery, and on a miss asks
 * the server and stores the answer. The remaining functions send one Query and pass its result
 * straight on. Server answers arrive after the public function has returned, so the callbacks
 * waiting for them carry their own copy of the Lookup.
 */
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "protocol/functions/Social.h"

namespace Pelvar {

namespace {

namespace fn = protocol::functions;

// Overwrites Words, ReplyLine and OnFailed of the call it is given, so callers fill in the rest
// and leave those three out.
CloudCall Query(CloudCall call, StringCallback onFailed) {
    call.Words = CloudCall::Social;
    call.ReplyLine = "Found Profile {0}.";
    call.OnFailed = CloudCall::WithText(std::move(onFailed));
    return call;
}

// Tells Lookup how to name, find, store and refresh this kind. UserInfos has to offer the same
// members, because Lookup uses them on either.
struct MiniProfiles {
    using Record = PlayerMiniProfile;
    static constexpr auto Name = fn::GetPlayerMiniProfile::Name;
    static constexpr auto Function = fn::GetPlayerMiniProfile::Name;
    static constexpr auto IdField = fn::GetPlayerMiniProfile::OtherId;
    static constexpr auto Noun = "MiniProfile";
    static constexpr auto Find = PelvarLocalDataBase::GetPlayerMiniProfile;

    static void Store(const Record& profile) { PelvarLocalDataBase::SetPlayerMiniProfile(profile); }
    static void Refresh(Record& profile, const FriendStates& live) {
        profile.State = live.State;
        profile.Coins = live.Coins;
        profile.PlayerStats.VIPUntil = live.VIPUntil;
        profile.Blocked = live.Blocked;
        // An answer without a friendship status leaves the cached one standing.
        if (live.FriendshipStatus) profile.FriendshipStatus = *live.FriendshipStatus;
    }
    static void MarkOffline(Record& profile) { profile.State = PlayerState::Offline; }
};

struct UserInfos {
    using Record = UserInfo;
    // Name labels the log lines, while Function picks the server function, so the two may differ.
    static constexpr auto Name = "GetPlayerUserInfo";
    static constexpr auto Function = fn::GetUserInfo::Name;
    static constexpr auto IdField = fn::GetUserInfo::OtherPlayerId;
    static constexpr auto Noun = "UserInfo";
    static constexpr auto Find = PelvarLocalDataBase::GetPlayerUserInfo;

    static void Store(const Record& info) { PelvarLocalDataBase::SetPlayerUserInfo(info); }
    static void Refresh(Record& info, const FriendStates& live) {
        info.VIPUntil = live.VIPUntil;
        info.Blocked = live.Blocked;
    }
    // Refresh copies no State into this kind, so there is nothing to mark. Lookup calls this for
    // both kinds, so it must exist.
    static void MarkOffline(Record&) {}
};

/// Reading one kind of record about another player.
template <class Kind>
struct Lookup {
    using Record = Kind::Record;

    // The public functions fill these fields by position, so a change of order here must be made
    // there too.
    std::string UserId;
    std::function<void(std::shared_ptr<Record>)> OnComplete;
    StringCallback OnFailed;
    // False skips the read in FromCacheOrServer and also the store in FromServer.
    bool UseCache = true;

    void FromCacheOrServer() const {
        if (!UseCache) return FromServer();
        Trace("Trying to load from cache");
        // These two callbacks hold a bare `this`, and the Lookup is a temporary of the public
        // function, so they are valid only until that function returns. The server requests below
        // capture `*this` instead, because their answers come later.
        Kind::Find(
            UserId, [this](const Record& cached) { AddLiveState(cached); },
            [this](const std::string& why) {
                Trace("load from cache failed:\n " + why + " ");
                FromServer();
            });
    }

    void FromServer() const {
        // A cache miss with an empty id ends here as well, after the trace line.
        if (UserId.empty()) return;
        Query({.Name = Kind::Name,
               .Function = Kind::Function,
               .Fields = {{Kind::IdField, UserId}},
               .SuccessCode = CloudCall::AnyCode,
               .Immediate = CloudCall::AtOnce::AllButTokenFailure},
              OnFailed)
            .template SendFor<Record>([*this](const Record& record) {
                Log::Info(fmt::format("{} fetched from cloud", Kind::Noun));
                Deliver(record);
                // A record whose own id is not the one asked for is still delivered but stays out
                // of the cache. The store uses the original, so nothing OnComplete does to its
                // copy gets in.
                if (UseCache && record.UserId == UserId) Kind::Store(record);
            });
    }

    void AddLiveState(Record cached) const {
        Trace(fmt::format("{} found in cache, trying to update state", Kind::Noun));
        // From here on the lookup can no longer fail for the caller: a failed state request
        // delivers the cached record through OnComplete, and OnFailed stays unused. Each callback
        // gets its own mutable copy of the record to change.
        PelvarCloudMethods::GetPlayerState(
            UserId,
            [*this, cached](const FriendStates& live) mutable {
                Log::Info(fmt::format("{} fetched from cache", Kind::Noun));
                Trace("State found and updated");
                Kind::Refresh(cached, live);
                Kind::Store(cached);
                Deliver(cached);
            },
            [*this, cached](const std::string&) mutable {
                Trace("State not found, falling back to offline");
                // Changes only the delivered copy. It is not stored, so a passing failure does not
                // overwrite the state in the cache.
                Kind::MarkOffline(cached);
                Deliver(cached);
            });
    }

    void Deliver(const Record& record) const { Call(OnComplete, std::make_shared<Record>(record)); }

    // Static, as it needs only the kind. A user info lookup logs, for example,
    // "[PelvarCloudMethods]::GetPlayerUserInfo : Trying to load from cache".
    static void Trace(std::string_view line) {
        PelvarCloudMethods::DebugLogger.Log(fmt::format("[PelvarCloudMethods]::{} : {}", Kind::Name, line));
    }
};

}  // namespace

void PelvarCloudMethods::GetPlayerMiniProfile(const std::string& playerFirebaseId,
                                              GetMiniProfileResult onComplete, StringCallback onFailed,
                                              bool useCache) {
    Lookup<MiniProfiles>{playerFirebaseId, onComplete, onFailed, useCache}.FromCacheOrServer();
}

void PelvarCloudMethods::GetPlayerUserInfo(const std::string& playerFirebaseId, GetUserInfoResult onComplete,
                                           StringCallback onFailed, bool useCache) {
    Lookup<UserInfos>{playerFirebaseId, onComplete, onFailed, useCache}.FromCacheOrServer();
}

// Skips the cache read only: with useCache left true, the answer is still stored for later
// lookups.
void PelvarCloudMethods::GetPlayerMiniProfileCloud(const std::string& playerFirebaseId,
                                                   GetMiniProfileResult onComplete, StringCallback onFailed,
                                                   bool useCache) {
    Lookup<MiniProfiles>{playerFirebaseId, onComplete, onFailed, useCache}.FromServer();
}

void PelvarCloudMethods::GetPlayerUserInfoCloud(const std::string& playerFirebaseId,
                                                GetUserInfoResult onComplete, StringCallback onFailed,
                                                bool useCache) {
    Lookup<UserInfos>{playerFirebaseId, onComplete, onFailed, useCache}.FromServer();
}

void PelvarCloudMethods::GetClosePlayers(const std::string& bestFriendUserId,
                                         const std::string& nemesisUserId, GetClosePlayersResult onComplete,
                                         StringCallback onFailed) {
    namespace form = fn::GetClosePlayers;
    Query({.Name = form::Name,
           .Fields = {{form::BestFriendId, bestFriendUserId}, {form::NemesisId, nemesisUserId}},
           .Timeout = CloudCall::QuickTimeout,
           .Immediate = CloudCall::AtOnce::AllButTokenFailure},
          onFailed)
        .SendFor<ClosePlayers>(onComplete);
}

void PelvarCloudMethods::GetFriendsStates(GetFriendsStatesResult onComplete, StringCallback onFailed) {
    // Carries no fields, as no other player is named, and leaves Immediate at the default of
    // CloudCall.
    Query({.Name = fn::GetFriendsStates::Name, .Timeout = CloudCall::QuickTimeout}, onFailed)
        .SendFor<FriendsStates>(onComplete);
}

void PelvarCloudMethods::GetPlayerState(const std::string& userId, GetPlayerStateResult onComplete,
                                        StringCallback onFailed) {
    // A cached lookup delivers nothing until this request ends, so the timeout here also limits
    // how long a record already on the device is held back.
    Query({.Name = fn::GetPlayerState::Name,
           .Fields = {{fn::GetPlayerState::OtherPlayerId, userId}},
           .Timeout = CloudCall::QuickTimeout,
           .Immediate = CloudCall::AtOnce::AllButTokenFailure},
          onFailed)
        .SendFor<FriendStates>(onComplete);
}

}  // namespace Pelvar
