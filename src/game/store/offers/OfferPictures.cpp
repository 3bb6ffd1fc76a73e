/*
 * Fetches an offer's pictures from Firebase Storage in three separate downloads and reports back
 * once, when the last of them ends. The big picture goes into the offer as it arrives. The small
 * ones wait in a record shared by the callbacks until the end, because either may have to stand in
 * for the other. Success and failure both run the same finishing step, so a missing picture still
 * counts as ended.
 */
#include "game/store/offers/OfferPictures.h"

#include <array>
#include <memory>

#include "game/foundation/HvDebugLogger.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

constexpr HvDebugLogger Logger{};

std::string Upper(std::string_view abbreviation) {
    std::string text(abbreviation);
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values.
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

/// What is left to arrive, and what has.
struct Downloads {
    int Left = 3;
    std::array<Sprite, 2> Small;
};

}  // namespace

void GetImages(const Object& owner, MergedOffer& offer, std::function<void()> ended) {
    auto downloads = std::make_shared<Downloads>();
    const auto finish = [&offer, downloads, ended = std::move(ended)] {
        // The count goes 2, 1, 0: the first two endings return here, and the third fills the small
        // sprites and runs `ended`.
        if (--downloads->Left > 0) return;
        auto& [english, arabic] = downloads->Small;
        // One small picture stands for both languages.
        if (english || arabic)
            offer.OfferSmallSprites = {english ? english : arabic, arabic ? arabic : english};
        if (ended) ended();
    };
    const auto load = [&owner, finish](const std::string& name, std::function<void(const Sprite&)> found) {
        FirebaseStorageClient::GetSpriteFromLocation(
            "Offers/" + name + ".png", "", owner.Guard([found, finish](const Sprite& sprite) {
                // Stored before it is counted, because the last count reads the small slots.
                found(sprite);
                finish();
            }),
            owner.Guard([name, finish](FirebaseStorageClient::DownloadState state) {
                Logger.LogError("[MergedOffer]::GetImages : Failed to offer image, ImageId=" + name +
                                ", error:" + std::string(ToString(state)) + ".");
                finish();
            }));
    };

    const std::string base = offer.ImageId + "_";
    const auto language = static_cast<std::size_t>(LanguageSelector::CurrentLanguage());
    load(base + Upper(LanguageSelector::LanguageAbbriv[language]),
         [&offer](const Sprite& sprite) { offer.OfferSprite = sprite; });
    for (std::size_t slot = 0; slot < 2; ++slot) {
        // Slot 0 is read back as English and slot 1 as Arabic, so `LanguageAbbriv` must begin in
        // that order. With ImageId `sale` and abbreviation `en`, slot 0 asks for
        // `Offers/sale_Small_EN.png`.
        load(base + "Small_" + Upper(LanguageSelector::LanguageAbbriv[slot]),
             [downloads, slot](const Sprite& sprite) { downloads->Small[slot] = sprite; });
    }
}

}  // namespace Pelvar
