/*
 * Fills a panel with one pooled row for each blocked player and rebuilds it whenever a row reports
 * an unblocking.
 */
#include "game/social/friends/PVL_BlockList.h"

#include "game/account/PelvarPlayer.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_BlockList);

void PVL_BlockList::Show() {
    RefreshBlockList();
    ShowWithBack();
}

void PVL_BlockList::Init() {
    CloseButton->OnClick.Add(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        BackManager::Instance().Back();
    });
    // A filled _rows also marks Init as done, so the close handler is added once. RefreshBlockList
    // makes that check itself, as it can be called before Show.
    _rows.emplace("social/friends/blocked-row", RowsPooled, EntriesParent.Get());
    PlayerEntry->SetActive(false);
}

void PVL_BlockList::RefreshBlockList() {
    if (!_rows) Init();
    // Rows go back to the pool first; otherwise a refresh would add the players a second time.
    _rows->ResetAllPooledObjects();
    const auto& blocked = PelvarPlayer::LocalPlayer().ProfileData.BlockList;
    for (const auto& [userId, name] : blocked) {
        // The pool may give no row, and that player is then skipped.
        if (PVL_BlockedPlayerEntry* row = _rows->GetObject())
            row->Set(userId, name, Guard([this] { RefreshBlockList(); }));
    }
    NoEntries->SetActive(blocked.empty());
}

}  // namespace Pelvar
