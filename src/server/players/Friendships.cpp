/*
 * Each friendship and request is stored under both players, and the functions here keep the two
 * copies together. The friend count and the best friend are derived from the stored friendships,
 * so `Recount` has to run after these change. `Recount` sets the count on the `Player` in memory:
 * `Begin` and `End` leave saving to their caller, while `Forget` loads and saves the former
 * friends itself.
 */
#include "server/players/Friendships.h"

#include "protocol/tree/Player.h"

namespace server::Friendships {

namespace db = protocol::tree;
namespace {

/// The request from `sender` to `receiver`, on both sides.
void DropRequest(Store& store, const std::string& sender, const std::string& receiver) {
    store.Tree.Remove(PlayerPaths(receiver).Requests() / sender);
    store.Tree.Remove(PlayerPaths(sender).SentRequests() / receiver);
}

// Both directions, since each may have asked the other.
void DropRequests(Store& store, const Player& one, const Player& other) {
    DropRequest(store, one.Id, other.Id);
    DropRequest(store, other.Id, one.Id);
}

}  // namespace

void Recount(Store& store, Player& player) {
    const Path friendsPath = player.Paths.Friends();
    const std::vector<std::string> friends = store.Tree.Keys(friendsPath);
    player.Stats.Friends = int(friends.size());

    // The highest score wins; among equals the present best friend stays.
    const std::string present = player.Profile().BestFriend;
    std::string best;
    int bestScore = 0;
    for (const std::string& id : friends) {
        const int score = store.Tree.Read<int>(friendsPath / id / db::player::FriendshipScore);
        // The first friend is taken whatever his score. With A at 3, B at 5 and C at 5, B replaces
        // A, and C replaces B only if C is the present best friend.
        if (best.empty() || score > bestScore || (score == bestScore && id == present)) {
            best = id;
            bestScore = score;
        }
    }
    // With no friends left `best` is empty, which clears the field.
    if (best != present) player.SetProfileField(db::player::BestFriend, best);
}

void Ask(Store& store, const std::string& sender, const std::string& receiver) {
    const Path request = PlayerPaths(receiver).Requests() / sender;
    if (store.Tree.Exists(request)) return;
    const Pelvar::FriendRequests::Request written{sender, store.Now()};
    store.Tree.Write(request, written);
    // The sender's side holds only the date, the same one that the receiver's request carries.
    store.Tree.Write(PlayerPaths(sender).SentRequests() / receiver, written.DateCreated);
}

void Begin(Store& store, Player& one, Player& other) {
    DropRequests(store, one, other);
    for (auto [self, them] : {std::pair{&one, &other}, std::pair{&other, &one}}) {
        // Beginning a friendship that exists already must not set its score back to 0.
        if (!store.Tree.Exists(self->Paths.Friends() / them->Id))
            store.Tree.Write(self->Paths.Friends() / them->Id / db::player::FriendshipScore, 0);
        Recount(store, *self);
    }
}

// The recounts come last, or the friend who is leaving would still be counted and could stay the
// best one.
void End(Store& store, Player& one, Player& other) {
    store.Tree.Remove(one.Paths.Friends() / other.Id);
    store.Tree.Remove(other.Paths.Friends() / one.Id);
    DropRequests(store, one, other);
    Recount(store, one);
    Recount(store, other);
}

void Forget(Store& store, const std::string& userId) {
    const PlayerPaths paths(userId);
    for (const std::string& sender : store.Tree.Keys(paths.Requests())) DropRequest(store, sender, userId);
    for (const std::string& receiver : store.Tree.Keys(paths.SentRequests()))
        DropRequest(store, userId, receiver);
    for (const std::string& id : store.Tree.Keys(paths.Friends())) {
        store.Tree.Remove(PlayerPaths(id).Friends() / userId);
        // The link above goes in any case, but constructing a `Player` throws for a user who does
        // not exist.
        if (!Player::Exists(store, id)) continue;
        Player former(store, id);
        Recount(store, former);
        former.Save();
    }
}

}  // namespace server::Friendships
