#include "game/social/card/PVL_LikeEntry.h"

#include "game/account/PelvarPlayer.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_LikeEntry);

void PVL_LikeEntry::Awake() {
    Button->OnClick.Add(*this, [this] { Open(); });
}

void PVL_LikeEntry::OnEnable() {
    VIPBadge->SetActive(!PelvarPlayer::LocalStats().IsVIP());
}

void PVL_LikeEntry::Set(const std::string& userId, const std::string& displayName) {
    _userId = userId;
    Name->SetUnshapedText(displayName);
}

void PVL_LikeEntry::Open() {
    // The row may be given to another liker before the card closes, so the callbacks hold their own copy.
    const auto uncover = [obscured = SetObscured] {
        if (obscured) obscured(false);
    };
    if (SetObscured) SetObscured(true);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    if (PelvarPlayer::LocalStats().IsVIP()) {
        PVL_MiniProfile* card = PVL_MiniProfile::Current();
        if (!card) return uncover();
        // A fetch that fails closes nothing, so it must uncover the viewer too.
        card->Show(_userId, false, uncover, uncover);
        return;
    }
    const Ref<PVL_LevelThreeParent> popups = PVL_LevelThreeParent::Instance();
    if (!popups || !popups->VIPPopup) return uncover();
    popups->VIPPopup->Show(uncover);
}

}  // namespace Pelvar
