#include "engine/audio/AlsaMessages.h"

#include <dlfcn.h>

namespace engine {
namespace {

// The library's handler takes printf-style arguments, which are dropped.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void SilenceAlsaMessages() {
    static const bool done = [] {
        // SDL opens the same library later and gets this handle, so the handler stays in place.
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
        if (library == nullptr) return false;
        auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        return set != nullptr && set(IgnoreAlsaMessage) == 0;
    }();
    (void)done;
}

}  // namespace engine
