#pragma once

namespace Pelvar {

/// Registers the scenes and connects the text table and the language to the interface. Needs the world.
void PrepareGame();
/// `PrepareGame`, and then the start-up scene at the end of the frame.
void StartGame();
/// Reads the layout of the scene with that index ahead of its first load.
void PrepareScene(int index);

}  // namespace Pelvar
