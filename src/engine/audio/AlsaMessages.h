#pragma once

namespace engine {

/// Keeps the sound library's own error lines off standard error: where there is no sound device it prints a
/// screenful of them before the one warning that says so. Harmless where the library is absent.
void SilenceAlsaMessages();

}  // namespace engine
