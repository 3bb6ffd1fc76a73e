/*
 * Turns the language code the device reports into one of the game's languages, matching the whole
 * code in lower case and falling back to English.
 */
#include "game/services/device/PVL_IOSNative.h"

#include "base/Utf8.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/ui/text/Language.h"

namespace Pelvar {

Language PVL_IOSNative::GetNativeLanguage() {
    const auto answer = engine::Device::Language();
    engine::Log::Info("[NativeLanguage] : " + answer);
    const auto code = base::ToLower(answer);
    if (code == "ar") return Language::Arabic;
    return code == "hi" ? Language::Hindi : Language::English;
}

}  // namespace Pelvar
