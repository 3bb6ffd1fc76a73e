/*
 * Checks the game's data records: how they are read from JSON and written back, and the rules they
 * work out for prices, versions, time limits, inventories and avatars. Tests of time limits pass
 * the current time in as an argument, counted from one fixed instant, so their results don't
 * depend on the clock. Many cases sit right on a limit or feed in malformed values, to pin down
 * which side of the limit counts and what the fallback is.
 */
#include <gmock/gmock.h>

#include <set>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "records/AvatarDescriptor.h"
#include "records/Bans.h"
#include "records/CollectiveProfile.h"
#include "records/GameData.h"
#include "records/MatchBonus.h"
#include "records/PlayerInventory.h"
#include "records/Prices.h"
#include "records/Version.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;

// In milliseconds. Only the distance from it matters to the tests.
constexpr JDateTime Noon{1'700'000'000'000};

// For texts that must parse: value() on a failed read ends the test with a failure.
template <class T>
T Read(std::string_view text) {
    return base::FromJson<T>(text).value();
}

TEST(Records, FriendSlotsCostThreefoldForEachLotAboveTheDefaultLimit) {
    FriendsSlotItem slots;
    slots.Price = 1000;
    slots.FriendsCount = 15;
    // Lots of 15 are counted from 20: a limit of 35 is one lot above, 1000 * 3 = 3000, and 50 is
    // two, 1000 * 9 = 9000. A limit of 19 still costs the base price, and 5 costs nothing.
    const std::pair<int, std::int64_t> cases[] = {{5, 0}, {19, 1000}, {20, 1000}, {35, 3000}, {50, 9000}};
    for (const auto& [limit, price] : cases) EXPECT_EQ(slots.PriceAt(limit), price) << limit;
    slots.FriendsCount = 1;
    // Tripling a million times would overflow 64 bits, so the price stops at 2^50.
    EXPECT_EQ(slots.PriceAt(1'000'000), std::int64_t{1} << 50);
    // A lot of zero friends can't be divided by; the plain price is the answer.
    slots.FriendsCount = 0;
    EXPECT_EQ(slots.PriceAt(50), 1000);
}

TEST(Records, DatesAreReadInBothFormsAndWrittenInOne) {
    for (const char* text : {R"({"EndDate":{"value":-1}})", R"({"EndDate":-1})"}) {
        EXPECT_EQ(base::ToJson(Read<InventoryItem>(text)), R"({"ItemId":"","EndDate":{"value":-1}})");
    }
    // Date arithmetic stops at the ends of the 64-bit range instead of overflowing.
    EXPECT_EQ(JDateTime{INT64_MAX}.AddDays(1).value, INT64_MAX);
    EXPECT_EQ((JDateTime{INT64_MIN} - Noon).Milliseconds, INT64_MIN);
}

TEST(Records, TheSeedDataLosesNothingOnItsWayThroughTheRecords) {
    const std::string seed = base::ReadFile(base::AssetPath("seed/game-data.json")).value();
    const std::string written = base::ToJson(Read<GameData>(seed));
    EXPECT_EQ(base::ToJson(Read<GameData>(written)), written);

    // flatten() maps the path of each leaf to its value, so a loss is reported by its exact place.
    // The check goes one way: the written form may hold more than the seed, such as defaults.
    const auto kept = nlohmann::json::parse(written).flatten();
    auto document = nlohmann::json::parse(seed);
    for (const char* serverOnly : {"StartingCoins", "StartingPowder", "ReferralVipDays", "ReferralsPerDay",
                                   "DailyGifts", "OneTimeGifts"})
        document.erase(serverOnly);
    const auto given = document.flatten();
    for (const auto& [path, value] : given.items()) {
        // Has to stop the test: kept is const, and operator[] with a missing key is undefined on a
        // const json.
        ASSERT_TRUE(kept.contains(path)) << path;
        if (value.is_number_float()) {
            // Compared as float, since a decimal that has passed through a single-precision field
            // no longer equals the double parsed from the seed.
            EXPECT_EQ(kept[path].get<float>(), value.get<float>()) << path;
        } else {
            EXPECT_EQ(kept[path], value) << path;
        }
    }
}

TEST(Records, VersionsCompareByComponent) {
    // Components compare as numbers, so 9 comes before 10 although "9" sorts after "1" as text. On
    // the next line the shorter of two otherwise equal versions is the lesser.
    EXPECT_LT(Version::Parse("1.9.0").value(), Version::Parse("1.10").value());
    EXPECT_LT(Version::Parse("1.2").value(), Version::Parse("1.2.0").value());
    for (const char* text : {"", "1", "1.", "1.x", "1.-2", "1.2.3.4.5", "1.99999999999"})
        EXPECT_FALSE(Version::Parse(text)) << text;
}

