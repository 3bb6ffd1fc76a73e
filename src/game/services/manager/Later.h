#pragma once

#include "engine/core/Dispatcher.h"
#include "engine/core/Event.h"

namespace Pelvar {

/// Runs a callback, which may be empty, in the next frame with copies of the arguments.
template <class Signature, class... Arguments>
void CallLater(std::function<Signature> callback, Arguments... arguments) {
    if (!callback) return;
    engine::Dispatcher::Enqueue([callback = std::move(callback), arguments...] { callback(arguments...); });
}

/// Raises an event that lives as long as the process, in the next frame.
template <class... Parameters, class... Arguments>
void RaiseLater(engine::Event<Parameters...>& event, Arguments... arguments) {
    engine::Dispatcher::Enqueue([&event, arguments...] { event(arguments...); });
}

}  // namespace Pelvar
