/*
 * Plays through the store with a running server: renting and equipping items, changing the avatar,
 * buying VIP and powder, being refused, and moving between pages and languages. Each test starts
 * on the open store tab. Two copies of the player matter here, the server's record and the
 * device's, and the helpers keep them apart: Coins and Owned read the server, while the screens
 * draw from the device. A change made directly on the server has to be copied to the device by
 * hand, which ChangePlayer does. After each test the server's audit must find no differences and
 * the back key must be unlocked.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/match/discs/StrikeController.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/store/shop/StoreItems.h"
#include "game/ui/avatar/DefaultAvatarPicker.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/Translation.h"
#include "records/AvatarDescriptor.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using RemoteValues = FirebaseRemoteConfigClient::RemoteConfigValues;

class Store : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Tap({"StoreTab"});
    }

    void TearDown() override {
        std::vector<std::string> differences;
        // The audit also covers what the tests themselves change on the server, so those changes
        // have to keep the records in agreement.
        Operate([&](server::Store& store) { differences = server::Operator::Audit(store).Differences; });
        EXPECT_THAT(differences, IsEmpty());
        EXPECT_EQ(BackManager::CanBackLocker(), 0) << "the back key is still locked";
    }

    /// On the server, and then through the stats listener on the device.
    void ChangePlayer(const std::function<void(server::Player&)>& change) {
        // The order matters: the change is made and saved on the server, its stats are copied to
        // the device, and only then are the screens told. Only the stats are copied, so a change
        // to the inventory would not reach the device this way.
        const std::string id = PelvarPlayer::UserId();
        Operate([&](server::Store& store) {
            server::Player player(store, id);
            change(player);
            player.Save();
            // The running server tells its listeners only of its own changes.
            PelvarPlayer::LocalPlayer().ProfileStats = player.Stats;
        });
        // Raises the update that the screens listen to, as the copy alone redraws nothing.
        PelvarPlayer::PlayerStatsUpdated();
        Driver.Wait(1);
    }
    void GiveCoins(std::int64_t coins) {
        // Goes through Credit, which takes a reason, instead of writing the coin count directly;
        // the audit in TearDown has to agree with the result.
        ChangePlayer([coins](server::Player& player) { player.Credit(coins, "test"); });
    }
    void MakeVip(double days) {
        ChangePlayer([days](server::Player& player) {
            // Sets the end counted from now and does not add to what is left, so a second call
            // replaces the first. Days may be fractions: 2.5 is 216,000,000 ms.
            player.Stats.VIPUntil =
                JDateTime::Now().AddMilliseconds(static_cast<std::int64_t>(days * 86'400'000));
        });
    }

    std::optional<InventoryItem> Owned(const std::string& itemId) {
        std::optional<InventoryItem> owned;
        const std::string id = PelvarPlayer::UserId();
        Operate([&](server::Store& store) {
            server::Player player(store, id);
            // The item is copied out, because the pointer leads into a player that exists only
            // inside this call. If the server has no such item, the result stays empty. An ended
            // rental is still returned, as the date is not looked at.
            if (const auto* item = player.Inventory().GetItem(itemId)) owned = *item;
        });
        return owned;
    }

    /// The server's clock runs on while the driver's stands still between frames, so a rental's countdown is
    /// compared with its end as this device sees it.
    void ExpectCountdownTo(JDateTime end) {
        int days = 0, hours = 0, minutes = 0, seconds = 0;
        const std::string left = TextOf("RentTimeout");
        // All four numbers must be read. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(std::sscanf(left.c_str(), "%dd %dh %dm %ds", &days, &hours, &minutes, &seconds), 4) << left;
        // For example, 6d 23h 59m 58s is 167 hours, then 10,079 minutes, then 604,798 seconds.
        const std::int64_t shown = ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
        EXPECT_NEAR(static_cast<double>(shown), (end - JDateTime::Now()).TotalSeconds(), 60) << left;
    }

    /// Scrolls the page to a cell's button and taps it.
    void TapInPage(const std::string& name) {
        Driver.Wait(0.5);
        // The node must already exist, so the caller first chooses the category that holds it.
        Find<ScrollView>("MainScroll").Reveal(*FindNode(name));
        Tap({name});
    }

    // The server's count. It can differ from the device's, as the test of refusals shows by
    // raising only the latter.
    std::int64_t Coins() { return Stored("ProfileStats/Coins").get<std::int64_t>(); }

    /// The popup's title and message, which it then closes.
    std::string Message() {
        Do("until PopUpOk 20");
        // Some popups have no title; the text then begins with the bare separator, as it does for
        // powder.
        const std::string text =
            (Shows("PopUpTitle") ? TextOf("PopUpTitle") : "") + " | " + TextOf("PopUpMessage");
        Tap({"PopUpOk"});
        return text;
    }

    /// Both the device's coin test and the server's refusal offer coins.
    void CloseOutOfCoins() {
        Do("until OutOfGoldTitle 20");
        // Leaves through the back key, so this also shows that the key works while the popup is
        // open.
        Do("key escape");
        Driver.Wait(1);
        EXPECT_FALSE(Shows("OutOfGoldTitle"));
    }

    /// The names of a grid's cells, in order.
    static std::vector<std::string> CellsOf(std::string_view grid) {
        std::vector<std::string> cells;
        for (const Node* child : FindNode(grid)->Children()) {
            // Cells of the previous page can stay among the children until they are really
            // destroyed, so those on their way out are left out.
            if (!child->IsBeingDestroyed()) cells.push_back(child->Name);
        }
        return cells;
    }

    static bool IsEquipped(std::string_view id) {
        const ItemSelection& selection = GameStatics::Instance()->ItemSelection();
        // Compares the id with each of the six selections, whatever its kind. Gifts have no
        // selection, so for them the answer is false.
        for (const std::string* chosen :
             {&selection.Character(), &selection.Striker(), &selection.Pucks(), &selection.Frames(),
              &selection.Bubbles(), &selection.FontColors()}) {
            if (*chosen == id) return true;
        }
        return false;
    }
};

TEST_F(Store, EveryKindIsRentedFromItsCellAndEquipped) {
    GiveCoins(20'000);
    MakeVip(30);
    // The prices are written out here and not read from the game data, so a change to the seed's
    // prices shows up as a failure.
    struct Case {
        const char* Category;
        const char* Id;
        int Price;
    };
    const Case cases[] = {{"StrikersToggle", "Striker_Classic_1", 1000},
                          {"PucksToggle", "Puck_Classic_2", 1500},
                          {"GiftsToggle", "Gift_Classic_2", 500},
                          {"FramesToggle", "Frame_VIP_8", 3000},
                          {"ChatCustomizationToggle", "Bubble_Classic_1", 1000},
                          {"ChatCustomizationToggle", "FontColor_Classic_1", 750}};
    // Read after the gift of coins, then lowered by each price in turn, so a wrong charge is
    // reported for the item that caused it.
    std::int64_t coins = Coins();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Id);
        Tap({each.Category});
        TapInPage(std::string("Rent-") + each.Id);
        Do("until PopUpAccept 20");
        EXPECT_THAT(TextOf("IconMessageText"), HasSubstr(std::to_string(each.Price)));
        Tap({"PopUpAccept"});
        EXPECT_EQ(Message(), "It's yours! | The item is now in your collection.");
        coins -= each.Price;
        EXPECT_EQ(Coins(), coins);
        const auto owned = Owned(each.Id);
        ASSERT_TRUE(owned);
        // A rental lasts seven days; asking for more than six leaves room for the time that the
        // test takes.
        EXPECT_GT(owned->EndDate, JDateTime::Now().AddDays(6));
        // The device's own inventory has to learn of the purchase too, as the cells are drawn from
        // it.
        EXPECT_TRUE(PelvarPlayer::Inventory->ContainsItem(each.Id));
        // A gift is sent, never worn.
        const bool isGift = std::string_view(each.Id) == "Gift_Classic_2";
        EXPECT_EQ(IsEquipped(each.Id), !isGift);
        EXPECT_FALSE(FindNode(std::string("Rent-") + each.Id)->ActiveInHierarchy());
        EXPECT_EQ(FindNode(std::string("Select-") + each.Id)->ActiveInHierarchy(), !isGift)
            << "the cell now offers its select button";
    }
    // 3,000 and the 20,000 given make 23,000; the six prices add up to 7,750.
    EXPECT_EQ(TextOf("StoreFullStoreCoins"), "15,250");

    // Owned first, cheapest first, then the rest, dearest first.
    Tap({"PucksToggle"});
    // Puck_Classic_2 stands among the owned ones because the loop above has just rented it, which
    // leaves a gap between 3 and 1 further on.
    EXPECT_THAT(CellsOf("Grid0"),
                testing::ElementsAre("Cell-Puck_Default_0", "Cell-Puck_Classic_2", "Cell-Puck_Classic_7",
                                     "Cell-Puck_Classic_6", "Cell-Puck_Classic_5", "Cell-Puck_Classic_4",
                                     "Cell-Puck_Classic_3", "Cell-Puck_Classic_1"));
    TapInPage("Select-Puck_Default_0");
    EXPECT_EQ(GameStatics::Instance()->ItemSelection().Pucks(), "Puck_Default_0");
    // The button of the item in use stays visible but cannot be pressed.
    EXPECT_FALSE(Find<Button>("Select-Puck_Default_0").Interactable());
    EXPECT_EQ(Find<Label>("Select-Puck_Default_0/Label").Text(), "Selected");
}

TEST_F(Store, TheAvatarsPageSelectsThePlayersOwnPictureAndChangesIt) {
    const auto ownAvatar = [] {
        // Reads the number from the device's current profile at each call, so it follows the
        // change made below. It is empty when the picture is not one of the numbered avatars.
        return AvatarDescriptor(PelvarPlayer::LocalMiniProfile().AvatarUrl).AvatarNumber();
    };
    // The profile stores an avatar's index, while the cells are named by the character's id. An
    // index without a character gives an empty string.
    const auto characterOf = [](int avatar) {
        for (const CharacterStats& look : GameStatics::AllData().Characters) {
            if (look.Index == avatar) return look.Id;
        }
        return std::string();
    };
    const std::optional<int> first = ownAvatar();
    ASSERT_TRUE(first);
    const std::string own = characterOf(*first);
    // Another of the free avatars that every player has.
    const std::string other = characterOf(*first == 0 ? 1 : 0);
    ASSERT_FALSE(own.empty());
    Tap({"AvatarsToggle"});
    Driver.Wait(1);
    EXPECT_EQ(Find<Label>("Select-" + own + "/Label").Text(), "Selected") << "a new player's own picture";
    EXPECT_NE(Find<Label>("Select-" + other + "/Label").Text(), "Selected");

    TapInPage("Select-" + other);
    Driver.Wait(1);
    EXPECT_EQ(ownAvatar(), *first == 0 ? 1 : 0);
    EXPECT_EQ(AvatarDescriptor(StoredProfile("AvatarUrl").get<std::string>()).AvatarNumber(), ownAvatar())
        << "on the server too";
    // The picture in the navigation bar is compared by sprite name with the one that the picker
    // has for the same number.
    const Sprite shown = GenericPopUpUi::Instance()->DefaultAvatarPicker->Picture(*ownAvatar());
    EXPECT_EQ(Find<PVL_PlayerPicture>("On/NavPicture").Avatar->GetSprite().Name(), shown.Name());
    EXPECT_EQ(Find<Label>("Select-" + other + "/Label").Text(), "Selected");
    EXPECT_NE(Find<Label>("Select-" + own + "/Label").Text(), "Selected");
}

TEST_F(Store, FromThePreviewAStrikerIsRentedEquippedAndPlayedInTheNextMatch) {
    Tap({"StrikersToggle"});
    // The number of handlers before a preview opens. Each way of closing it below has to come back
    // to this number.
    const int handlers = BackManager::Count();
    TapInPage("Cell-Striker_Classic_2");
    Do("until ItemRentButton 20");
    EXPECT_EQ(TextOf("ItemDetails"), "<b>1500</b> / 7 Days");
    // An open preview adds exactly one handler, which lets the back key close it.
    EXPECT_EQ(BackManager::Count(), handlers + 1);
    Tap({"ItemRentButton"});
    EXPECT_EQ(Message(), "It's yours! | The item is now in your collection.");
    EXPECT_EQ(BackManager::Count(), handlers) << "the hidden preview leaves no back handler behind";
    // 3,000 less the price of 1,500. The rental is also equipped at once, without a tap on a
    // select button.
    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(GameStatics::Instance()->ItemSelection().Striker(), "Striker_Classic_2");

    // The preview of an owned item counts down and equips.
    TapInPage("Cell-Striker_Default_0");
    Do("until ItemSelectButton 20");
    EXPECT_EQ(TextOf("RentTimeout"), "Permanent");
    // Puts the default striker on, so that selecting the rented one afterwards really changes
    // something.
    Tap({"ItemSelectButton"});
    EXPECT_EQ(GameStatics::Instance()->ItemSelection().Striker(), "Striker_Default_0");
    TapInPage("Cell-Striker_Classic_2");
    Do("until ItemSelectButton 20");
    ExpectCountdownTo(Owned("Striker_Classic_2")->EndDate);
    Tap({"ItemSelectButton"});
    EXPECT_EQ(BackManager::Count(), handlers);

    // Others read it once the player leaves the store.
    EXPECT_NE(StoredProfile("StrikerId"), "Striker_Classic_2");
    Tap({"HomeTab"});
    Driver.Wait(1);
    // The equipped striker is written to the stored profile on leaving the tab, not at each
    // selection.
    EXPECT_EQ(StoredProfile("StrikerId"), "Striker_Classic_2");

    Tap({"PlayComputer"});
    Do("until SkipPowder 30");
    // The match must show the sprite that the game data gives for the chosen id, which ties the
    // store's choice to the disc on the board.
    const StrikerStats& look = *GameStatics::AllData().Find<StrikerStats>("Striker_Classic_2");
    EXPECT_EQ(StrikeController::Instance()->SpriteRenderer->GetSprite(), look.Sprite);
}

TEST_F(Store, AnEndedRentalIsRentedAgainFromThePreview) {
    Tap({"StrikersToggle"});
    TapInPage("Cell-Striker_Classic_2");
    Do("until ItemRentButton 20");
    Tap({"ItemRentButton"});
    Message();

    // The rental ends while the player is in the game.
    const auto end = [](PlayerInventory& inventory) {
        for (InventoryItem& item : inventory.Strikers) {
            if (item.ItemId == "Striker_Classic_2") item.EndDate = JDateTime::Now().AddMilliseconds(-1000);
        }
    };
    const std::string id = PelvarPlayer::UserId();
    Operate([&](server::Store& store) {
        server::Player player(store, id);
        end(player.Inventory());
        player.Save();
    });
    end(*PelvarPlayer::Inventory);
    // Going to another category and back makes the strikers' cells anew, now that the rental has
    // ended.
    Tap({"PucksToggle", "StrikersToggle"});
    EXPECT_TRUE(FindNode("Rent-Striker_Classic_2")->ActiveInHierarchy()) << "an ended rental is not owned";
    TapInPage("Cell-Striker_Classic_2");
    Do("until ItemRentButton 20");
    EXPECT_EQ(TextOf("ItemDetails"), "<b>1500</b> / 7 Days");
    Tap({"ItemRentButton"});
    EXPECT_EQ(Message(), "It's yours! | The item is now in your collection.");
    // Two rentals at 1,500 each use up the 3,000 coins to the last one, so a price that equals the
    // balance is accepted.
    EXPECT_EQ(Coins(), 0);
    const auto owned = Owned("Striker_Classic_2");
    ASSERT_TRUE(owned);
    EXPECT_GT(owned->EndDate, JDateTime::Now().AddDays(6)) << "counted from now, not from the old end";
    // The device takes over the server's end date exactly. Had it worked out its own, the two
    // would differ by the time between them.
    EXPECT_EQ(PelvarPlayer::Inventory->GetItem("Striker_Classic_2")->EndDate, owned->EndDate);
    EXPECT_EQ(GameStatics::Instance()->ItemSelection().Striker(), "Striker_Classic_2");
    TapInPage("Cell-Striker_Classic_2");
    Do("until ItemSelectButton 20");
    ExpectCountdownTo(owned->EndDate);
}

TEST_F(Store, ScreensAlreadyBuiltFollowALanguageChosenInTheSettings) {
    // Two and a half days keep the count at two while the test runs, as no day boundary is near.
    MakeVip(2.5);
    Tap({"VIPToggle"});
    const auto text = [](std::string_view path) { return Find<Label>(path).Text(); };
    // The texts are first confirmed in English; otherwise the checks after the change could pass
    // on labels that never changed.
    ASSERT_EQ(text("Pack-pelvar_vip_7/VIPPackDays"), "7 Days");
    ASSERT_THAT(text("StoreVIPUntil"), StartsWith("2d "));
    Tap({"SettingsButton"});
    ASSERT_EQ(TextOf("EmailAddress"), "Guest");

    Tap({"Arabic"});
    EXPECT_EQ(TextOf("EmailAddress"), Translation::GetRaw("Guest"));
    Tap({"BackButton"});
    EXPECT_EQ(text("Pack-pelvar_vip_7/VIPPackDays"), Extensions::ToAbsoluteDays(7));
    // The label starts with the right-to-left mark, then the number, then the short unit from the
    // translations.
    EXPECT_THAT(text("StoreVIPUntil"), StartsWith("\u200F2" + Translation::GetRaw("Unit-Days-Short") + " "));

    // Made when the home screen was, and read with its groups in order.
    Tap({"FriendsTab", "FindFriendToggle"});
    const std::string id = PelvarPlayer::LocalMiniProfile().PlayerId;
    // An id such as 123456789 is read as 123-456-789.
    const std::string grouped = id.substr(0, 3) + "-" + id.substr(3, 3) + "-" + id.substr(6);
    // The expected word goes through the same shaping of Arabic letters as the label's text; the
    // raw literal would not compare equal.
    EXPECT_EQ(TextOf("PlayerId"), grouped + " " + StringExtension::FixRtlLetters("الرقم:"));
    Tap({"ProfileTab"});
    EXPECT_THAT(TextOf("ProfileId"), HasSubstr(StringExtension::FixRtlLetters("الرقم:")));
    // The translated caption has to replace the English one, not stand beside it.
    EXPECT_THAT(TextOf("ProfileId"), testing::Not(HasSubstr("ID")));
}

TEST_F(Store, AVIPPackIsPaidFromTheVIPPageThroughTheTestSheet) {
    Tap({"VIPToggle"});
    // The path picks the button of one pack, as the packs' buttons share a name.
    TapInPage("Pack-pelvar_vip_90/VIPPackBuy");
    Do("until PaymentPay 20");
    Tap({"PaymentPay"});
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 3 Months of vip");
    Do("until VIPRevealContinue 20");
    // The reveal covers the page, so it is continued before the header is read.
    Tap({"VIPRevealContinue"});
    JDateTime until;
    const std::string id = PelvarPlayer::UserId();
    Operate([&](server::Store& store) { until = server::Player(store, id).Stats.VIPUntil; });
    // Ninety days, with a day to either side for the time the test takes and for the way the days
    // are counted.
    EXPECT_GT(until, JDateTime::Now().AddDays(89));
    EXPECT_LT(until, JDateTime::Now().AddDays(91));
    // The device has to hold the server's very date, since the header counts down from it.
    EXPECT_EQ(PelvarPlayer::LocalStats().VIPUntil, until);
    EXPECT_NE(TextOf("StoreVIPUntil"), "Not VIP");
}

TEST_F(Store, TheServersRefusalsAndTheDevicesOwnChecks) {
    // The device knows that the coins do not reach: nothing is sent.
    Tap({"StrikersToggle"});
    // The player has 3,000 coins, too few for this striker, and the popup offering coins comes
    // instead of the question whether to rent.
    TapInPage("Rent-Striker_Classic_6");
    CloseOutOfCoins();
    EXPECT_FALSE(Shows("PopUpAccept"));

    // The server knows better than the device.
    PelvarPlayer::LocalStats().Coins = 100'000;
    TapInPage("Rent-Striker_Classic_6");
    Tap({"PopUpAccept"});
    CloseOutOfCoins();
    EXPECT_FALSE(Owned("Striker_Classic_6"));
    // A refused rental has to leave the cell as it was, with its rent button.
    EXPECT_TRUE(FindNode("Rent-Striker_Classic_6")->ActiveInHierarchy());

    // Built from the translations in the form that Message returns, with the title, the separator
    // and the text.
    const std::string general = Translation::Get("General-Error-Occurred-Title") + " | " +
                                Translation::Get("General-Error-Occurred-Message");
    bool bought = false;
    // Called without the screens, because no cell would ask for these pairs. The first is an item
    // that the test above rents as a striker, here under the wrong kind; the second is an id that
    // does not exist.
    for (const auto& [id, kind] :
         std::vector<std::pair<std::string, std::string>>{{"Striker_Classic_1", "Boards"},
                                                          {"Striker_Nowhere", "Strikers"},
                                                          {"Striker_Golden", "Strikers"}}) {
        SCOPED_TRACE(id + " " + kind);
        // The callback stands for success only, so the flag must still be false after the three
        // refusals.
        ItemPurchase::Buy(id, kind, [&](const InventoryItem&) { bought = true; });
        EXPECT_EQ(Message(), general);
    }
    EXPECT_FALSE(bought);
    // The server's count is still the first 3,000, untouched by the 100,000 written on the device.
    EXPECT_EQ(Coins(), 3000);
}

TEST_F(Store, PowderIsBoughtFromTheCoinsPage) {
    const int uses = Stored("ProfileStats/PowderUses").get<int>();
    Tap({"CoinsPowderToggle"});
    TapInPage("PowderSmallButton");
    // A caption of another size on the page behind the preview, while the small one has been
    // tapped.
    EXPECT_EQ(TextOf("PowderMediumCaption"), "x30");
    Do("until BuyPowderButton 20");
    EXPECT_EQ(TextOf("PowderDetails"), "<b>250</b> / 10 puffs");
    Tap({"BuyPowderButton"});
    EXPECT_EQ(Message(), " | You have successfully bought <b>10 powder puffs</b>");
    EXPECT_EQ(Stored("ProfileStats/PowderUses").get<int>(), uses + 10);
    // 3,000 less 250 for the ten puffs.
    EXPECT_EQ(Coins(), 2750);
}

TEST_F(Store, TheHeaderPagesAndCategoriesFollowThePlayerAndTheSettings) {
    PVL_StorePanel& store = *PVL_StorePanel::Find();
    EXPECT_EQ(TextOf("StoreVIPUntil"), "Not VIP");
    EXPECT_EQ(TextOf("CategoryTitle"), "Coins and powder");
    EXPECT_THAT(CellsOf("CoinPacks"),
                testing::ElementsAre("Pack-pelvar_coins_6", "Pack-pelvar_coins_5", "Pack-pelvar_coins_4",
                                     "Pack-pelvar_coins_3", "Pack-pelvar_coins_2", "Pack-pelvar_coins_1"));
    EXPECT_EQ(Find<Label>("Pack-pelvar_coins_3/CoinPackValue").Text(), "69,000");
    // The label holds its markup, so the smaller percent sign is part of the expected text.
    EXPECT_EQ(Find<Label>("Pack-pelvar_coins_3/CoinPackRibbonValue").Text(), "15<size=20>%</size>");
    EXPECT_EQ(CellsOf("FeaturedGridList").size(), 3u);

    // Days of VIP that begin while the tab is closed show when it opens.
    Tap({"HomeTab"});
    MakeVip(2.5);
    Tap({"StoreTab"});
    // Of two and a half days a little has passed, so the hours are 11 or 12; the prefix fits both.
    EXPECT_THAT(TextOf("StoreVIPUntil"), StartsWith("2d 1"));
    MakeVip(10);
    // Ten days are more than a week and less than two, and only whole weeks are shown. The open
    // page follows the change at once.
    EXPECT_EQ(TextOf("StoreVIPUntil"), "1 Week");

    // The setting has pucks at 3 and strikers at 4; the categories do not.
    for (const auto& [setting, shown] : std::vector<std::pair<int, const char*>>{
             {3, "Pucks"}, {4, "Strikers"}, {0, "VIP"}, {7, "Chat style"}}) {
        RemoteValues::DefaultStorePanel = setting;
        // Init reads the setting again, so a new default takes effect without building the store
        // anew.
        store.Init();
        Driver.Step();
        EXPECT_EQ(TextOf("CategoryTitle"), shown) << setting;
    }
    // No category belongs to 9. The store must then show no title and still be able to go to a
    // category chosen by hand.
    RemoteValues::DefaultStorePanel = 9;
    store.Init();
    Driver.Step();
    EXPECT_FALSE(Shows("CategoryTitle") && !TextOf("CategoryTitle").empty());
    store.NavToCategory(PVL_StorePanel::CATEGORIES::PUCKS);
    Driver.Step();
    EXPECT_EQ(TextOf("CategoryTitle"), "Pucks");
    const std::string firstCell = CellsOf("Grid0").front();
    // Checked one frame after the change, while the fade is running; a second later the cell is
    // fully visible.
    EXPECT_LT(Find<CanvasGroup>(firstCell).Alpha(), 1) << "the new cells pop in";
    Driver.Wait(1);
    EXPECT_EQ(Find<CanvasGroup>(firstCell).Alpha(), 1);
    // The setting is static and outlives the test, so it is not left at 9.
    RemoteValues::DefaultStorePanel = 1;

    // Third place on the weekly board lends the second leader's frame for this run.
    GameStatics::Instance()->LeaderboardIds = {"a", "b", PelvarPlayer::UserId()};
    // The store has to be set up again after the ids change, as the grid is made from what it
    // finds then.
    store.Init();
    store.NavToCategory(PVL_StorePanel::CATEGORIES::FRAMES);
    Driver.Wait(0.5);
    EXPECT_TRUE(FindNode("Cell-Frame_Leader_2"));
    EXPECT_FALSE(FindNode("Cell-Frame_Leader_1"));
    // The frame is lent on the device alone; the server's inventory does not get it.
    EXPECT_FALSE(Owned("Frame_Leader_2"));
}

TEST_F(Store, ALongPageShowsItsFirstCellsAtOnceAndTheRestInOrderUnlessAnotherPageComes) {
    constexpr int Strikers = 60;
    Operate([](server::Store& store) {
        auto data = driver::Json::parse(server::Operator::ExportGameData(store));
        auto& strikers = data["Items"]["Strikers"];
        // Taken once before the loop, because the list grows with each copy. The copies then cycle
        // through the original strikers only: with 8 of them, copy 9 would take the one at index
        // 1.
        const auto looks = static_cast<int>(strikers.size());
        for (int copy = looks; copy < Strikers; ++copy) {
            // A copy by value, so adding to the list cannot disturb it.
            driver::Json item = strikers[copy % looks];
            item["Id"] = "Striker_Copy_" + std::to_string(copy);
            // Without these flags the copies are ordinary items, shown to any player once they are
            // active.
            for (const char* flag : {"IsDefault", "IsVip", "IsLimited"}) item[flag] = false;
            item["Active"] = true;
            // Each copy gets a price of its own, from 100 plus its number, so that their order by
            // price is definite.
            item["Price"] = 100 + copy;
            strikers.push_back(std::move(item));
        }
        server::Operator::ImportGameData(store, data.dump());
    });
    // The new data arrives from the server in real time, while a step only moves the game on. Each
    // try therefore really sleeps: 500 tries of 20 ms allow at least ten seconds.
    for (int tries = 0; tries < 500 && GameStatics::Data().Items.Strikers.size() < Strikers; ++tries) {
        Driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(GameStatics::Data().Items.Strikers.size(), std::size_t{Strikers});

    PVL_StorePanel& store = *PVL_StorePanel::Find();
    store.NavToCategory(PVL_StorePanel::CATEGORIES::STRIKERS);
    // Read without a step in between, so it holds just the cells made during the call itself.
    const std::vector<std::string> first = CellsOf("Grid0");
    EXPECT_GE(first.size(), 9u) << "the first screen is whole at once";
    EXPECT_LT(first.size(), std::size_t{Strikers});
    // A page chosen before the last one is whole keeps none of its cells.
    store.NavToCategory(PVL_StorePanel::CATEGORIES::PUCKS);
    // Long enough for the strikers' remaining cells to appear if their filling had not been
    // stopped.
    Driver.Wait(1);
    // The same eight pucks that the test of renting lists by name.
    EXPECT_EQ(CellsOf("Grid0").size(), 8u);

    store.NavToCategory(PVL_StorePanel::CATEGORIES::STRIKERS);
    Driver.Wait(1);
    const std::vector<std::string> whole = CellsOf("Grid0");
    // Counts by the rule that the grid follows: an item is shown if it is active, or if the player
    // owns it although it is no longer for sale.
    const auto shown = std::ranges::count_if(GameStatics::Data().Items.Strikers, [](const Item& item) {
        return item.Active || StoreItems::Owned(item.Id);
    });
    // At least 58 of the 60 must count, which keeps the comparison below from passing on a nearly
    // empty list.
    EXPECT_GT(shown, Strikers - 3);
    EXPECT_EQ(std::ssize(whole), shown);
    // std::equal reads as many cells from the whole list as the first one has, so the whole list
    // must not be shorter.
    ASSERT_GE(whole.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), whole.begin())) << "the later cells follow in order";
}

}  // namespace
}  // namespace Pelvar
