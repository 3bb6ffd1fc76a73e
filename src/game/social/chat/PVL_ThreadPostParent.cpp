/*
 * Turns one chat message into the data of a bubble and shows it in one of two child elements,
 * depending on whether the signed-in player sent it. Colours and shine come from the shared game
 * data, looked up by the indices in the message.
 */
#include "game/social/chat/PVL_ThreadPostParent.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"

namespace Pelvar {
namespace {

template <class Look>
const Look& LookOf(const std::vector<Look>& looks, int index) {
    // Matches the Index field, not the position in the vector: with indices 0, 1 and 2, a message
    // asking for 7 gets the first entry. The list must not be empty, because the fallback is its
    // front.
    const auto found = std::ranges::find(looks, index, &Look::Index);
    return found == looks.end() ? looks.front() : *found;
}

}  // namespace

REGISTER_COMPONENT(PVL_ThreadPostParent);

void PVL_ThreadPostParent::SetThreadPost(const PublicChat::ThreadMessage& message,
                                         const std::string& threadId, ReportAction report) {
    _messageId = message.MessageId;
    const UserInfo& sender = message.SenderInfo;
    const bool local = sender.UserId == PelvarPlayer::UserId();
    const Unlockables& looks = GameStatics::AllData();
    const BubbleStats& bubble = LookOf(looks.Bubbles, message.Bubble);
    const FontColorStats& font = LookOf(looks.FontColors, message.FontColor);

    // Both are set on each call because a pooled row may have shown the other look before.
    LocalThreadPost->SetActive(local);
    ForeignThreadPost->SetActive(!local);
    PVL_ThreadPostElement& shown = local ? *LocalThreadPost : *ForeignThreadPost;
    // The report closure owns copies of the message and thread id, since the references passed in
    // may be gone when the player reports.
    shown.SetThreadPost({.UserId = sender.UserId,
                         .AvatarUrl = sender.AvatarUrl,
                         .MessageId = message.MessageId,
                         .ProfileName = sender.DisplayName,
                         .IsVIP = local ? PelvarPlayer::LocalStats().IsVIP() : sender.IsVIP(),
                         .BubbleShine = bubble.Shine,
                         .Message = message.Message,
                         .BubbleColor = bubble.BubbleColor,
                         .FontColor = local ? font.LocalColor : font.ForeignColor,
                         .CountryCode = local ? std::string() : sender.CountryCode,
                         .ReportMessage = [report, message, threadId] { report(message, threadId); }});
}

}  // namespace Pelvar
