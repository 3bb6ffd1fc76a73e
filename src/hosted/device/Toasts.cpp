/*
 * Raises toasts on one event that the current world holds, which Show and the drawing side both
 * reach.
 */
#include "hosted/device/Toasts.h"

#include "engine/core/World.h"

namespace hosted::Toasts {

void Show(std::string text) {
    Shown()({.Text = std::move(text)});
}

engine::Event<const Toast&>& Shown() {
    return engine::World::Current().Service<engine::Event<const Toast&>>();
}

}  // namespace hosted::Toasts