TEST(Records, AnEventRunsAndThenShowsItsRewardForTwoDays) {
    Events event{.StartDate = Noon, .EndDate = Noon.AddDays(7), .MinVersion = "1.0.0", .MaxVersion = "1.2"};
    struct Case {
        int Day;
        bool Active;
        bool Reward;
    };
    for (const auto [day, active, reward] :
         {Case{0, false, false}, {1, true, false}, {7, false, true}, {9, false, false}}) {
        EXPECT_EQ(event.IsActive("1.0.0", Noon.AddDays(day)), active) << day;
        EXPECT_EQ(event.IsRewardPageActive("1.0.0", false, Noon.AddDays(day)), reward) << day;
    }
    EXPECT_FALSE(event.IsRewardPageActive("1.0.0", true, Noon.AddDays(8)));
    EXPECT_FALSE(event.IsActive("1.3", Noon.AddDays(1)));
    // A bound that isn't a version switches the event off; it doesn't count as no bound.
    event.MaxVersion = "latest";
    EXPECT_FALSE(event.IsActive("1.0.0", Noon.AddDays(1)));
}

TEST(Records, PricesAreWorkedOutInSinglePrecision) {
    const auto data =
        Read<GameData>(R"({"ExpiredItemsDiscount":0.2,"VIPPurchases":[{"ProductId":"a"},{"ProductId":"v"}],
        "InAppPurchases":[{"ProductId":"a","Amount":1000,"Discount":0.8},{"Amount":10,"Discount":0.75},{"Discount":0.995}]})");
    // The discount is paid out as extra goods: 0.8 leaves 0.2, so 1000 becomes 1200. For the next
    // one 10 * 1.25 = 12.5 comes out as 13.
    EXPECT_EQ(data.InAppPurchases[0].DiscountedAmount(), 1200);
    EXPECT_EQ(data.InAppPurchases[1].DiscountedAmount(), 13);
    EXPECT_TRUE(data.InAppPurchases[1].HasDiscount());
    // A factor as close to 1 as 0.995 doesn't count as a discount.
    EXPECT_FALSE(data.InAppPurchases[2].HasDiscount());
    EXPECT_EQ(data.DiscountedRenewalPrice(6000), 4800);
    // "a" is in both lists and the in-app purchase wins; "v" is found only among the VIP
    // purchases.
    EXPECT_EQ(data.FindIAPWithId("a"), &data.InAppPurchases[0]);
    EXPECT_EQ(data.FindIAPWithId("v"), &data.VIPPurchases[1]);
    // A match's bonuses are rounded down.
    EXPECT_EQ(DoubleCoinsBonus(333), 249);
    // Half of 15 is 7.5, which drops to 7.
    EXPECT_EQ(MinimizeLossesBonus(15), 7);
}

TEST(Records, RealMoneyIsChargedAndShownACentBelowTheCataloguePrice) {
    const StorePrice euros{4.49, "EUR"};
    const struct {
        float Price;
        std::optional<StorePrice> Store;
        bool Localized;
        std::string Shown;
    } cases[] = {
        {5, euros, false, "$4.99"},
        {5, euros, true, "EUR 4.49"},
        // Not yet known to the store: what it charges, written as it writes prices.
        {1, std::nullopt, true, "USD 0.99"},
        {1, std::nullopt, false, "$0.99"},
        {50, StorePrice{49.99, "USD"}, true, "USD 49.99"},
        {5, StorePrice{4.5, "EUR"}, true, "EUR 4.50"},
    };
    for (const auto& each : cases) EXPECT_EQ(PriceText(each.Price, each.Store, each.Localized), each.Shown);
    EXPECT_DOUBLE_EQ(ChargedDollars(15), 14.99);
    EXPECT_DOUBLE_EQ(ChargedDollars(1), 0.99);
}

TEST(Records, ReservedNamesMatchAsGivenOrInLowerCase) {
    const GameData data{.ReservedPlayerNames = {"admin"}};
    EXPECT_TRUE(data.IsNameReserved("Admin"));
    EXPECT_TRUE(data.IsNameReserved(""));
    EXPECT_FALSE(data.IsNameReserved("admin2"));
    // Look-alikes of "admin": full-width letters, a Cyrillic letter in place of the i, and
    // invisible characters at the end and in the middle.
    for (const char* alike : {"ａｄｍｉｎ", "adm\u0456n", "Admin\u200f", "ad\u200bmin"})
        EXPECT_TRUE(data.IsNameReserved(alike)) << alike;
}

