#include <gmock/gmock.h>

#include <deque>
#include <future>
#include <thread>

#include "base/Files.h"
#include "protocol/Refusals.h"
#include "protocol/rooms/GameType.h"
#include "server/RoomSeat.h"
#include "server/ServerTest.h"
#include "server/functions/Sittings.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"

namespace {

using protocol::FormFields;
using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

class Economy : public ServerTest {
protected:
    static std::vector<int> AtOnce(int times, const std::function<int(int)>& call) {
        std::vector<std::future<int>> running;
        for (int i = 0; i < times; ++i) running.push_back(std::async(std::launch::async, call, i));
        std::vector<int> statuses;
        for (auto& status : running) statuses.push_back(status.get());
        return statuses;
    }

    int Claim(const std::string& rewardId) {
        return Call(Me, "ClaimReward", {{"rewardId", rewardId}, {"tierId", "Tier_0"}}).Status;
    }
    int ClaimDailyGift() { return Call(Me, "ClaimRewardItems", {{"rewardId", "DailyGift"}}).Status; }
    int Buy(const std::string& type, const std::string& id) {
        return Call(Me, "BuyItem", {{"itemType", type}, {"itemId", id}}).Status;
    }
    static FormFields Payment(const std::string& product, const std::string& receipt) {
        return {{"productId", product},
                {"purchaseInfo", base::JsonValue().Set("TransactionId", receipt).Dump()}};
    }
    Pelvar::PlayerInventory Inventory() {
        return base::FromJson<Pelvar::PlayerInventory>(Call(Me, "GetUserInventory").Body).value();
    }
    std::int64_t Gain() { return StatsOf(Me).Coins - StartingCoins; }

    TestPlayer Me = NewPlayer();
};

TEST_F(Economy, ARepeatedOrConcurrentCallTakesEffectOnceAlsoAfterARestart) {
    Store.Transact([&] {
        server::Operator::AddCoupon(Store, "HELLO", {Store.Now(), Store.Now().AddDays(1), {{"Coins", 70}}});
    });
    const struct {
        std::string Function;
        FormFields Fields;
        int Change;
        int RepeatStatus;
        std::string Key;
    } cases[] = {
        {"EnterGame", {{"tierId", "Tier_0"}}, -500, 200, "one-stake"},
        {"WinGame",
         {{"tierId", "Tier_0"}, {"totalPucks", "9"}, {"maxPucksPerTurn", "2"}, {"matchDuration", "95.5"}},
         1000,
         200},
        {"ClaimReward", {{"rewardId", "Double_Coins"}, {"tierId", "Tier_0"}}, 750, 218},
        {"ClaimRewardItems", {{"rewardId", "DailyGift"}}, 500, 218},
        {"ClaimReward", {{"rewardId", "Daily_Gift_Double"}}, 500, 218},
        {"ClaimCoupon", {{"couponId", "hello"}}, 70, 212},
        {"IAPurchase", Payment("pelvar_coins_3", PayInSandbox(Me, "pelvar_coins_3")), 69'000, 200},
    };
    RoomSeat(Url, Me).Create(2, 0);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Function);
        if (each.Function == "WinGame") PassMatch();
        const std::int64_t before = Gain();
        const auto call = [&](int) { return Call(Me, each.Function, each.Fields, each.Key).Status; };
        std::vector<int> statuses = AtOnce(8, call);
        Restart();
        statuses.push_back(call(0));

        std::ranges::sort(statuses);
        EXPECT_EQ(statuses.front(), 200);
        EXPECT_THAT(std::span(statuses).subspan(1), Each(each.RepeatStatus));
        EXPECT_EQ(Gain() - before, each.Change);
    }
    EXPECT_EQ(StatsOf(Me).Games, 1);
    EXPECT_EQ(StatsOf(Me).Wins, 1);
}

