#pragma once

#include <string_view>

namespace Pelvar {

enum class Language;

/// Questions to the device. This platform has no tracking prompt, so every permission is granted.
struct PVL_IOSNative {
    enum class iOSPermission { Microphone, AppTransparency };
    enum class PermissionState { Denied, Granted, ShouldAsk };

    static PermissionState CheckPermission(iOSPermission) { return PermissionState::Granted; }
    static PermissionState RequestPermission(iOSPermission) { return PermissionState::Granted; }
    static bool CanOpenSettings() { return true; }
    static void OpenSettings(std::string_view /*Title*/, std::string_view /*Message*/,
                             std::string_view /*Open*/, std::string_view /*Cancel*/) {}
    static Language GetNativeLanguage();
};

}  // namespace Pelvar
