/*
 * Registers the popup as a component; its behaviour is in the class definition.
 */
#include "game/store/ads/PVL_WatchAdPopup.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_WatchAdPopup);

}  // namespace Pelvar
