#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/foundation/Instancer.h"
#include "records/PVL_Tier.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

struct TournamentInfo;

/// The match in hand, from the choice of a table to the return home. It sits beside `GameStatics`, which adds
/// it, and so outlives scenes.
class MatchInHand : public Instancer<MatchInHand> {
public:
    enum class OnlineGameMode { Normal, Tournament, VIP };

    bool InGame = false;
    /// The room that a reconnection rejoins.
    std::string CurrentRoom;
    std::optional<PVL_Tier> SelectedTier;
    std::shared_ptr<TournamentInfo> SelectedTournament;
    OnlineGameMode GameMode = OnlineGameMode::Normal;
    /// The player chose to leave the room, so no disconnect notice is due.
    bool DisconnectedManually = false;
    /// Playing without the online services.
    bool IsOffline = false;
    std::optional<PlayerBasicInfo> InvitedFriendInfo;
    /// Who the bot of an online match appears to be.
    std::optional<PlayerBasicInfo> BotInfo;
    /// The local player's seat; -1 outside a match.
    int PlayerIndex = -1;
    bool Reconnecting = false;
    /// This device has lost the room during the match, and its say in the shot until the master's state
    /// comes.
    bool AwaitsState = false;
    /// The match waits for a player who is rejoining.
    bool IsPaused = false;
    bool OtherPlayerIntentionallyLeft = false;

    /// The selected tournament in tournament mode, else null.
    static const TournamentInfo* TournamentOfMatch();
    /// A VIP match, or a match of a tournament with voice switched on.
    static bool IsVoiceMatch();

    /// Returns the match state to idle.
    void ResetValues();
    /// At the end of each `ResetValues`, for the room's own state of the match.
    static inline Event<> Reset;
    /// Tells the other players which striker, avatar and pucks to show.
    void RefreshPlayerCustomProperties();
};

}  // namespace Pelvar
