#pragma once

#include "game/foundation/LocalPlayer.h"
#include "game/ui/InterfaceServices.h"

namespace Pelvar {

/// The signed-in player and what the interface asks of the folders after it, through the account, the
/// server's functions and the outside services.
class AccountServices final : public LocalPlayer, public InterfaceServices {
public:
    /// Registers them with the world. Needs the world.
    static void Install();

    std::string UserId() const override;
    MiniProfile& Profile() override;
    ProfileStats& Stats() override;
    Sprite Avatar() const override;

    void FetchAvatar(const std::string& descriptor, const std::string& userId, PictureCallback onLoaded,
                     PictureCallback onPreLoaded) override;
    void NotifyFriends(VoidCallback onDone) override;
    void FetchClosePlayers() override;
    void SendLogs(const std::string& logs, const std::string& userId, const std::string& screen) override;
    void LogEvent(const std::string& name, const char* parameter, const std::string& value) override;
    void SetCrashKey(std::string_view key, std::string_view value) override;
    void BrowseImage(ImageCallback onChosen) override;
};

}  // namespace Pelvar
