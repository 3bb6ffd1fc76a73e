/*
 * Lets the player pick a game type, then opens either a friend challenge's stake picker or the
 * online table chooser. A button stores the type in PhotonManager first, and IsChallenge together
 * with PlayerProfile decides the way on. Both ways give up the popup's back entry and hide it
 * before the next screen opens.
 */
#include "game/modes/tables/PVL_GamePlayMode.h"

#include <algorithm>
#include <utility>

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/modes/challenge/PVL_SelectTierPopup.h"
#include "game/modes/tables/PVL_OnlinePlayPanel.h"
#include "game/online/hub/PhotonManager.h"
#include "game/social/card/FriendChallenges.h"
#include "game/store/gold/PVL_OutOfGold.h"
#include "game/store/powder/PVL_OutOfPowder.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"

namespace Pelvar {
namespace {

bool CoversAnyTable() {
    const std::int64_t coins = PelvarPlayer::LocalStats().Coins;
    return std::ranges::any_of(GameStatics::Data().Tiers, [coins](const PVL_Tier& tier) {
        // High tables do not count, so coins that cover only one of those give false.
        return tier.TierType == PVL_Tier::Type::Basic && coins >= tier.Price;
    });
}

}  // namespace

REGISTER_COMPONENT(PVL_GamePlayMode);

void PVL_GamePlayMode::ConnectToSocial() {
    FriendChallenges::ChooseMode = [](std::shared_ptr<PlayerMiniProfile> friendProfile) {
        const auto popups = PVL_LevelThreeParent::Instance();
        if (!popups) return;
        // The friend and the flag are set before the popup opens, since a button press reads both.
        popups->GamePlayModePanel->PlayerProfile = std::move(friendProfile);
        popups->GamePlayModePanel->IsChallenge = true;
        popups->GamePlayModePanel->Show();
    };
}

void PVL_GamePlayMode::Awake() {
    Offer(*DefaultButton, GamePlayType::Default);
    Offer(*TeamsButton, GamePlayType::Teams);
    Offer(*FreeForAll, GamePlayType::FreeForAll);
}

void PVL_GamePlayMode::Offer(Button& button, GamePlayType type) {
    button.OnClick.Add(*this, [this, type] {
        // The buttons can still be hit while the popup slides out.
        if (!_hasBackHandler) return;
        PhotonManager::Instance()->GameType = type;
        if (IsChallenge && PlayerProfile) return Challenge();
        PlayOnline();
    });
}

void PVL_GamePlayMode::Show(Action callback) {
    // A call while the popup is already active is ignored, and its callback is dropped.
    if (GetNode().ActiveSelf()) return;
    _hasBackHandler = true;
    ShowWithBack([this] { OnHide(); }, std::move(callback));
}

void PVL_GamePlayMode::OnHide() {
    // Cleared before the popup slides out, which makes the buttons ignore further presses until
    // the next Show.
    _hasBackHandler = false;
    Hide();
}

void PVL_GamePlayMode::Challenge() {
    BackManager::ConsumeBackOf(*this);
    OnHide();
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    IsChallenge = false;
    // The exchange hands the friend over and empties the field. With the flag cleared as well, the
    // next opening leads to online play unless a friend is set again.
    PVL_LevelThreeParent::Instance()->SelectTierPopup->Show(std::exchange(PlayerProfile, {}));
}

void PVL_GamePlayMode::PlayOnline() {
    BackManager::ConsumeBackOf(*this);
    OnHide();
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    PhotonManager::Instance()->GameState = GameplayState::Online;
    // The first callback checks powder and coins after the chooser has opened. The second runs on
    // going back and brings this popup up again.
    PVL_LevelTwoParent::Instance()->OnlinePlayPanel->Show(
        [] {
            PVL_LevelThreeParent& popups = *PVL_LevelThreeParent::Instance();
            if (PelvarPlayer::LocalStats().PowderUses == 0) popups.OutOfPowderPanel->Show();
            // Powder needs coins too, so a player who can pay for neither hears of the coins.
            if (!popups.OutOfPowderPanel->IsShowing() && !CoversAnyTable()) popups.OutOfGoldPanel->Show();
        },
        Guard([this] { Show(); }));
}

}  // namespace Pelvar
