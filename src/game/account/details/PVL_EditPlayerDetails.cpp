/*
 * Edits the player's details in a popup whose three text fields each remember the stored text, so
 * that only changes are sent. Confirming works as a chain: social ids first, then the name, then
 * closing, and a failed or refused step breaks the chain with the popup still open. Pictures take
 * their own path through `AvatarChange` and don't wait for the confirm button.
 */
#include "game/account/details/PVL_EditPlayerDetails.h"

#include "game/account/PelvarPlayer.h"
#include "game/account/details/AvatarChange.h"
#include "game/account/details/FailureNotice.h"
#include "game/account/details/PlayerNameRule.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {
namespace {

/// The server makes the thumbnail meanwhile.
constexpr float SecondsAfterUpload = 3.5f;

}  // namespace

REGISTER_COMPONENT(PVL_EditPlayerDetails);

// `Stored` is read back from the field, not taken from the argument, so `Changed` compares like
// with like even if the field alters what it is given. The button is switched off last, after any
// handler that `SetText` sets off has run.
void PVL_EditPlayerDetails::Entry::Fill(const std::string& stored) {
    Input->SetText(stored);
    Stored = Input->Text();
    Clear->SetInteractable(false);
}

void PVL_EditPlayerDetails::Awake() {
    for (Entry* entry : {&_name, &_instagramId, &_snapchatId}) {
        entry->Input->OnValueChanged.Add(
            *this, [entry](const std::string&) { entry->Clear->SetInteractable(entry->Changed()); });
        entry->Clear->OnClick.Add(*this, [entry] { entry->Input->SetText(entry->Stored); });
    }
    _selectImageButton->OnClick.Add(*this, [this] {
        AvatarChange::Choose(
            Guard([this](const Sprite& picture, const std::string& path) { UploadImage(picture, path); }));
    });
    _confirmButton->OnClick.Add(*this, [this] { Confirm(); });
    _revertButton->OnClick.Add(*this, [this] { Revert(); });
}

void PVL_EditPlayerDetails::Show() {
    // A second call while the popup is open must not overwrite what the player has typed.
    if (GetNode().ActiveSelf()) return;
    ShowWithBack();

    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    // Stands in until the real avatar arrives, which may be after the popup has closed; hence the
    // guard below.
    _previewImage->SetSprite(FeedbackManager::DefaultProfileAvatar());
    PelvarCloudMethods::GetUserAvatar(profile.AvatarUrl, profile.UserId, Guard([this](const Sprite& picture) {
                                          _previewImage->SetSprite(picture);
                                      }));
    _name.Input->Placeholder().SetUnshapedText(profile.DisplayName);
    _name.Fill(profile.DisplayName);
    _instagramId.Fill(profile.InstagramID);
    _snapchatId.Fill(profile.SnapchatID);
}

// Drops the typed text only. A picture uploaded meanwhile is already stored, so the preview goes
// to the player's current avatar. The emptied fields are filled again by the next `Show`.
void PVL_EditPlayerDetails::Revert() {
    _previewImage->SetSprite(PelvarPlayer::LocalPlayerAvatar());
    for (Entry* entry : {&_name, &_instagramId, &_snapchatId}) entry->Fill({});
    BackManager::Instance().Back();
}

void PVL_EditPlayerDetails::UploadImage(const Sprite& picture, const std::string& path) {
    const auto onChanged = [this](const Sprite& shown) {
        _previewImage->SetSprite(shown);
        OnDetailsChanged();
    };
    AvatarChange{.SecondsAfterUpload = SecondsAfterUpload, .OnChanged = Guard(onChanged)}.Apply(picture,
                                                                                                path);
}

void PVL_EditPlayerDetails::Confirm() {
    GenericPopUp::ShowLoading();
    // The name comes last on either path, and `Finish` runs directly if it is unchanged.
    const auto goOn = [this] { _name.Changed() ? ChangeNameAndContinue() : Finish(); };
    if (!_instagramId.Changed() && !_snapchatId.Changed()) return goOn();

    const auto onStored = [this, goOn] {
        // The popup stays open if the name is refused.
        for (Entry* entry : {&_instagramId, &_snapchatId}) entry->Fill(entry->Input->Text());
        OnDetailsChanged();
        goOn();
    };
    // Both ids are sent even if just one has changed. Afterwards `Fill` makes them count as
    // unchanged, so confirming again after a refused name sends the name alone.
    PelvarPlayer::UpdatePlayerSocailInfo(_instagramId.Input->Text(), _snapchatId.Input->Text(),
                                         Guard(onStored), OnFailed);
}

void PVL_EditPlayerDetails::ChangeNameAndContinue() {
    ConnectivityTest::CheckInternetConnection(Guard([this](bool online) {
        HideLoading();
        if (!online) return GenericPopUp::ShowMessage("Connection-Issue-Title", "Connection-Issue-Message");
        const auto name = PlayerNameRule::Accept(*_name.Input);
        if (!name) return;
        // Runs only from the button of the message that `MayRename` shows when no rename is left.
        // The accepted name is copied, so later typing doesn't alter what is bought.
        const auto buyThenRename = Guard(
            [this, bought = *name] { PlayerNameRule::BuyRename(Guard([bought] { ChangeName(bought); })); });
        if (PlayerNameRule::MayRename(buyThenRename)) ChangeName(*name);
    }));
}

void PVL_EditPlayerDetails::ChangeName(const std::string& newName) {
    GenericPopUp::ShowLoading();
    // Needs no guard: it touches static members only, so it may run after the panel is gone.
    const auto onRenamed = [] {
        OnDetailsChanged();
        Finish();
    };
    PelvarPlayer::UpdatePlayerName(newName, onRenamed, OnFailed);
}

void PVL_EditPlayerDetails::Finish() {
    HideLoading();
    BackManager::Instance().Back();
}

void PVL_EditPlayerDetails::OnFailed() {
    HideLoading();
    ShowFailureNotice();
}

void PVL_EditPlayerDetails::HideLoading() {
    GenericPopUp::HideLoading();
}

}  // namespace Pelvar
