#pragma once

#include "game/foundation/Prelude.h"

/// The board's physics layers.
namespace Pelvar::Layers {

constexpr int Board = 8;
constexpr int Puck = 9;
constexpr int Striker = 10;
// These two are only there to be touched, and meet nothing.
constexpr int StrikerTouch = 11;
constexpr int Slider = 12;

}  // namespace Pelvar::Layers

namespace Pelvar::Tags {

constexpr const char* White = "White";
constexpr const char* Black = "Black";
constexpr const char* Red = "Red";
constexpr const char* Striker = "Striker";
constexpr const char* Wall = "wall";
constexpr const char* Pocket = "Down";
constexpr const char* FirstKnob = "SliderStrike";
constexpr const char* OtherKnob = "SliderStrike2";

inline bool IsPuck(const Node& node) {
    return node.Tag == White || node.Tag == Black || node.Tag == Red;
}

}  // namespace Pelvar::Tags

/// What is drawn over what on the board, from the bottom up.
namespace Pelvar::BoardOrder {

enum : int { Tint, Glow, Table, Powder, Slider, Shadow, PowerCircle, Puck, Aim, Striker, Flying, Hint };

}  // namespace Pelvar::BoardOrder
