#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// One bubble of the match's chat. Another player's has a menu for muting that player.
class ChatElement : public Component {
public:
    /// `message` is as typed, and is drawn literally.
    void SetMessage(int seat, const std::string& message, Color bubbleColor, bool shine, Color fontColor);
    void ShowMute();
    void HideMute();
    void MutePlayer();

    void Awake() override;

private:
    void ShowMuteState() const;
    Tween FadeMuteMenu(float from, float to) const;

    Element<PVL_PlayerPicture> PlayerPicture{this, "SenderPicture"};
    Element<Label> PlayerName{this, "SenderName"};
    Element<Label> TextHolder{this, "MessageText"};
    Element<Image> Border{this, "Bubble"};
    Element<Shine> _shine{this, "Bubble"};
    /// Opens the sender's card.
    Element<Button> ProfileButton{this, "./SenderPicture", Presence::Optional};
    Element<Button> MenuButton{this, "./ChatMenu", Presence::Optional};
    Element<CanvasGroup> MuteButtonHolder{this, "./MuteMenu", Presence::Optional};
    Element<Button> _muteBackdrop{this, "./MuteMenu", Presence::Optional};
    Element<Button> MuteButton{this, "./MuteButton", Presence::Optional};
    Element<Label> MuteText{this, "./MuteButton/Label", Presence::Optional};
    Element<Image> MuteChatIcon{this, "./MuteButton/Icon", Presence::Optional};
    int SenderIndex = 0;
};

}  // namespace Pelvar
