/*
 * Makes a list of friend rows match the given friends in order, reusing rows and creating or
 * destroying only the difference.
 */
#include "game/modes/challenge/FriendRows.h"

#include "engine/gui/Layout.h"
#include "game/social/friends/PVL_FriendElement.h"

namespace Pelvar::FriendRows {

void Bind(std::vector<Ref<PVL_FriendElement>>& rows, Node& parent,
          std::span<const std::shared_ptr<PlayerMiniProfile>> friends) {
    // Empty refs go first, since the code below dereferences the rows that are left.
    std::erase_if(rows, [](const Ref<PVL_FriendElement>& row) { return !row; });
    while (rows.size() > friends.size()) {
        rows.back()->GetNode().Destroy();
        rows.pop_back();
    }
    for (std::size_t index = 0; index < friends.size(); ++index) {
        // With 2 rows and 4 friends, rows are added at index 2 and 3.
        if (index == rows.size())
            rows.emplace_back(Layout::Instantiate<PVL_FriendElement>("social/friends/friend-row", parent));
        rows[index]->SetPlayerProfile(friends[index]);
    }
}

}  // namespace Pelvar::FriendRows
