#pragma once

/// The keyboard that a phone draws over the screen. A desktop has none, so its height stays 0.
namespace hosted::OnScreenKeyboard {

/// How much of the screen it covers, in screen units.
inline float Height = 0;

inline bool IsVisible() {
    return Height > 0;
}

}  // namespace hosted::OnScreenKeyboard
