/*
 * Checks how offers are joined from two sources and how one of them is chosen for the store and
 * the popup. Starter supplies the product with its price, colours and amounts per segment, Running
 * supplies the remote side with its dates and versions, and MergedOffer::Join pairs them by
 * ProductId. OfferChoice then works on the joined list. No game or server runs: the time, the
 * readiness check and the random pick are all passed in.
 */
#include <gmock/gmock.h>

#include "base/Json.h"
#include "game/store/offers/OfferChoice.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using LoadedOffer = RemoteLoadedOffers::LoadedOffer;

// A fixed instant, so that no result depends on the clock of the machine.
constexpr JDateTime Noon{1'700'000'000'000};

// Holds two deliberate oddities: a Color2 that cannot be parsed, and a second "default" amount
// that must lose to the first.
Offer Starter() {
    return base::FromJson<Offer>(R"({"Color1": "#8657d6", "Color2": "not a colour", "BG": "#241a4a",
        "ProductId": "pelvar_offer_starter", "Price": 2,
        "Amount": [{"Segment": "default", "VIPAmount": 3, "Amount": 50000, "Value": 3},
                   {"Segment": "default", "VIPAmount": 9, "Amount": 9, "Value": 9},
                   {"Segment": "vip", "VIPAmount": 0, "Amount": 80000, "Value": 4}]})")
        .value();
}

// By default the offer began a day before Noon and runs for 7 days, so it ends at Noon plus 6. A
// duration of -1 makes it a one-time offer.
LoadedOffer Running(std::string id, std::string segment = "default", int duration = 7) {
    return {.OfferId = std::move(id),
            .ProductId = "pelvar_offer_starter",
            .SegmentId = std::move(segment),
            .StartTime = Noon.AddDays(-1),
            .Duration = duration,
            .MinVersion = "1.2.0",
            .MaxVersion = "1.4.0"};
}

std::vector<std::string> IdsOf(const std::vector<MergedOffer>& offers) {
    std::vector<std::string> ids;
    for (const MergedOffer& offer : offers) ids.push_back(offer.OfferId);
    return ids;
}

TEST(Offers, TheJoinPairsByProductAndKeepsWhatThisVersionShowsWhileItRuns) {
    LoadedOffer otherProduct = Running("other");
    otherProduct.ProductId = "pelvar_offer_none";
    // Started two days ago for one day, so it ended a day before Noon.
    LoadedOffer ended = Running("ended", "default", 1);
    ended.StartTime = Noon.AddDays(-2);
    LoadedOffer future = Running("future", "default", -1);
    future.StartTime = Noon.AddDays(2);
    // One-time like "future", but its start is only 12 hours after Noon instead of two days, and
    // the join drops it.
    LoadedOffer pastOneTime = Running("past", "default", -1);
    pastOneTime.StartTime = Noon.AddHours(12);
    LoadedOffer noVersion = Running("unversioned");
    noVersion.MaxVersion = "";
    const std::vector remote{Running("spring"), otherProduct,         ended, future, pastOneTime,
                             noVersion,         Running("vip", "vip")};

    // Both ends of the version range count as inside: 1.2.0 and 1.4.0 give the same list, while
    // 1.4.1 gives nothing. The order of the remote list is kept.
    EXPECT_THAT(IdsOf(MergedOffer::Join({Starter()}, remote, "1.2.0", Noon)),
                ElementsAre("spring", "future", "vip"));
    EXPECT_THAT(IdsOf(MergedOffer::Join({Starter()}, remote, "1.4.0", Noon)),
                ElementsAre("spring", "future", "vip"));
    EXPECT_THAT(IdsOf(MergedOffer::Join({Starter()}, remote, "1.4.1", Noon)), ElementsAre());
    EXPECT_THAT(IdsOf(MergedOffer::Join({}, remote, "1.3", Noon)), ElementsAre());

    const std::vector merged = MergedOffer::Join({Starter()}, remote, "1.3.0", Noon);
    // The first amount of the segment counts.
    EXPECT_EQ(merged[0].CoinsAmount, 50000);
    EXPECT_EQ(merged[0].VIPAmount, 3);
    EXPECT_EQ(merged[0].Value, 3);
    EXPECT_EQ(merged[0].EndDate(), Noon.AddDays(6));
    EXPECT_EQ(merged[0].OtherIds(), "default_spring");
    EXPECT_TRUE(merged[1].IsOneTime);
    EXPECT_EQ(merged[2].CoinsAmount, 80000);
    // The unreadable Color2 becomes a fully transparent colour instead of failing the join.
    EXPECT_EQ(merged[0].BackgroundColor2().a, 0);
    EXPECT_EQ(merged[0].SmallBackgroundColor().a, 1);
}

