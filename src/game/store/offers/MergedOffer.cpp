/*
 * Joins the offers in the game data with the remote entries that schedule them, matched by product
 * id. Join keeps the entries that suit the app version and have not ended, and Merge takes looks
 * and price from the game data, and schedule, titles and image from the remote entry. The amounts
 * depend on the entry's segment.
 */
#include "game/store/offers/MergedOffer.h"

#include "game/foundation/HexColor.h"
#include "records/FindBy.h"
#include "records/Version.h"

namespace Pelvar {
namespace {

using LoadedOffer = RemoteLoadedOffers::LoadedOffer;

bool Shows(const LoadedOffer& remote, const std::string& appVersion, JDateTime now) {
    return Version::IsWithin(appVersion, remote.MinVersion, remote.MaxVersion) &&
           !(remote.StartTime.AddDays(remote.Duration) < now);
}

MergedOffer Merge(const Offer& offer, const LoadedOffer& remote) {
    // A segment without an amount gives null, and the coins, VIP amount and value become 0.
    // TimedOut then counts the offer as over.
    const Offer::OfferAmount* amount = FindBy(offer.Amount, &Offer::OfferAmount::Segment, remote.SegmentId);
    return {.Color1 = offer.Color1,
            .Color2 = offer.Color2,
            .BG = offer.BG,
            .OfferId = remote.OfferId,
            .ProductId = remote.ProductId,
            .SegmentId = remote.SegmentId,
            .StartTime = remote.StartTime,
            .Duration = remote.Duration,
            .VIPAmount = amount ? amount->VIPAmount : 0,
            .CoinsAmount = amount ? amount->Amount : 0,
            .Price = offer.Price,
            .Value = amount ? amount->Value : 0,
            .TitleStrings = remote.TitleStrings,
            .IsOneTime = remote.Duration < 0,
            .ImageId = remote.ImageId,
            .AspectRatio = remote.AspectRatio,
            .UseImage = remote.UseImage};
}

Color ColorOf(const std::string& hex) {
    return HexColor::HexToColor(hex).value_or(Color{0, 0, 0, 0});
}

}  // namespace

std::vector<MergedOffer> MergedOffer::Join(const std::vector<Offer>& offers,
                                           const std::vector<LoadedOffer>& remote,
                                           const std::string& appVersion, JDateTime now) {
    std::vector<MergedOffer> merged;
    for (const Offer& offer : offers) {
        for (const LoadedOffer& entry : remote) {
            // A product with two matching entries yields two merged offers, one for each.
            if (entry.ProductId == offer.ProductId && Shows(entry, appVersion, now))
                merged.push_back(Merge(offer, entry));
        }
    }
    return merged;
}

bool MergedOffer::TimedOut(JDateTime now) const {
    // One positive amount is enough: 0 coins with a VIP amount of 7 still counts as an offer until
    // its end date.
    return EndDate() < now || (CoinsAmount <= 0 && VIPAmount <= 0);
}

Color MergedOffer::BackgroundColor1() const {
    return ColorOf(Color1);
}
Color MergedOffer::BackgroundColor2() const {
    return ColorOf(Color2);
}
Color MergedOffer::SmallBackgroundColor() const {
    return ColorOf(BG);
}

}  // namespace Pelvar
