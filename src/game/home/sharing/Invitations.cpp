/*
 * Puts together an invitation and hands it to the device's sharing. ShareId and ShareGame differ
 * only in their text; ShareWithLink then requests a referral link and shares when it arrives. The
 * picture comes from the device alone, so CachePictures must have fetched it beforehand, otherwise
 * the path is empty.
 */
#include "game/home/sharing/Invitations.h"

#include "base/Utf8.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/input/SeparatedInputField.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/services/storage/StorageCache.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "hosted/device/Sharing.h"

namespace Pelvar {
namespace {

// An abbreviation of "EN" gives "shareImage-en.jpg". The same name serves for the download and for
// the cached file, so both sides must build it here.
std::string PictureName(std::string_view languageAbbreviation) {
    return "shareImage-" + base::ToLower(languageAbbreviation) + ".jpg";
}

/// Empty if it is not on the device.
std::filesystem::path CachedPicture(const std::string& name) {
    // With an error code, exists returns false for an unreadable path instead of throwing, and the
    // picture counts as missing.
    const auto file = StorageCache::FileOf(name, true);
    std::error_code unreadable;
    return file && std::filesystem::exists(*file, unreadable) ? *file : std::filesystem::path();
}

void ShareWithLink(std::string message) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    FirebaseDynamicLinksClient::CreateAndDisplayShortLinkAsync(
        {{"referrerId", PelvarPlayer::LocalMiniProfile().PlayerId}},
        [message = std::move(message)](const hosted::Links::ShortLink& link) {
            // The language is read when the link arrives, not when the button is pressed.
            const std::string picture = PictureName(LanguageSelector::Pick(LanguageSelector::LanguageAbbriv));
            hosted::Sharing::Share(message + link.Url, CachedPicture(picture));
        });
}

}  // namespace

void Invitations::CachePictures() {
    for (const std::string_view abbreviation : LanguageSelector::LanguageAbbriv) {
        const std::string name = PictureName(abbreviation);
        if (!CachedPicture(name).empty()) continue;
        // The name is captured by copy because the bytes may arrive after this turn of the loop. A
        // failed download has no handler: the file stays missing, and the next call requests it
        // again.
        const auto store = [name](const std::string& bytes) {
            StorageCache::WriteBytesToFile(bytes, name, true);
        };
        FirebaseStorageClient::GetBytesFromLocation(name, "", store, {}, false);
    }
}

void Invitations::ShareId() {
    const char* separator = LanguageSelector::CurrentLanguage() == Language::Hindi ? " - " : "-";
    const std::string id =
        SeparatedInputField::SeparateString(PelvarPlayer::LocalMiniProfile().PlayerId, 3, separator);
    ShareWithLink(base::Format(Translation::GetRaw("Share-Id-Message"), id));
}

void Invitations::ShareGame() {
    ShareWithLink(Translation::GetRaw("Share-Game-Message"));
}

}  // namespace Pelvar
