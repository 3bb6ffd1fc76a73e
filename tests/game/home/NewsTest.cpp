/*
 * Checks what the news cards do when pressed: each record carries a link, and the link leads to a
 * part of the game, claims a gift or opens a web address. Most tests put their own records into
 * NewsData and then come home again, since the news is built from them as the home screen loads.
 * They then press a card, or call RunNewsLink directly where the card itself does not matter.
 * Results are read from the nodes in view, the stored coins and the keys in Prefs.
 */
#include <gmock/gmock.h>

#include "engine/device/Device.h"
#include "engine/gui/Toggle.h"
#include "game/home/HomeTest.h"
#include "game/home/news/NewsLinks.h"
#include "game/home/news/PVL_NewsPanel.h"
#include "game/home/news/PVL_RemoteMessages.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "server/operator/Operator.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using Values = FirebaseRemoteConfigClient::RemoteConfigValues;

class News : public HomeTest {
protected:
    // Active and with a wide range of versions, so that the record is shown and a test needs to
    // choose just its id and link.
    static PVL_RemoteMessage Record(std::string id, std::string link, bool external = false) {
        return {.ID = std::move(id),
                .IsActive = true,
                .MinVersion = "1.0",
                .MaxVersion = "99.0",
                .Button_Title = {"Go"},
                .Link = std::move(link),
                .ExternalLink = external};
    }

    void PressCard() {
        Tap({"NewsButton"});
        Do("until NewsCardButton 5");
        Do("tap NewsCardButton");
        Driver.Wait(1.5);
    }

    bool ShowsText(const std::string& text) {
        const driver::Json tree = Do("tree");
        // The whole text must match, and a node without any text counts as empty.
        for (const auto& node : tree["nodes"])
            if (node.value("text", "") == text) return true;
        return false;
    }

    /// The button of the card in view: every card has one of that name.
    void PressCardInView() {
        // A tap by name can't choose between the cards, so the button is found by its place and
        // pressed by coordinates.
        const driver::Json tree = Do("tree");
        for (const auto& node : tree["nodes"]) {
            if (node["name"] != "NewsCardButton") continue;
            const auto& rect = node["rect"];
            // The middle of the button: a rect of {160, 700, 200, 60} gives 260 and 730.
            const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
            const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
            // Cards to the left or right of the one in view have their middle outside 100 to 420,
            // the range around 260, the middle of the screen.
            if (x < 100 || x > 420) continue;
            Do("down " + std::to_string(int(x)) + " " + std::to_string(int(y)));
            Do("up");
            Driver.Wait(1);
            return;
        }
        FAIL() << "no card in view";
    }

    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
};

TEST_F(News, TheSeededRecordOpensOnceByItselfAndItsButtonLeadsToTheCoupons) {
    // The news has opened by itself on the first visit, and the id was stored then. That is what
    // keeps it closed on the next one.
    EXPECT_EQ(Prefs::GetString(PVL_RemoteMessages::NewsIdsKey), "Welcome");
    EXPECT_EQ(PVL_RemoteMessages::NewsCount(), 1);
    PressCard();
    EXPECT_FALSE(Shows("NewsClose"));
    EXPECT_TRUE(Shows("RedeemButton"));

    Do("key escape");
    ComeHomeAgain();
    EXPECT_FALSE(PVL_RemoteMessages::NewMessage()) << "a record seen before opens no news by itself";
    EXPECT_TRUE(Find<Button>("NewsButton").Interactable());
}

