#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/online/invites/GameInvitation.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// A developer's screen for trying challenges between two accounts by hand: it sends one to the user id in
/// its field, answers the last one received, tells the invitee that the room is ready, and logs every event
/// of the invitations.
class GameInvitesTester final : public PVL_LevelThreePanel {
public:
    /// The table that the challenges name.
    static constexpr const char* TierId = "competitive_1";

    /// `userId` fills the field: the other account of the developer's trial.
    void Show(const std::string& userId);

    void Awake() override;

private:
    void Send();
    void Accept();
    void Reject();
    void Ready();
    /// A line of the log, from the text table.
    template <class... Arguments>
    void Log(std::string_view key, const Arguments&... arguments);

    Element<InputField> UserId{this, "TesterUserId"};
    Element<Button> SendButton{this, "TesterSend"};
    Element<Button> AcceptButton{this, "TesterAccept"};
    Element<Button> RejectButton{this, "TesterReject"};
    Element<Button> ReadyButton{this, "TesterReady"};
    Element<Label> LogText{this, "TesterLog"};

    std::optional<GameInvitation> _received;
    std::deque<std::string> _lines;
};

}  // namespace Pelvar