TEST_F(Economy, NoBalanceGoesBelowZero) {
    // As many as the server takes of one player's at once.
    const int most = server::Limits{}.CallsPerAccount;
    const auto statuses = AtOnce(most, [&](int i) { return Enter(Me, "Tier_1", std::to_string(i)); });
    EXPECT_EQ(std::ranges::count(statuses, 200), 3);
    EXPECT_EQ(std::ranges::count(statuses, 215), most - 3);
    EXPECT_EQ(StatsOf(Me).Coins, 0);
    EXPECT_EQ(Buy("Strikers", "Striker_Classic_1"), 218);
    EXPECT_FALSE(Inventory().ContainsItem("Striker_Classic_1"));

    for (const char* key : {"a", "a"}) Call(Me, "UsePowder", {{"uses", "3"}}, key);
    EXPECT_EQ(StatsOf(Me).PowderUses, 1);
    EXPECT_EQ(Call(Me, "UsePowder", {{"uses", "-3"}}).Status, 400);
    Call(Me, "UsePowder", {{"uses", "3"}}, "b");
    EXPECT_EQ(StatsOf(Me).PowderUses, 0);
}

TEST_F(Economy, AWinNeedsAnOpenEntryOfItsTier) {
    EXPECT_EQ(Win(Me), 216);
    PlayMatch(Me);
    EXPECT_EQ(Win(Me, "Tier_7"), 216);
    EXPECT_EQ(Claim("Double_Coins"), 216);
    EXPECT_TRUE(StatsOf(Me).IsInGame) << "a refused claim must not close the entry";

    EXPECT_EQ(Claim("Minimize_Losses"), 200);
    EXPECT_EQ(Claim("Minimize_Losses"), 218);
    EXPECT_EQ(Win(Me), 216);

    PlayMatch(Me, "VIPTier_0");
    Call(Me, "LoseGame", {{"nemesisId", "bot003"}});
    EXPECT_EQ(Win(Me, "VIPTier_0"), 216);
    EXPECT_EQ(Gain(), -500 + 250 - 500);
    EXPECT_EQ(server::Player(Store, Me.Id).Profile().Nemesis, "bot003");
}

TEST_F(Economy, AWinIsPaidOnlyForAMatchPlayedAtATableOfItsOwn) {
    EXPECT_EQ(Enter(Me), 200);
    PassMatch();
    EXPECT_EQ(Win(Me), 216) << "no table";

    RoomSeat seat(Url, Me);
    seat.Create(2, 0);
    EXPECT_EQ(Enter(Me), 200);
    EXPECT_EQ(Win(Me), 216) << "too soon";
    PassMatch();
    EXPECT_EQ(Win(Me), 200);
    EXPECT_EQ(Win(Me), 200) << "a retry";
    // Also after an entry that had no table.
    for (const int again : {1, 2}) {
        EXPECT_EQ(Enter(Me), 200);
        PassMatch();
        EXPECT_EQ(Win(Me), 216) << "the same table, " << again;
    }

    // A bot match is played after its table has been left, but not long after.
    seat.Leave();
    seat.Create(2, 0);
    seat.Leave();
    EXPECT_EQ(Enter(Me), 200);
    PassMatch();
    EXPECT_EQ(Win(Me), 200);
    seat.Create(2, 0);
    seat.Leave();
    // The store hears of the rooms in order, so this has it note the time of leaving first.
    Send("GET", "/health");
    Time += std::chrono::milliseconds(server::Sittings::LongestFromRoomToStake).count() + 1;
    EXPECT_EQ(Enter(Me), 200);
    PassMatch();
    EXPECT_EQ(Win(Me), 216) << "left long ago";
    EXPECT_EQ(Gain(), 6 * -500 + 2 * 1000);
    EXPECT_EQ(StatsOf(Me).Wins, 2);
}

