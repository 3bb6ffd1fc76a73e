#pragma once

namespace Pelvar {

/// Invitations to the game, with the player's referral link and a picture in the player's language.
struct Invitations {
    /// Fetches the pictures that this device lacks.
    static void CachePictures();
    /// Asks to be added as a friend, by the player's id.
    static void ShareId();
    static void ShareGame();
};

}  // namespace Pelvar