TEST(Records, RentalsExtendFromTheirOldEndAndPermanentItemsStaySo) {
    PlayerInventory inventory;
    inventory.AddItem("Frame_A", -1, Noon);
    inventory.AddItem("Frame_B", 30, Noon);
    // By day 90 the rental of Frame_B has run out, yet the 7 days are added to its old end: 30 + 7
    // = 37 days, or 3,196,800,000 ms. Frame_A stays permanent, and the last two ids add no frame.
    for (const char* id : {"Frame_A", "Frame_B", "Board_0", "frame_C"})
        inventory.AddItem(id, 7, Noon.AddDays(90));
    // An earlier end for an item already held must not shorten it: after CleanDuplicates() the end
    // on day 37 is the one that remains.
    inventory.AddItem({"Frame_B", Noon});
    inventory.CleanDuplicates();

    ASSERT_EQ(inventory.Frames.size(), 2u);
    EXPECT_TRUE(inventory.GetItem("Frame_A")->IsPermenant());
    EXPECT_EQ(inventory.GetItem("Frame_B")->EndDate.value, Noon.value + 3'196'800'000);
    EXPECT_FALSE(inventory.ContainsItem("Board_0"));
}

TEST(Records, TheInventoryIsCheckedAgainstTheCatalogue) {
    const auto catalogue = Read<ItemData>(R"({"Gifts":[{"Id":"Gift_A","IsDefault":true}],
        "Pucks":[{"Id":"Puck_A","IsDefault":true},{"Id":"Puck_B","IsDefault":true,"Active":false}],
        "Frames":[{"Id":"Frame_A"}], "Strikers":[{"Id":"Striker_A"}]})");
    PlayerInventory inventory{
        .Pucks = {{"Puck_A"}},
        .ExpiredItems = {"Puck_B", "Gift_A", "Frame_A", "Puck_Gone", "Puck_A", "Striker_A"}};
    inventory.CleanExpiredItems(catalogue);
    // Puck_B is marked inactive and Puck_Gone isn't in the catalogue, so both go, and so does
    // Frame_A although it is listed. Puck_A stays even though it is owned.
    EXPECT_THAT(inventory.ExpiredItems, ElementsAre("Gift_A", "Puck_A", "Striker_A"));
    // An inactive default still counts as missing.
    EXPECT_THAT(inventory.MissingDefaults(catalogue), ElementsAre("Puck_B"));
}

TEST(Records, TimeLimitsEndOnTheDot) {
    const ProfileStats stats{.AdsWatched = 2, .LastAdTime = Noon, .VIPUntil = Noon};
    EXPECT_TRUE(stats.IsVIP(Noon.AddMilliseconds(-1)));
    EXPECT_FALSE(stats.IsVIP(Noon));
    EXPECT_FALSE(stats.CanWatchAd(Noon.AddHours(3).AddMilliseconds(-1)));
    EXPECT_TRUE(stats.CanWatchAd(Noon.AddHours(3)));

    const BanInfo ban{.DateCreated = Noon, .Duration = 3};
    // Three days are 72 hours; after 20 of them 52 are left, which is 2 days and 4 hours.
    EXPECT_EQ(ban.GetTimeLeft("{0}d {1}h", Noon.AddHours(20)), "2d 4h");
    EXPECT_FALSE(ban.IsActive(Noon.AddDays(3)));
}

TEST(Records, AProfileListsEachDeviceOnceAndNeverWritesItsBlockList) {
    CollectiveProfile profile;
    profile.ProfileData.BlockList["pest"] = "Pest";
    for (const char* id : {"a", "b", "a"}) {
        profile.PlayerInfo.UpdateData(
            {.DeviceId = id, .LastLogin = profile.PlayerInfo.LastLogin.AddMilliseconds(1)}, "1.0.0", "");
    }
    const auto copy = Read<CollectiveProfile>(base::ToJson(profile));
    ASSERT_EQ(copy.PlayerInfo.PlayerDevices.Devices.size(), 2u);
    EXPECT_EQ(copy.PlayerInfo.PlayerDevices.Devices[0].LastLogin.value, 3);
    EXPECT_FALSE(copy.IsBlocked("pest"));
}

