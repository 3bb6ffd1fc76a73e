#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/Instancer.h"
#include "records/FriendReplies.h"

namespace Pelvar {

/// Follows the signed-in player's pending friend requests: keeps `Requests` with the senders' profiles for
/// the friends tab, adds a notification for each request once, and lights the request indicators.
class PVL_FriendRequestsManager final : public Instancer<PVL_FriendRequestsManager> {
public:
    /// How many requests are fetched; the others only count for the indicators.
    static constexpr int MostConsidered = 11;

    /// Of the last change, in the database's order, as far as their senders have arrived.
    std::vector<FriendRequest> Requests;
    /// The requests that have had a notification.
    std::vector<std::string> RequestsNotified;

    /// Takes an accepted or rejected request off the notified list, if the scene has a listener.
    static void Forget(const std::string& requestId);
    /// Lights or darkens the friends tab's and the navigation bar's indicators for the last change.
    void ShowIndicators() const;

    void Start() override;

private:
    void OnRequestsChanged(const std::string& json);
    void Take(const std::string& requestId, std::shared_ptr<PlayerMiniProfile> sender, int change);
    void Notify(const PlayerMiniProfile& sender);

    int _pending = 0;
    /// Counts the changes, so that a sender who arrives after a later change is dropped.
    int _change = 0;
};

}  // namespace Pelvar
