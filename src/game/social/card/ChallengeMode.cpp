/*
 * Turns a tap on a challenge button into a game type on the room hub, then hands the profile it
 * holds to the table chooser. Init has to come first, as it stores that profile and binds the
 * clicks. Without a profile or a chooser, a tap sets the type and goes no further.
 */
#include "game/social/card/ChallengeMode.h"

#include "game/foundation/MatchKinds.h"
#include "game/online/hub/PhotonManager.h"
#include "game/social/card/FriendChallenges.h"
#include "game/ui/audio/PVL_UiAudioManager.h"

namespace Pelvar {
namespace {

void SetGameType(GamePlayType type) {
    if (const Ref<PhotonManager> hub = PhotonManager::Instance()) hub->GameType = type;
}

}  // namespace

REGISTER_COMPONENT(ChallengeMode);

void ChallengeMode::Init(std::shared_ptr<PlayerMiniProfile> profile) {
    _miniProfile = std::move(profile);
    SetGameType(GamePlayType::Default);
    DefaultButton->OnClick.Replace(*this, [this] { SelectMode(0); });
    FreeForAllButton->OnClick.Replace(*this, [this] { SelectMode(1); });
    TeamsButton->OnClick.Replace(*this, [this] { SelectMode(2); });
}

void ChallengeMode::SelectMode(int index) {
    // The buttons lie in the order players know them, which is not the order of the types.
    static constexpr GamePlayType ByPlace[] = {GamePlayType::Default, GamePlayType::FreeForAll,
                                               GamePlayType::Teams};
    // An index such as 3 or -1 would read outside ByPlace.
    if (index < 0 || index > 2) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // The type is set before the chooser is called, which is given only the profile.
    SetGameType(ByPlace[index]);
    if (_miniProfile && FriendChallenges::ChooseTable) FriendChallenges::ChooseTable(_miniProfile);
}

}  // namespace Pelvar