// The fields between the # signs are the kind of picture (0 photo, 1 built-in), its number, a
// version, and two for the frame. A new picture raises the version, 004 to 005; one that can't be
// read starts again at 000. Passing false also resets the frame fields.
TEST(AvatarDescriptor, APickCountsTheVersionUpAndAFrameKeepsThePicture) {
    using enum AvatarDescriptor::Picture;
    EXPECT_EQ(AvatarDescriptor("1#7#000#0#0").WithPicture(Photo, 3), "0#7#001#0#0");
    EXPECT_EQ(AvatarDescriptor("0#007#004#3#0").WithPicture(BuiltIn, 12), "1#012#005#3#0");
    EXPECT_EQ(AvatarDescriptor("0#007#004#3#1").WithPicture(BuiltIn, 12, false), "1#012#005#0#0");
    EXPECT_EQ(AvatarDescriptor("1#7#---").WithPicture(Photo, 3), "0#003#000#0#0");
    EXPECT_EQ(AvatarDescriptor("0#7#004").WithFrame(9, 12), "0#7#004#2#0");
    EXPECT_EQ(AvatarDescriptor("---").WithFrame(3, 12), "1#0#000#0#1");
}

TEST(AvatarDescriptor, ABotHasABuiltInFaceOfItsOwnAndNeverThePlayers) {
    constexpr int Count = 14;
    // Its own, when it has one that the player has not.
    EXPECT_EQ(AvatarDescriptor::ForBot("1#3#000#2#0", "1#5#000#0#0", Count, 7), "1#3#000#2#0");
    EXPECT_EQ(AvatarDescriptor::ForBot("1#3#000#0#0", "", Count, 7), "1#3#000#0#0");

    // Otherwise another built-in one, the same for the same seed, keeping the frame.
    EXPECT_EQ(AvatarDescriptor::ForBot("1#5#000#2#1", "1#5#000#0#0", Count, 4), "1#4#000#2#1");
    // The seed picks the face but steps over the player's: 4 gives 4, while 5 is taken and gives
    // 6.
    EXPECT_EQ(AvatarDescriptor::ForBot("1#5#000#2#1", "1#5#000#0#0", Count, 5), "1#6#000#2#1");
    std::set<int> faces;
    // The bot's own text is the player's face, a photo, empty, malformed, out of range or cut
    // short. None of these may be kept, so the seed decides.
    for (const char* bot : {"1#5#000#0#0", "0#5#003#0#0", "", "bot", "1#99#000#0#0", "1#-1#000#0#0", "1#5"}) {
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            const AvatarDescriptor face(AvatarDescriptor::ForBot(bot, "0#5#002#1#0", Count, seed));
            EXPECT_EQ(face.Kind(), AvatarDescriptor::Picture::BuiltIn) << bot;
            faces.insert(face.AvatarNumber().value_or(-1));
        }
    }
    // The 14 faces less the player's number 5 leave 13, and 40 seeds must reach all of them. The 5
    // is barred even though the player shows a photo here.
    EXPECT_EQ(faces.size(), Count - 1u);
    EXPECT_FALSE(faces.contains(5));
    EXPECT_FALSE(faces.contains(-1));
}

TEST(AvatarDescriptor, AnotherPlayersValuesAreChecked) {
    EXPECT_EQ(AvatarDescriptor("1#7#000#4#1").VipFrame(false, 12), 11);
    EXPECT_EQ(AvatarDescriptor("1#7#000#4#1").VipFrame(true, 12), std::nullopt);
    EXPECT_EQ(AvatarDescriptor("1#7#000#4").VipFrame(false, 12), std::nullopt);
    // With 12 frames a 4 already gives 11, the last one, so 5 is one too far. Negative,
    // non-numeric and huge values fall back in the same way.
    for (const char* text : {"1#7#0#5#0", "1#7#0#-1#0", "1#7#0#x#0", "1#7#0#2147483647#0"}) {
        EXPECT_EQ(AvatarDescriptor(text).VipFrame(false, 12), AvatarDescriptor::BasicFrame) << text;
    }
    EXPECT_EQ(AvatarDescriptor("0#7#../x#0#0").Version(), "");

    std::vector<int> frames;
    // Positions count from 0, and -1 gets frame 0. First place has a frame to itself, then 1 to 2,
    // 3 to 8 and 9 to 17 share one each, and 18 begins the next.
    for (const int position : {-1, 0, 1, 2, 3, 8, 9, 17, 18})
        frames.push_back(AvatarDescriptor::LeaderboardFrame(position));
    EXPECT_THAT(frames, ElementsAre(0, 1, 2, 2, 3, 3, 4, 4, 5));
}

}  // namespace
}  // namespace Pelvar
