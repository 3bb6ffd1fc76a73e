#pragma once

#include <functional>
#include <string>

namespace Pelvar {

/// Invitations to the game, with the player's referral link and a picture in the player's language.
struct Invitations {
    /// Runs with the text that went to the share sheet, once the link was made.
    using Shared = std::function<void(const std::string& message)>;

    /// Fetches the pictures that this device lacks.
    static void CachePictures();
    /// Asks to be added as a friend, by the player's id.
    static void ShareId();
    static void ShareGame();
    /// The same, and then `shared`.
    static void ShareGameFor(Shared shared);
    /// Invites a friend, who names this player on joining through the link.
    static void Refer(Shared shared);
};

}  // namespace Pelvar
