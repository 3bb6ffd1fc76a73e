/*
 * Shares invitation texts with the player's referral link and a picture. ShareId, ShareGameFor and
 * Refer differ in how they build the text; ShareWithLink requests the link, and the rest happens
 * in its callback, once the link has arrived. CachePictures should run beforehand, since sharing
 * looks for the picture on the device and doesn't download it.
 */
#include "game/account/sharing/Invitations.h"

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

std::string PictureName(std::string_view languageAbbreviation) {
    // "EN" gives "shareImage-en.jpg". Caching and sharing both build the name here, so they agree
    // on it.
    return "shareImage-" + base::ToLower(languageAbbreviation) + ".jpg";
}

/// Empty if it is not on the device.
std::filesystem::path CachedPicture(const std::string& name) {
    const auto file = StorageCache::FileOf(name, true);
    std::error_code unreadable;
    // With the error code, a failed check counts as a picture that is absent instead of throwing.
    return file && std::filesystem::exists(*file, unreadable) ? *file : std::filesystem::path();
}

/// `compose` writes the message around the link.
void ShareWithLink(std::function<std::string(const std::string& link)> compose, Invitations::Shared shared) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    FirebaseDynamicLinksClient::CreateAndDisplayShortLinkAsync(
        {{"referrerId", PelvarPlayer::LocalMiniProfile().PlayerId}},
        [compose = std::move(compose), shared = std::move(shared)](const hosted::Links::ShortLink& link) {
            // Without a link nothing is shared, and `shared` doesn't run either.
            if (link.Url.empty()) return;
            const std::string message = compose(link.Url);
            // The language is picked when the link arrives, not at the press. If that picture
            // isn't cached, an empty path goes along with the message.
            const std::string picture = PictureName(LanguageSelector::Pick(LanguageSelector::LanguageAbbriv));
            hosted::Sharing::Share(message, CachedPicture(picture));
            if (shared) shared(message);
        });
}

/// The message, then the link.
std::function<std::string(const std::string&)> Before(std::string message) {
    return [message = std::move(message)](const std::string& link) { return message + link; };
}

}  // namespace

void Invitations::CachePictures() {
    for (const std::string_view abbreviation : LanguageSelector::LanguageAbbriv) {
        const std::string name = PictureName(abbreviation);
        // A picture already on the device is kept as it is, so a changed one under the same name
        // isn't fetched.
        if (!CachedPicture(name).empty()) continue;
        const auto store = [name](const std::string& bytes) {
            StorageCache::WriteBytesToFile(bytes, name, true);
        };
        FirebaseStorageClient::GetBytesFromLocation(name, "", store, {}, false);
    }
}

void Invitations::ShareId() {
    const char* separator = LanguageSelector::CurrentLanguage() == Language::Hindi ? " - " : "-";
    // The separators are just for reading: the link's referrerId carries the plain id.
    const std::string id =
        SeparatedInputField::SeparateString(PelvarPlayer::LocalMiniProfile().PlayerId, 3, separator);
    ShareWithLink(Before(base::Format(Translation::GetRaw("Share-Id-Message"), id)), {});
}

void Invitations::ShareGame() {
    ShareGameFor({});
}

void Invitations::ShareGameFor(Shared shared) {
    ShareWithLink(Before(Translation::GetRaw("Share-Game-Message")), std::move(shared));
}

void Invitations::Refer(Shared shared) {
    // The link goes into the translated text at its placeholder instead of at the end, so the text
    // can't be built until the link is there.
    ShareWithLink(
        [](const std::string& link) { return base::Format(Translation::GetRaw("Refer-Message"), link); },
        std::move(shared));
}

}  // namespace Pelvar
