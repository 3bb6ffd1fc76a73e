/*
 * Collects a new player's name, picture and social ids, and stores them in two ways. A picture,
 * whether chosen by the player or fetched from a sign-in provider, goes through `UploadImage` as
 * soon as it is available. The name and the social ids wait until the player confirms the name;
 * then a chain of requests stores them, finishes the profile and runs the callback given to
 * `Show`. A failure in that chain ends in `OnFailed`.
 */
#include "game/account/signin/NewAccountPanel.h"

#include "engine/core/Scenes.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/bans/BansHandler.h"
#include "game/account/details/AvatarChange.h"
#include "game/account/details/FailureNotice.h"
#include "game/account/details/PlayerNameRule.h"
#include "game/foundation/GameStatics.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {

REGISTER_COMPONENT(NewAccountPanel);

void NewAccountPanel::Awake() {
    _selectImageButton->OnClick.Add(*this, [this] {
        AvatarChange::Choose(
            Guard([this](const Sprite& picture, const std::string& path) { UploadImage(picture, path); }));
    });
    _nextButton->OnClick.Add(*this, [this] { Submit(); });
}

void NewAccountPanel::Show(const std::string& name, VoidCallback nextCallback) {
    Prefs::SetInt(BansHandler::ProfileNotCompleteKey, 0);
    _nameInputField->SetText(name);
    _nextCallback = std::move(nextCallback);
    // Only an avatar address that yields a number preselects an entry in the default picker;
    // otherwise its selection stays as it was.
    if (const auto avatar = AvatarDescriptor(PelvarPlayer::LocalMiniProfile().AvatarUrl).AvatarNumber())
        GenericPopUpUi::Instance()->DefaultAvatarPicker->SelectedAvatar = *avatar;
    _previewImage->SetSprite(PelvarPlayer::LocalPlayerAvatar());
    SetActive(true);

    // The first identity with a picture wins, and later ones are not tried if its download fails.
    for (const EmailInfo& identity : PelvarPlayer::LocalPlayer().PlayerInfo.EmailAddresses) {
        if (!identity.ProfileImgUrl.empty()) return GetProviderPicture(identity.ProfileImgUrl);
    }
}

void NewAccountPanel::GetProviderPicture(const std::string& url) {
    const auto take = [this, url](const hosted::Result<hosted::HttpReply>& reply) {
        const Sprite picture = reply ? Sprite::Decode(reply.Value.Body) : Sprite();
        // The reply may come after the panel was hidden, and a picture arriving then is neither
        // shown nor stored. A failed request gives an empty sprite and ends here too.
        if (!picture || !IsActiveAndEnabled()) return;
        _previewImage->SetSprite(picture);
        UploadImage(picture, url);
    };
    hosted::Backend::Instance().Http.Send(hosted::HttpRequest::Get(url), Guard(take));
}

void NewAccountPanel::UploadImage(const Sprite& picture, const std::string& path) {
    AvatarChange{.KeepFrame = false,
                 .OnChanged = Guard([this](const Sprite& shown) { _previewImage->SetSprite(shown); })}
        .Apply(picture, path);
}

void NewAccountPanel::Submit() {
    const auto name = PlayerNameRule::Accept(*_nameInputField);
    if (!name) return;
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Confirm-Name-Entry-Title"))
        .SetMessage(Translation::GetRaw("Confirm-Name-Entry-Message"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Confirm"), Guard([this, name] { Store(*name); }))
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

void NewAccountPanel::Store(const std::string& name) {
    OverScenesElement::Instance()->ShowLoading();
    Hide();
    // The steps are built last to first but run as name, social ids, finish, each started by the
    // success of the one before. Hiding the panel only deactivates it, so the social fields can
    // still be read when their step comes.
    const auto finish = Guard([this] { PelvarPlayer::UpdateNewlyCreatedProfile(_nextCallback, OnFailed); });
    const auto storeSocialIds = Guard([this, finish] {
        PelvarPlayer::UpdatePlayerSocailInfo(_instagramInputField->Text(), _snapchatInputField->Text(),
                                             finish, OnFailed);
    });
    PelvarPlayer::UpdatePlayerName(name, storeSocialIds, OnFailed);
}

void NewAccountPanel::OnFailed() {
    ShowFailureNotice([] {
        FirebaseAuthClient::Instance().SignOut();
        Scenes::Load(GameStatics::LOGIN);
    });
}

}  // namespace Pelvar