TEST(Offers, AnOfferThatGivesNothingHasEnded) {
    // Starter has no amount for the segment "nobody". The join still keeps the offer, with 0
    // coins, and TimedOut then reports it as over although its 7 days are still running.
    const std::vector merged = MergedOffer::Join({Starter()}, {Running("lost", "nobody")}, "1.3.0", Noon);
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(merged[0].CoinsAmount, 0);
    EXPECT_TRUE(merged[0].TimedOut(Noon));
}

struct Choice : testing::Test {
    static MergedOffer Made(std::string id, int duration, int value) {
        LoadedOffer remote = Running(std::move(id), "default", duration);
        // A one-time offer needs a start well after Noon to survive the join; if the join dropped
        // it, at(0) would throw.
        if (duration < 0) remote.StartTime = Noon.AddDays(3);
        MergedOffer offer = MergedOffer::Join({Starter()}, {remote}, "1.3.0", Noon).at(0);
        // Replaces the 3 that Starter's default amount would give to each of them.
        offer.Value = value;
        return offer;
    }

    // "once" has the highest value but is a one-time offer; "high" and "tie" share the best value
    // among the repeatable ones, so their order decides.
    std::vector<MergedOffer> Offers{Made("low", 7, 2), Made("once", -1, 9), Made("high", 7, 5),
                                    Made("tie", 7, 5), Made("later", -1, 1)};
    static bool Ready(const MergedOffer&) { return true; }
};

TEST_F(Choice, TheStoreFeaturesTheEarliestRepeatableOfferOfTheHighestValue) {
    EXPECT_EQ(OfferChoice(Offers, {}, Ready, Noon).Featured()->OfferId, "high");
    EXPECT_EQ(OfferChoice(Offers, {"high"}, Ready, Noon).Featured()->OfferId, "tie");
    // Leaving out the three repeatable offers gives nothing: the store does not fall back to a
    // one-time offer.
    EXPECT_EQ(OfferChoice(Offers, {"low", "high", "tie"}, Ready, Noon).Featured(), nullptr);
    EXPECT_EQ(OfferChoice(Offers, {}, Ready, Noon.AddDays(30)).Featured(), nullptr);
}

TEST_F(Choice, ThePopupTakesOneTimeOffersFirstAndEachOnce) {
    std::vector<int> counts;
    // Takes the last candidate and records how many there were, which shows when a pick was made
    // at all.
    const auto pick = [&](int count) {
        counts.push_back(count);
        return count - 1;
    };
    const OfferChoice choice(Offers, {"once"}, Ready, Noon);
    EXPECT_EQ(choice.ToShow({}, pick)->OfferId, "later");
    EXPECT_EQ(choice.ToShow({"later"}, pick)->OfferId, "tie");
    // Only the second call had to pick, from "low", "high" and "tie"; the one-time offer was taken
    // without asking.
    EXPECT_THAT(counts, ElementsAre(3));

    const auto notImaged = [](const MergedOffer& offer) { return offer.OfferId != "low"; };
    // "low" is the one offer that neither list names, and it is not ready, so there is nothing to
    // show.
    EXPECT_EQ(OfferChoice(Offers, {"high", "tie", "once"}, notImaged, Noon).ToShow({"later"}, pick), nullptr);
}

}  // namespace
}  // namespace Pelvar
