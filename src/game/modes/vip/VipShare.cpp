#include "game/modes/vip/VipShare.h"

#include "game/ui/text/Translation.h"

namespace Pelvar {

std::string VipShareMessage(const VipRoom::Listing& room, const std::string& link) {
    const std::string id = VipRoom::ShownId(room.Name);
    return room.IsPrivate()
               ? Translation::Format("VIP-Share-Private", id, link, std::to_string(room.Password))
               : Translation::Format("VIP-Share-Public", id, link);
}

}  // namespace Pelvar