TEST_F(News, AOneTimeGiftIsClaimedOnceHoweverOftenItIsPressed) {
    Operate([](server::Store& store) {
        auto data = base::JsonValue::Parse(server::Operator::ExportGameData(store)).value();
        auto rewards = data.Get<std::vector<RewardData>>("Rewards", {});
        // Equal bounds leave no room for chance, so the balance can be checked for exactly 250
        // more.
        rewards.push_back({.Id = "One_Time_Gift_Welcome", .Minimum = 250, .Maximum = 250});
        server::Operator::ImportGameData(store, data.Set("Rewards", rewards).Dump());
    });
    // The server reads the operator's change at its next look, and only then tells the game, which reads the
    // data again: until then it would refuse the claim.
    const auto known = [] {
        return std::ranges::any_of(GameStatics::Data().Rewards, [](const RewardData& reward) {
            return reward.Id == "One_Time_Gift_Welcome";
        });
    };
    // The limit is in real time, while the short waits inside keep the game running so that it can
    // receive the news of the change.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60); !known();) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the game never heard of the new reward";
        Driver.Wait(0.1);
    }
    Values::NewsData.messages = {Record("Gift", "One_Time_Gift_Welcome")};
    ComeHomeAgain();
    const int before = Coins();

    RunNewsLink("One_Time_Gift_Welcome");
    // The second call follows without a frame between, while the first claim is still under way.
    // It must neither pay twice nor tell the player that the gift was already claimed.
    RunNewsLink("One_Time_Gift_Welcome");
    Do("until RewardContinue 10");
    EXPECT_FALSE(ShowsText("Already claimed"));
    Do("tap RewardContinue");
    Driver.Wait(1.5);
    EXPECT_EQ(Coins(), before + 250);
    // This stored key marks the gift as taken. A press after that is answered with "Already
    // claimed", and the coins stay as they are.
    EXPECT_TRUE(Prefs::HasKey("One_Time_Gift_Welcome"));

    PressCard();
    EXPECT_TRUE(ShowsText("Already claimed"));
    EXPECT_EQ(Coins(), before + 250);
}

TEST_F(News, ALinkToTheEventsBoardClosesTheNewsAndClaimsNothing) {
    // The link contains "One_Time_Gift" but starts with "Event#". The start must decide, or it
    // would be treated as a claim.
    Values::NewsData.messages = {Record("Event", "Event#Summer_One_Time_Gift")};
    ComeHomeAgain();
    const int before = Coins();
    PressCard();
    EXPECT_FALSE(Shows("NewsClose"));
    EXPECT_FALSE(Shows("PopUpBody")) << "no claim was made, so none was refused";
    EXPECT_FALSE(Prefs::HasKey("Event#Summer_One_Time_Gift"));
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Shows("PlayOnline"));
}

TEST_F(News, AStoreLinkOpensItsCategoryAlsoTheFirstTimeTheStoreOpens) {
    Values::NewsData.messages = {Record("Style", "FONT_COLOR")};
    ComeHomeAgain();
    // The store has not been opened in this run, so the category has to be chosen while its page
    // is still being set up.
    PressCard();
    Do("until CategoryTitle 5");
    EXPECT_EQ(TextOf("CategoryTitle"), "Chat style");
    EXPECT_TRUE(Find<Toggle>("ChatCustomizationToggle").IsOn());
    EXPECT_FALSE(Find<Toggle>("CoinsPowderToggle").IsOn());
    EXPECT_TRUE(FindNode("Grid1")->ActiveInHierarchy()) << "the font colours' grid";

    Tap({"HomeTab"});
    // This time the store has been open before, and the link is in small letters where the first
    // was in capitals.
    RunNewsLink("frames");
    Do("until CategoryTitle 5");
    EXPECT_EQ(TextOf("CategoryTitle"), "Frames");
}

TEST_F(News, OnlyWebAddressesLeaveTheGame) {
    // Both records are marked as external, so it is the kind of address that decides whether one
    // is opened.
    Values::NewsData.messages = {Record("Mail", "mailto:news@example.org", true),
                                 Record("Web", "https://example.org/news", true)};
    ComeHomeAgain();
    std::vector<std::string> opened;
    Device::UrlOpened().Add(Find<PVL_NewsPanel>("News"),
                            [&opened](std::string_view url) { opened.emplace_back(url); });
    Tap({"NewsButton"});
    PressCardInView();
    // Works only because the first press left the news open.
    Tap({"NewsNext"});
    PressCardInView();
    EXPECT_TRUE(Shows("NewsClose")) << "an address leaves the news open";
    EXPECT_THAT(opened, ElementsAre("https://example.org/news"));
}

}  // namespace
}  // namespace Pelvar
