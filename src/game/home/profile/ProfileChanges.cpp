/*
 * Lets the player change their name and picture from the profile tab. Both ways begin with
 * WhenOnline and lead to a popup that is told not to close on submit, so the code here decides
 * when it goes. A change that succeeds ends in UpdatePlayerStats, which redraws the tab from the
 * updated records.
 */
#include "game/account/PelvarPlayer.h"
#include "game/account/details/AvatarChange.h"
#include "game/account/details/PlayerNameRule.h"
#include "game/home/profile/PVL_ProfilePanel.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr int LongestName = 60;

// Runs the action if there is a connection, and shows a message if not. The answer comes through a
// callback, perhaps after the caller has returned, so the methods below wrap their actions in
// Guard.
void WhenOnline(Action action) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    ConnectivityTest::CheckInternetConnection([action = std::move(action)](bool online) {
        if (online) return action();
        GenericPopUp::ShowMessage("Connection-Issue-Title", "Connection-Issue-Message");
    });
}

void ShowRenameFailed() {
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(Translation::GetRaw("Operation-Failed"))
        .OnSubmit(Translation::Get("Close"))
        .Show();
}

}  // namespace

void PVL_ProfilePanel::ChangePlayerName() {
    WhenOnline(Guard([this] {
        // The popup opens at once if MayRename returns true. Otherwise it is left to the callback
        // given to MayRename.
        if (PlayerNameRule::MayRename(Guard([this] { ShowChangePlayerNamePopup(); })))
            ShowChangePlayerNamePopup();
    }));
}

void PVL_ProfilePanel::ShowChangePlayerNamePopup() {
    auto popup = GenericPopUp::SingleLinePopUp();
    const auto rename = [this, popup](const std::string&) {
        const auto name = PlayerNameRule::Accept(*GenericPopUpUi::Instance()->SingleLineInput);
        // A name that is not accepted leaves the popup open, so the player can correct it.
        if (!name) return;
        // Counts the free changes left: at 1 the name is sent directly, at 0 BuyRename has to
        // succeed first.
        if (PelvarPlayer::LocalStats().DisplayNameChanges <= 0) {
            // A name bought after the free changes: the purchase comes first.
            popup.Hide();
            // The name is copied into the callback, since the local one may be gone by the time
            // the purchase is done.
            PlayerNameRule::BuyRename(Guard([this, name = *name] {
                PelvarPlayer::UpdatePlayerName(name, Guard([this] {
                                                   UpdatePlayerStats();
                                                   GenericPopUp::HideLoading();
                                               }),
                                               [] {
                                                   GenericPopUp::HideLoading();
                                                   ShowRenameFailed();
                                               });
            }));
            return;
        }
        GenericPopUp::ShowLoading();
        const auto onRenamed = [this, popup] {
            UpdatePlayerStats();
            GenericPopUp::HideLoading();
            popup.Hide();
        };
        PelvarPlayer::UpdatePlayerName(*name, Guard(onRenamed), [popup] {
            GenericPopUp::HideLoading();
            popup.Hide(ShowRenameFailed);
        });
    };
    // With HideOnSubmit off, `rename` has to close the popup itself, and does so before a
    // purchase, after a success and after a failure.
    popup.SetTitle(Translation::Get("Update-Player-Name"))
        .SetPlaceholderText(Translation::Get("Name-Placeholder"))
        .SetCharacterLimit(LongestName)
        .HideOnSubmit(false)
        .OnSubmit(Translation::Get("Submit"), Guard(rename))
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

void PVL_ProfilePanel::PickImage() {
    WhenOnline(Guard([this] {
        auto popup = GenericPopUp::SelectImagePopUp();
        // Holds its own copy of the popup's handle, as the local one is gone when the upload ends.
        const AvatarChange change{.OnChanged = Guard([this, popup](const Sprite&) {
                                      UpdatePlayerStats();
                                      popup.Hide();
                                  })};
        popup.HideOnSubmit(false)
            .OnSubmit(Translation::Get("Upload"),
                      [change](Sprite photo, const std::string& path) { change.Apply(photo, path); })
            .OnCancel(Translation::Get("Cancel"))
            .Show();
    }));
}

}  // namespace Pelvar
