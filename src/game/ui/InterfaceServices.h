#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Registered.h"

namespace Pelvar {

/// What the interface asks of the folders after it: players' pictures and calls to the server, analytics,
/// crash reports and the device's gallery. The account fills it when the game starts.
class InterfaceServices {
public:
    using PictureCallback = std::function<void(const Sprite&)>;
    using ImageCallback = std::function<void(const std::string& location, Sprite picture)>;

    /// Throws until the account has registered it.
    static InterfaceServices& Get() { return Registered<InterfaceServices>::Get(); }

    /// Any player's avatar, from its descriptor; `onPreLoaded`, which may be empty, has a first picture.
    virtual void FetchAvatar(const std::string& descriptor, const std::string& userId,
                             PictureCallback onLoaded, PictureCallback onPreLoaded) = 0;
    /// Tells the player's friends that he has come to play.
    virtual void NotifyFriends(VoidCallback onDone) = 0;
    /// The players close to the local one, for home.
    virtual void FetchClosePlayers() = 0;
    /// Sends the captured log for the player, whose debug logging then stops here and in his profile.
    virtual void SendLogs(const std::string& logs, const std::string& userId, const std::string& screen) = 0;

    virtual void LogEvent(const std::string& name, const char* parameter, const std::string& value) = 0;
    /// A key that a crash report carries.
    virtual void SetCrashKey(std::string_view key, std::string_view value) = 0;
    /// Asks for a picture from the device's gallery.
    virtual void BrowseImage(ImageCallback onChosen) = 0;

protected:
    ~InterfaceServices() = default;
};

}  // namespace Pelvar
