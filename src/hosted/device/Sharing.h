#pragma once

#include <filesystem>
#include <string_view>

#include "engine/device/Device.h"
#include "hosted/device/Toasts.h"

/// The phone's share sheet.
namespace hosted::Sharing {

/// Puts the text on the clipboard and says so. The clipboard has no room for the JPEG file beside it.
inline void Share(std::string_view text, const std::filesystem::path& /*picture*/ = {}) {
    engine::Device::SetClipboard(text);
    Toasts::Shown()({.Type = Toasts::Toast::Kind::CopiedToClipboard});
}

}  // namespace hosted::Sharing
