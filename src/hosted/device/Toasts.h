#pragma once

#include <string>

#include "engine/core/Event.h"

/// Short messages that come from the device rather than from a screen of the game.
namespace hosted::Toasts {

struct Toast {
    enum class Kind { Message, CopiedToClipboard };

    /// In reading order, as typed. Either may be empty.
    std::string Title;
    std::string Text;
    Kind Type = Kind::Message;
};

void Show(std::string text);
/// Whoever draws the toasts listens here.
engine::Event<const Toast&>& Shown();

}  // namespace hosted::Toasts
