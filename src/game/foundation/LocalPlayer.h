#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "game/foundation/Registered.h"
#include "records/CollectiveProfile.h"

namespace Pelvar {

/// The signed-in player, as the folders before the account see him. The account fills it when the game
/// starts.
class LocalPlayer {
public:
    /// Throws until the account has registered it.
    static LocalPlayer& Get() { return Registered<LocalPlayer>::Get(); }

    /// Empty while nobody is signed in.
    virtual std::string UserId() const = 0;
    /// Empty until a profile is loaded. Always the same objects, so references stay good.
    virtual MiniProfile& Profile() = 0;
    virtual ProfileStats& Stats() = 0;
    /// The default avatar until his own has been fetched.
    virtual Sprite Avatar() const = 0;

protected:
    ~LocalPlayer() = default;
};

}  // namespace Pelvar
