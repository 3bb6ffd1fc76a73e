/*
 * Finds the home scene's popups and panels through their parents, afresh at each call. When the
 * parent or the panel is absent the call does nothing.
 */
#include "game/social/messages/Conversations.h"

#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/messages/PVL_ChatsPanel.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"

namespace Pelvar::Conversations {

void Open(const std::string& userId) {
    const auto popups = PVL_LevelThreeParent::Instance();
    if (popups && popups->MiniProfile) popups->MiniProfile->ShowChatOnly(userId);
}

void ShowCard(const std::string& userId) {
    const auto popups = PVL_LevelThreeParent::Instance();
    if (popups && popups->MiniProfile) popups->MiniProfile->Show(userId);
}

Action Opener(std::string userId) {
    // The action keeps its own id, and the card is looked up when it runs, not when it is made.
    return [userId = std::move(userId)] { Open(userId); };
}

void Refresh() {
    const auto panels = PVL_LevelTwoParent::Instance();
    if (panels && panels->ChatsPanel) panels->ChatsPanel->Refresh();
}

}  // namespace Pelvar::Conversations