TEST_F(Economy, ATablePaysNoMoreWinnersThanItsGameHas) {
    // A VIP room sets no limit of members, and numbers the four-seat games the other way round.
    const std::string publicLobby, vip(protocol::VipLobby);
    const struct {
        std::string Lobby;
        int Seats, GameType, Players, Paid;
    } tables[] = {
        {publicLobby, 2, 0, 2, 2},  // a tie
        {publicLobby, 4, 1, 3, 1},  // each for himself
        {publicLobby, 4, 2, 4, 2},  // a team
        {vip, 0, 0, 2, 2},          // a tie
        {vip, 0, 1, 4, 2},          // a team
        {vip, 0, 2, 3, 1},          // each for himself
        {vip, 0, 7, 2, 1},          // no game at all
    };
    // Behind a proxy on loopback, so that each table's players come from an address of their own: new
    // accounts from one are rationed.
    Settings.TrustedProxy = "127.0.0.1";
    Restart();
    int address = 0;
    for (const auto& table : tables) {
        SCOPED_TRACE(table.Lobby + " " + std::to_string(table.GameType));
        std::deque<TestPlayer> players;
        std::deque<RoomSeat> seats;
        std::string name;
        const std::string client = "192.0.2." + std::to_string(++address);
        for (int player = 0; player < table.Players; ++player) {
            seats.emplace_back(Url, players.emplace_back(NewPlayer("Tester", StartingCoins, client)));
            if (!table.Lobby.empty()) seats.back().EnterLobby(table.Lobby);
            if (player == 0) name = seats.back().Create(table.Seats, table.GameType);
            if (player > 0) EXPECT_TRUE(seats.back().Join(name));
        }
        for (const TestPlayer& player : players) Enter(player);
        PassMatch();
        int paid = 0;
        for (const TestPlayer& player : players) paid += Win(player) == 200;
        EXPECT_EQ(paid, table.Paid);
    }
}

