#include "game/modes/vip/VipShare.h"

#include "base/Format.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

std::string VipShareMessage(const VipRoom::Listing& room, const std::string& link) {
    const std::string id = VipRoom::ShownId(room.Name);
    // As typed, not shaped for a label: the app that receives it lays it out itself.
    return room.IsPrivate() ? base::Format(Translation::GetRaw("VIP-Share-Private"), id, link,
                                           std::to_string(room.Password))
                            : base::Format(Translation::GetRaw("VIP-Share-Public"), id, link);
}

}  // namespace Pelvar
