#pragma once

#include <string_view>

#include "engine/device/Device.h"
#include "hosted/device/Toasts.h"

/// The phone's share sheet.
namespace hosted::Sharing {

/// Puts the text on the clipboard and says so. Pictures are not shared.
inline void Share(std::string_view text) {
    engine::Device::SetClipboard(text);
    Toasts::Shown()({.Type = Toasts::Toast::Kind::CopiedToClipboard});
}

}  // namespace hosted::Sharing