TEST_F(Economy, AStakeThatChangedWhileAPlayerWaitedCostsWhatHisCardShowedHim) {
    const auto enter = [&](const TestPlayer& player, const std::optional<int>& shownPrice) {
        RoomSeat(Url, player).Create(2, 0);
        FormFields fields{{"tierId", "Tier_0"}};
        if (shownPrice) fields.emplace_back("price", std::to_string(*shownPrice));
        const std::int64_t before = StatsOf(player).Coins;
        EXPECT_EQ(Call(player, "EnterGame", fields).Status, 200);
        return StatsOf(player).Coins - before;
    };
    EXPECT_EQ(enter(NewPlayer(), 500), -500);
    Store.Transact([&] {
        Store.Tree.Write("GameData/Tiers/0/Price", 700);
        Store.Tree.Write("GameData/Tiers/0/Reward", 1400);
    });
    // The server reads the operator's change within a second or so. One rich player asks until it
    // has: new accounts from one address are rationed, and a busy machine may need many tries.
    const TestPlayer probe = NewPlayer("Probe", 10'000'000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (enter(probe, std::nullopt) != -700) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the new price never took effect";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    EXPECT_EQ(enter(Me, 500), -500) << "the price on his card until lately";
    PassMatch();
    EXPECT_EQ(Win(Me), 200);
    EXPECT_EQ(Gain(), -500 + 1000) << "and the prize that went with it";
    for (const int price : {700, 123, 0}) EXPECT_EQ(enter(NewPlayer(), price), -700) << price;

    Time += server::FormerStakes::KeepFor + 1;
    EXPECT_EQ(enter(NewPlayer(), 500), -700) << "long after the change";
}

TEST_F(Economy, AnEntryLeftOpenEndsTheStreak) {
    for (const bool wins : {true, true, false, true}) {
        PlayMatch(Me);
        if (wins) Win(Me);
    }
    const auto stats = StatsOf(Me);
    EXPECT_THAT((std::array{stats.Games, stats.Wins, stats.WinningStreak(), stats.MaxWinningStreak,
                            stats.TotalPucks}),
                ElementsAre(4, 3, 1, 2, 27));
}

TEST_F(Economy, AdsSharesAndDailyGiftsKeepTheirLimits) {
    const auto claimAll = [&](const std::string& rewardId) {
        int granted = 0;
        while (granted < 10 && Claim(rewardId) == 200) ++granted;
        return granted;
    };
    EXPECT_EQ(claimAll("Share_Game"), 3);
    EXPECT_EQ(claimAll("VIP_Referral"), 0);
    EXPECT_EQ(claimAll("Invented"), 0);
    EXPECT_EQ(claimAll("Watch_Ad"), 2);
    PassHours(3, Me);
    EXPECT_EQ(claimAll("Watch_Ad"), 2);

    const struct {
        int Hours, Status, Progress;
    } days[] = {{0, 200, 1}, {23, 218, 1}, {1, 200, 2}, {47, 200, 3}, {49, 200, 1}};
    for (const auto& day : days) {
        PassHours(day.Hours, Me);
        EXPECT_EQ(ClaimDailyGift(), day.Status) << day.Hours;
        EXPECT_EQ(StatsOf(Me).GiftProgress, day.Progress) << day.Hours;
    }
}

TEST_F(Economy, BuyingChecksTheKindTheItemAndVip) {
    const struct {
        const char *Type, *Id;
        int Status;
    } cases[] = {
        {"Boards", "Board_1", 215},
        {"ChangeCountry_../", "ChangeCountry_Default_0", 215},
        {"Strikers", "Puck_Classic_1", 216},
        {"Strikers", "Striker_Golden", 216},
        {"Strikers", "Striker_Default_0", 216},
        {"Frames", "Frame_VIP_8", 217},
        {"PowderBottles", "PowderBottle_Small_0", 200},
        {"ChangeCountry_eg", "ChangeCountry_Default_0", 200},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Buy(each.Type, each.Id), each.Status) << each.Type << ' ' << each.Id;
    EXPECT_EQ(Gain(), -250 - 2500);
    EXPECT_EQ(StatsOf(Me).PowderUses, 14);
    EXPECT_EQ(server::Player(Store, Me.Id).Profile().CountryCode, "eg");
}

TEST_F(Economy, FriendSlotsCostThreefoldForEachLotAboveTheDefault) {
    ASSERT_EQ(Call(Me, "IAPurchase", Payment("pelvar_coins_2", PayInSandbox(Me, "pelvar_coins_2"))).Status,
              200);
    const std::int64_t bought = Gain();
    ASSERT_EQ(StatsOf(Me).FriendsLimit, 35);
    EXPECT_EQ(Buy("FriendsSlots", "FriendsSlot_Default_0"), 200);
    EXPECT_EQ(Gain(), bought - 15'000);
    EXPECT_EQ(StatsOf(Me).FriendsLimit, 50);
    // 45,000 now, more than is left.
    EXPECT_EQ(Buy("FriendsSlots", "FriendsSlot_Default_0"), 218);
    EXPECT_EQ(Gain(), bought - 15'000);
}

TEST_F(Economy, RentalsEndAndAreRenewedOnceAtADiscount) {
    Buy("Strikers", "Striker_Classic_1");
    Buy("Gifts", "Gift_Classic_2");
    PassHours(7 * 24, Me);
    EXPECT_THAT(Inventory().ExpiredItems, ElementsAre("Striker_Classic_1", "Gift_Classic_2"));
    // Told once, or the game would offer the renewal after every match; still renewable.
    EXPECT_THAT(Inventory().ExpiredItems, SizeIs(0));

    const FormFields both{{"itemIds", R"(["Striker_Classic_1","Gift_Classic_2"])"}};
    EXPECT_EQ(Call(Me, "RenewItems", both).Status, 200);
    EXPECT_EQ(Call(Me, "RenewItems", both).Status, 216);
    EXPECT_EQ(Gain(), -1500 - 1125);
    EXPECT_EQ(Inventory().GetItem("Gift_Classic_2")->EndDate, Store.Now().AddDays(7));
    EXPECT_THAT(Inventory().ExpiredItems, SizeIs(0));

    PassHours(7 * 24, Me);
    EXPECT_THAT(Inventory().ExpiredItems, ElementsAre("Striker_Classic_1", "Gift_Classic_2"));
}

TEST_F(Economy, APaymentNeedsTheSandboxAndAReceiptOfItsOwn) {
    FormFields offer = Payment("pelvar_offer_starter", PayInSandbox(Me, "pelvar_offer_starter"));
    offer.emplace_back("segmentId", "default_spring_sale");
    EXPECT_EQ(Call(Me, "OfferPurchase", offer).Status, 200);
    EXPECT_THAT(StatsOf(Me).BoughtOffers, ElementsAre("spring_sale"));
    EXPECT_EQ(StatsOf(Me).VIPUntil, Store.Now().AddDays(3));

    EXPECT_EQ(Call(NewPlayer(), "OfferPurchase", offer).Status, 218);
    EXPECT_EQ(Call(Me, "IAPurchase", Payment("invented", "receipt-2")).Status, 217);
    const std::string unused = PayInSandbox(Me, "pelvar_coins_1");
    Settings.Sandbox = false;
    Restart();
    EXPECT_EQ(Call(Me, "IAPurchase", Payment("pelvar_coins_1", unused)).Status, 217);
    EXPECT_EQ(Gain(), 50'000);
}

TEST_F(Economy, AReferrerIsPaidOnlyForAPlayerWhoHasPlayedAndOnlySoOftenADay) {
    const TestPlayer referrer = NewPlayer();
    const auto refer = [&](const TestPlayer& player, const std::string& id) {
        return Call(player, "SetReferral_VIP", {{"referreeUserId", id}}).Status;
    };
    const auto paid = [&] { return StatsOf(referrer).Coins - StartingCoins; };
    EXPECT_THAT(
        (std::array{refer(Me, Me.Id), refer(Me, "nobody"), refer(Me, referrer.Id), refer(Me, referrer.Id)}),
        ElementsAre(216, 216, 200, 218));
    EXPECT_EQ(StatsOf(Me).VIPUntil, Store.Now().AddDays(3));
    EXPECT_EQ(paid(), 0);

    PlayMatch(Me);
    Win(Me);
    EXPECT_EQ(paid(), 0) << "the account is not finished";
    Store.Transact(
        [&] { Store.Tree.Write(server::PlayerPaths(Me.Id).Stats / "FinishedCreatingAccount", true); });
    PlayMatch(Me);
    EXPECT_EQ(paid(), 0) << "the match is still on";
    PlayMatch(Me);
    EXPECT_EQ(paid(), 1500) << "paid when the lost match was closed";
    PlayMatch(Me);
    Win(Me);
    EXPECT_EQ(paid(), 1500);
    EXPECT_THAT(Store.Tree.Read<std::vector<std::string>>("ReferredUsers/" + referrer.Id + "/Value"),
                ElementsAre(Me.Id));

    std::vector<int> statuses;
    for (int guest = 0; guest < 5; ++guest) statuses.push_back(refer(NewPlayer(), referrer.Id));
    EXPECT_THAT(statuses, ElementsAre(200, 200, 200, 200, 218));
    Time += Pelvar::MillisecondsPerDay;
    EXPECT_EQ(refer(NewPlayer(), referrer.Id), 200);
}

TEST_F(Economy, AReferralThatClosesACircleIsRefused) {
    const TestPlayer second = NewPlayer("Second"), third = NewPlayer("Third");
    const auto refer = [&](const TestPlayer& player, const TestPlayer& referrer) {
        return Call(player, "SetReferral_VIP", {{"referreeUserId", referrer.Id}}).Status;
    };
    EXPECT_EQ(refer(second, Me), 200);
    EXPECT_EQ(refer(Me, second), protocol::refusals::Rewards::Unearned) << "each other";
    EXPECT_EQ(refer(third, second), 200);
    EXPECT_EQ(refer(Me, third), protocol::refusals::Rewards::Unearned) << "round three";
    EXPECT_EQ(StatsOf(Me).VIPUntil, Pelvar::ProfileStats{}.VIPUntil) << "no days for a refused referral";
    EXPECT_EQ(refer(Me, NewPlayer("Outsider")), 200);
}

TEST_F(Economy, ADataFolderOfThePreviousVersionGainsWhatReferralsNeed) {
    Server.reset();
    Store.Sql.ExecuteScript("DROP TABLE referrals");
    Store.Sql.SetSchemaVersion(2);
    Restart();
    EXPECT_EQ(Call(NewPlayer(), "SetReferral_VIP", {{"referreeUserId", Me.Id}}).Status, 200);
}

TEST_F(Economy, CouponsAreChecked) {
    Store.Transact([&] {
        server::Operator::AddCoupon(
            Store, "soon", {Store.Now().AddHours(2), Store.Now().AddDays(1), {{"Puck_Classic_1", -1}}});
    });
    const auto claim = [&](const char* code) { return Call(Me, "ClaimCoupon", {{"couponId", code}}).Status; };
    EXPECT_EQ(claim("' OR 1=1 --"), 211);
    EXPECT_EQ(claim("soon"), 213);
    PassHours(2, Me);
    EXPECT_EQ(claim("soon"), 200);
    EXPECT_TRUE(Inventory().GetItem("Puck_Classic_1")->IsPermenant());
}

TEST_F(Economy, TheWeekClosesOnceEvenIfTheServerWasOff) {
    const TestPlayer best = NewPlayer("Best");
    for (const auto& [player, tier] : {std::pair{Me, "Tier_0"}, {best, "Tier_1"}}) {
        PlayMatch(player, tier);
        Win(player, tier);
    }
    Call(best, "ChangePlayerName", {{"newName", "Renamed"}});
    EXPECT_THAT(Store.Tree.Keys("Leaderboards_V2/WeeklyCoins"), ElementsAre(best.Id, Me.Id));

    Server.reset();
    Time += 20 * Pelvar::MillisecondsPerDay;
    Restart();
    Restart();
    EXPECT_FALSE(Store.Tree.Exists("Leaderboards_V2/WeeklyCoins"));
    EXPECT_EQ(Store.Tree.Get("Leaderboards_V2/PreviousWeek/WeeklyCoins/" + best.Id).Dump(),
              R"([")" + best.Id + R"(",2000,"Renamed","","First"])");
    const auto golden = Store.Tree.Keys("Leaderboards_V2/GoldenLeader");
    ASSERT_THAT(golden, SizeIs(1));
    EXPECT_EQ(Store.Tree.Read<std::string>("Leaderboards_V2/GoldenLeader/" + golden[0] + "/0"), best.Id);
    EXPECT_EQ(server::Player(Store, best.Id).Inventory().GetItem("Striker_Golden")->EndDate,
              Store.Now().AddDays(7));
}

TEST_F(Economy, TheAuditFindsABalanceThatLeftItsLedger) {
    const server::Path coins = server::PlayerPaths(Me.Id).Stats / "Coins";
    Store.Transact([&] { Store.Tree.Write(coins, StartingCoins + 1); });
    EXPECT_THAT(server::Operator::Audit(Store).Differences,
                ElementsAre(Me.Id + ": balance 3001, ledger 3000"));
    Store.Transact([&] { Store.Tree.Write(coins, StartingCoins); });
}

TEST_F(Economy, EverySeededItemAndTableHasALook) {
    const auto looks = base::JsonValue::Parse(*base::ReadFile(base::AssetPath("unlockables.json"))).value();
    std::map<std::string, int> indexes;
    for (const auto& [kind, list] : base::json::Members(looks)) {
        for (const base::JsonValue look :
             base::json::Elements(*list) |
                 std::views::transform([](auto* entry) { return base::JsonValue(*entry); })) {
            indexes[look.Get<std::string>("Id")] = look.Get<int>("Index");
        }
    }
    const server::Catalogue& data = Store.GameData();
    for (const auto* items :
         {&data.Items.Boards, &data.Items.Characters, &data.Items.Strikers, &data.Items.Pucks,
          &data.Items.Gifts, &data.Items.Frames, &data.Items.Bubbles, &data.Items.FontColors}) {
        EXPECT_TRUE(std::ranges::any_of(*items, &Pelvar::Item::IsDefault));
        for (const auto& item : *items)
            EXPECT_THAT(indexes, testing::Contains(testing::Pair(item.Id, item.Index)));
    }
    for (const auto* tiers : {&data.Tiers, &data.VIPTiers}) {
        for (const auto& tier : *tiers) EXPECT_TRUE(indexes.contains(tier.TierStatId)) << tier.Id;
    }
}

}  // namespace
