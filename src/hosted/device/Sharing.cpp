/*
 * Keeps the last share in a service of the current world, then copies its text and raises a toast;
 * the record comes first, so a toast handler that calls Last sees the new share.
 */
#include "hosted/device/Sharing.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "hosted/device/Toasts.h"

namespace hosted::Sharing {
namespace {

Shared& LastShared() {
    return engine::World::Current().Service<Shared>();
}

}  // namespace

void Share(std::string_view text, const std::filesystem::path& picture) {
    LastShared() = {std::string(text), picture};
    engine::Device::SetClipboard(text);
    Toasts::Shown()({.Type = Toasts::Toast::Kind::CopiedToClipboard});
}

const Shared& Last() {
    return LastShared();
}

}  // namespace hosted::Sharing
