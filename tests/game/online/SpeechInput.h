#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace test {

/// Something like speech, `seconds` long, as a WAV file.
void WriteSpeech(const std::filesystem::path& file, double seconds);

/// Starts a player whose microphone hears `input`, or one without any sound device.
void WithSoundDevice(const std::optional<std::filesystem::path>& input, const std::function<void()>& start);

/// Starts three players with `addOne`: a talker whose microphone hears speech, a listener whose microphone
/// hears silence, and one without any sound device.
void AddTalkerListenerAndDeviceless(const std::filesystem::path& folder, const std::function<void()>& addOne);

}  // namespace test
