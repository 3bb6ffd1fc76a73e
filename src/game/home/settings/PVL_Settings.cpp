/*
 * Connects the controls of the settings screen to stored settings and account services. Awake
 * loads the switches and attaches the handlers, and OnEnable refreshes the account line at each
 * opening. Clearing chats, signing out and deleting the account first pass through Confirm.
 * Deletion then runs from DeleteAccount to SignOutAndQuit, so a deleted account also ends the
 * session. The services answer later through callbacks, with ShowFailure as the common failure
 * path.
 */
#include "game/home/settings/PVL_Settings.h"

#include "engine/core/World.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/details/AccountLine.h"
#include "game/account/sharing/Invitations.h"
#include "game/account/signin/SignOut.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/PVL_CaptureLogs.h"
#include "game/foundation/StoredSettings.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/social/friends/PVL_BlockList.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/audio/SoundSettings.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/device/Haptics.h"
#include "protocol/tree/Player.h"

namespace Pelvar {
namespace {

// The loading popup stays up for this long between signing out and quitting.
constexpr float SecondsBeforeQuitting = 2;

// Only the submit button carries an action; cancelling leaves everything as it was.
void Confirm(std::string_view messageKey, std::string_view submitKey, Action onSubmit) {
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(Translation::GetRaw(messageKey))
        .SetType(ButtonType::TwoButtons)
        .OnCancel(Translation::Get("Cancel"))
        .OnSubmit(Translation::Get(submitKey), std::move(onSubmit))
        .Show();
}

// DeleteAccount and SendLogs put up the loading popup before their call, so it has to come down
// here or it would stay over the screen after a failure.
void ShowFailure() {
    GenericPopUp::HideLoading();
    FeedbackManager::ShowGeneralError();
}

void DeleteChats() {
    PelvarLocalDataBase::DeleteAllChats(
        [](const std::string&) {
            FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Success,
                                                     Translation::Get("Delete-Success"));
        },
        [](const std::string&) { ShowFailure(); });
}

// Serves both the sign-out button and a successful DeleteProfile. The delayed call belongs to
// GameStatics rather than to the settings screen, and nothing hides the loading popup because the
// game quits next.
void SignOutAndQuit() {
    GenericPopUp::ShowLoading();
    SignOutAndForget();
    GameStatics::Instance()->Invoke(SecondsBeforeQuitting, [] { World::Current().Quit(); });
}

// The sign-out waits for the deletion to succeed. After a failure the player is still signed in
// and can try again.
void DeleteAccount() {
    GenericPopUp::ShowLoading();
    PelvarCloudMethods::DeleteProfile(SignOutAndQuit, ShowFailure);
}

}  // namespace

REGISTER_COMPONENT(PVL_Settings);

void PVL_Settings::Awake() {
    Bind(_sounds, SoundSettings::SoundEnabled(), SoundSettings::SetSoundEnabled);
    Bind(_music, SoundSettings::MusicEnabled(), SoundSettings::SetMusicEnabled);
    Bind(_vibrations, hosted::Haptics::Enabled(), hosted::Haptics::SetEnabled);
    Bind(_effects, StoredSettings::EffectsEnabled(), StoredSettings::SetEffectsEnabled);
    _makerPanel->Init();

    _makerButton->OnClick.Replace(*this, [this] { ShowMakerPanel(); });
    ShareButton->OnClick.Replace(*this, Invitations::ShareGame);
    ClearChat->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        Confirm("Clear-All-Chat", "Submit", DeleteChats);
    });
    SignoutButton->OnClick.Replace(*this, [] { Confirm("Signout-Message", "Submit", SignOutAndQuit); });
    DeleteAccountButton->OnClick.Replace(*this,
                                         [] { Confirm("Delete-Account-Message", "Delete", DeleteAccount); });
    SendLogsButton->OnClick.Replace(*this, [this] { SendLogs(); });
    BlockListButton->SetInteractable(true);
    BlockListButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // The layer that holds the popups, or the block list in it, may be absent; the press then
        // only makes its sound.
        if (const Ref<PVL_LevelThreeParent> popups = PVL_LevelThreeParent::Instance();
            popups && popups->BlockList)
            popups->BlockList->Show();
    });
    // The button shows only while the player's profile asks for logs. SendLogs clears that flag
    // once the logs have arrived.
    SendLogsButton->SetActive(PelvarPlayer::LocalMiniProfile().EnableDebugLogging);
    GameVersion->SetText("v." + GameStatics::CurrentVersion());
}

void PVL_Settings::OnEnable() {
    PVL_LevelTwoPanel::OnEnable();
    // The account may have been linked since the last time.
    EmailAddress->Follow(AccountLine);
}

// The starting state is set without notifying, so opening the screen neither stores a value nor
// plays the click. Only the On toggle has a listener: choosing Off turns On off within the group,
// which reports false, so one choice stores once.
void PVL_Settings::Bind(const OnOff& toggles, bool isOn, void (*store)(bool)) {
    (isOn ? toggles.On : toggles.Off)->SetIsOnWithoutNotify(true);
    toggles.On->OnValueChanged.Add(*this, [store](bool on) {
        store(on);
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    });
}

void PVL_Settings::ShowMakerPanel() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    _makerPanel->SetActive(true);
    // The back action closes the page. It captures this and is kept after the method returns,
    // hence the guard.
    BackManager::RegisterBack(Guard([this] { _makerPanel->SetActive(false); }));
}

void PVL_Settings::SendLogs() {
    // Runs only on success. The flag is cleared in the local profile and in the database, so the
    // button stays hidden after the profile is read again. After a failure both keep their value
    // and the logs can be sent again.
    const auto onSent = [this] {
        GenericPopUp::HideLoading();
        GenericPopUp::ShowMessage("Send-Logs-Title", "Send-Logs-Success");
        SendLogsButton->SetActive(false);
        PelvarPlayer::LocalMiniProfile().EnableDebugLogging = false;
        FirebaseDatabaseClient::SetValue(
            PelvarPlayer::LocalPlayerMiniProfilePath() + protocol::tree::player::EnableDebugLogging, false);
    };
    GenericPopUp::ShowLoading(1);
    // The success handler uses this and needs the guard, since the answer may come after the
    // screen is gone. ShowFailure touches no member and goes without.
    PelvarCloudMethods::SendLogs(PVL_CaptureLogs::Log(), PelvarPlayer::UserId(), "Settings", Guard(onSent),
                                 ShowFailure);
}

}  // namespace Pelvar
