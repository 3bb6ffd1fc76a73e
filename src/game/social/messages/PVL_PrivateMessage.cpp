#include "game/social/messages/PVL_PrivateMessage.h"

#include <fmt/chrono.h>

#include "game/account/PelvarPlayer.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_PrivateMessage);

void PVL_PrivateMessage::Set(const PrivateChat::Message& message) {
    const bool own = message.SenderId == PelvarPlayer::UserId();
    LocalBubble->SetActive(own);
    ForiegnBubble->SetActive(!own);
    Label& text = own ? *_localText : *_foreignText;
    Label& time = own ? *_localTime : *_foreignTime;
    // The player's words as typed; a label never reads them as markup.
    text.SetUnshapedText(message.MessageText);
    const Align side = own && LanguageSelector::IsLTR() ? Align::Right : Align::Left;
    text.Horizontal = side;
    time.Horizontal = side;
    time.SetText(fmt::format("{:%d/%m/%Y %H:%M}", message.Timestamp.ToLocalTime()));
}

}  // namespace Pelvar
