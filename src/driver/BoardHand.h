#pragma once

#include "driver/Driver.h"
#include "engine/core/Ref.h"

namespace Pelvar {
class Board;
class StrikerSlider;
}  // namespace Pelvar

namespace driver {

/// Plays on the board of a match or of the tutorial as a person would: through the pointer alone.
class BoardHand {
public:
    /// Throws a `Failure` if the scene has no board.
    explicit BoardHand(Driver& driver);

    Pelvar::Board& Board() const;
    /// Whether this device's player could take the striker now.
    bool MayShoot() const;
    /// Slides the striker to that coordinate of its base line and pulls it by `drag`, in board units. Returns
    /// whether it left its base.
    bool Flick(float along, engine::Vec2 drag);
    /// The bot's choice, or a hopeful shot where the bot has none.
    bool FlickBestShot();

private:
    const Pelvar::StrikerSlider& Slider() const;
    void Drag(engine::Vec2 from, engine::Vec2 to);
    bool FlickAtRandom();

    Driver& _driver;
    engine::Ref<Pelvar::Board> _board;
};

}  // namespace driver
