/*
 * Raises a friendship's score in the signed-in player's own data by reading the friend's entry and
 * writing the score back one higher. The write happens in the callback of the read, so the
 * function returns before anything has changed.
 */
#include "game/social/friends/FriendshipScore.h"

#include "base/Json.h"
#include "game/account/PelvarPlayer.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;

std::string FriendEntryPath(const std::string& friendId) {
    return PelvarPlayer::LocalPlayerDataPath() +
           db::Join({db::player::Data, db::player::FriendsList, db::player::Friends, friendId});
}

void RaiseFriendshipScore(const std::string& friendId) {
    // The id becomes a path segment, and a '/' in it would point at some deeper node instead of an
    // entry.
    if (friendId.empty() || friendId.find('/') != std::string::npos) return;
    const std::string entry = FriendEntryPath(friendId);
    FirebaseDatabaseClient::GetRawDataFromLocation(entry, [entry](const std::string& raw) {
        const auto value = base::JsonValue::Parse(raw);
        // Without this test, writing the score would create a partial entry for someone who is not
        // a friend.
        if (!value || !base::json::IsObject(**value)) return;
        const int score = value->Get<int>(db::player::FriendshipScore);
        // A score of 4 becomes 5, as value and as priority; the two must stay equal for sorting.
        FirebaseDatabaseClient::SetValueWithPriority(entry + "/" + db::player::FriendshipScore, score + 1,
                                                     score + 1);
    });
}

}  // namespace Pelvar
