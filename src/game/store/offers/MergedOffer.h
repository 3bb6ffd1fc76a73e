#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"
#include "game/services/config/RemoteRecords.h"
#include "records/GameData.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// One special offer: what the game data sells under a product, joined with the remote entry that runs it.
struct MergedOffer {
    std::string Color1;
    std::string Color2;
    std::string BG;
    std::string OfferId;
    std::string ProductId;
    std::string SegmentId;
    JDateTime StartTime;
    /// In days; negative for a one-time offer.
    int Duration = 0;
    int VIPAmount = 0;
    int CoinsAmount = 0;
    int Price = 0;
    /// How many times its price the offer is worth.
    int Value = 0;
    std::vector<std::string> TitleStrings;
    bool IsOneTime = false;
    std::string ImageId;
    float AspectRatio = 1;
    bool UseImage = false;
    /// The big picture, once downloaded.
    Sprite OfferSprite;
    /// English and Arabic, once both downloads have ended and one of them found its file.
    std::vector<Sprite> OfferSmallSprites;

    /// Each game-data offer with each remote entry of its product, in that order, for the entries that this
    /// version shows and that have not ended.
    static std::vector<MergedOffer> Join(const std::vector<Offer>& offers,
                                         const std::vector<RemoteLoadedOffers::LoadedOffer>& remote,
                                         const std::string& appVersion, JDateTime now = JDateTime::Now());

    /// An offer shown as pictures can be shown once it has them.
    bool IsReady() const { return OfferSprite && !OfferSmallSprites.empty(); }
    /// Whether it can be shown now: as pictures, or by the built-in layout.
    bool CanShow() const { return !UseImage || IsReady(); }
    JDateTime EndDate() const { return StartTime.AddDays(Duration); }
    /// Also true for an offer that gives nothing to its segment.
    bool TimedOut(JDateTime now = JDateTime::Now()) const;
    /// What the purchase tells the server: the segment and the offer, which has no "_" of its own.
    std::string OtherIds() const { return SegmentId + "_" + OfferId; }

    Color BackgroundColor1() const;
    Color BackgroundColor2() const;
    Color SmallBackgroundColor() const;
};

}  // namespace Pelvar
