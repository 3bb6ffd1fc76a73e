#pragma once

#include <string>

#include "game/foundation/Instancer.h"
#include "game/services/social/FacebookProfileInfo.h"
#include "hosted/signin/SocialNetwork.h"

namespace Pelvar {

/// The game's session with the social network: its login, and the player's profile there.
class FacebookManager : public InstancerPersistant<FacebookManager> {
public:
    /// The profile fetched last. One without a name gets a guest's name and id.
    static inline Pelvar::FacebookProfileInfo FacebookProfileInfo;
    /// Both are emptied by `Logout`; the second is the profile as JSON.
    static inline std::string FacebookId;
    static inline std::string FacebookInfo;
    static inline std::string facebookName;
    static inline bool isFetchingInfo = false;

    /// Loses its handlers each time it is raised.
    Event<> successfulLoginDelegate;
    Event<const std::string&> FailedLoginDelegate;

    /// Fails unless both the profile and the e-mail address are granted.
    void Login();
    static bool LoginStatus();
    static void Logout();
    void FetchInfo();
    void HandleLoginResult(const hosted::SocialNetwork::Response& result);
    void HandleFetchInfo(const hosted::SocialNetwork::Response& result);

    void Awake() override;

private:
    void Fail(const std::string& error);
};

}  // namespace Pelvar
