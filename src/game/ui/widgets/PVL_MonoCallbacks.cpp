/*
 * Queues each raise with its own hold on the events, so that it never touches the component
 * itself.
 */
#include "game/ui/widgets/PVL_MonoCallbacks.h"

#include "engine/core/Dispatcher.h"
#include "engine/gui/Layout.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_MonoCallbacks);

void PVL_MonoCallbacks::RaiseLater(Event<> Moments::* moment) const {
    Dispatcher::Enqueue([events = Events, moment] { ((*events).*moment)(); });
}

}  // namespace Pelvar
