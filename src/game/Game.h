#pragma once

namespace Pelvar {

/// Registers the scenes and connects the text table and the language to the interface. Needs the world.
void PrepareGame();
/// `PrepareGame`, and then the start-up scene at the end of the frame.
void StartGame();

}  // namespace Pelvar
