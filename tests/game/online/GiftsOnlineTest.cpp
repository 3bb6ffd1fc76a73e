// Gifts between players on devices of their own: sent from the card, bought as a pack, sent by the game
// itself, and claimed across a restart of the server.
#include <optional>
#include <stdexcept>

#include "game/foundation/GameStatics.h"
#include "game/online/TableTest.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/gifts/GiftingSystem.h"
#include "records/FindBy.h"

namespace test {
namespace {

constexpr int CoinGift = 100;

class GiftsOnline : public TableTest {
protected:
    // Test payments for the pack.
    GiftsOnline() : TableTest({"--sandbox"}) {}

    /// What an operator's command prints.
    std::vector<std::string> Operate(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = arguments;
        command.insert(command.end(), {"--data-dir", ServerFolder().string()});
        ChildProcess program("pelvar-server", command, Folder() / "server.log");
        std::vector<std::string> lines;
        try {
            for (;;) lines.push_back(program.ReadLine());
        } catch (const std::runtime_error&) {
            // Its output has ended.
        }
        EXPECT_EQ(program.Finish(), 0);
        return lines;
    }
    /// The card of that player, on its coins page.
    void OpenCoins(Device& sender, const std::string& userId) {
        Pelvar::PVL_MiniProfile::Current()->ShowGiftsOnly(userId);
        sender.Do("until GiftVIPToggle 10");
        sender.Do("wait 1");
        sender.Do("tap GiftCoinsToggle");
        sender.Do("wait 0.5");
    }
    /// Waits out the box, after which the card closes itself.
    static void AwaitSent(Device& sender) {
        sender.Do("until SuccessBanner 20");
        sender.Do("wait 3");
    }
    /// The server again, at the same address and with the same data.
    void Restart() {
        Server->Kill();
        const std::string address = Url().substr(Url().find("//") + 2);
        Server.emplace(
            "pelvar-server",
            std::vector<std::string>{"--listen", address, "--data-dir", ServerFolder().string(), "--sandbox"},
            Folder() / "server.log");
        Server->ReadLine();
    }
    static bool Tappable(Device& player, std::string_view element) {
        const Json tree = player.Do("tree");
        for (const Json& node : tree["nodes"]) {
            if (node["name"] == element) return node.value("tappable", false);
        }
        return false;
    }
    /// Opens that many gifts on the popup, which shows by itself and again for gifts that came meanwhile.
    void ClaimAll(Device& receiver, int gifts) {
        for (int opened = 0; opened < gifts; ++opened) {
            AwaitElement(receiver, "OpenGiftButton", 60);
            const auto unclaimed = [&] { return receiver.Stored("ProfileStats/ReceivedGifts").size(); };
            const std::size_t before = unclaimed();
            receiver.Do("tap OpenGiftButton");
            // The claim's answer comes in real time, however fast the game's clock runs.
            AwaitInRealTime("the gift's claim", [&] { return unclaimed() < before; });
            Wait(2.5);
            if (Tappable(receiver, "GiftNext")) {
                receiver.Do("tap GiftNext");
                receiver.Do("wait 1");
            } else {
                receiver.Do("key escape");
                Wait(1.5);
            }
        }
    }
    /// With the pack's bonus, as the store shows it.
    static std::int64_t PackCoins() {
        const auto& packs = Pelvar::GameStatics::Data().InAppPurchases;
        return Pelvar::FindBy(packs, &Pelvar::PurchaseBase::ProductId, std::string("pelvar_coins_6"))
            ->DiscountedAmount();
    }
    static std::int64_t Coins(Device& player) {
        return player.Stored("ProfileStats/Coins").get<std::int64_t>();
    }
};

TEST_F(GiftsOnline, GiftsFromTheCardThePackAndTheGameAreEachClaimedOnceAcrossARestart) {
    AddPlayers(4);
    AddPlayerHere();
    Device& sender = Players[4];
    std::vector<std::string> ids;
    for (int player = 0; player < 3; ++player) ids.push_back(Players[player].Do("whoami")["uid"]);
    const std::string fourth = Players[3].Do("whoami")["uid"];
    const std::int64_t senderCoins = Coins(sender);
    std::vector<std::int64_t> before;
    for (int player = 0; player < 3; ++player) before.push_back(Coins(Players[player]));

    for (const std::string& id : ids) {
        OpenCoins(sender, id);
        sender.Do("tap InGameGiftPress");
        AwaitSent(sender);
    }
    EXPECT_EQ(Coins(sender), senderCoins - 3 * CoinGift);
    // The day's three are given: the fourth is refused at once, without a word to the server.
    std::optional<Pelvar::GiftingSystem::SendGiftStatus> refusal;
    Pelvar::GiftingSystem::SendGift(fourth, [&](auto status) { refusal = status; });
    EXPECT_EQ(refusal, Pelvar::GiftingSystem::SendGiftStatus::ReachedDailyLimit);
    OpenCoins(sender, fourth);
    sender.Do("tap InGameGiftPress");
    sender.Do("until PopUpOk 10");
    EXPECT_EQ(sender.TextOf("PopUpMessage"), "You have sent today's gifts. Come back tomorrow.");
    sender.Do("tap PopUpOk");
    sender.Do("wait 1");
    sender.Do("key escape");
    sender.Do("wait 1");
    EXPECT_EQ(Coins(sender), senderCoins - 3 * CoinGift);

    // A pack for the first, paid by the sender, and the game's own gift.
    OpenCoins(sender, ids[0]);
    sender.Do("tap GiftPack-pelvar_coins_6/CoinPackBuy");
    sender.Do("until PaymentPay 20");
    sender.Do("tap PaymentPay");
    AwaitSent(sender);
    Operate({"send-gift", ids[0]});

    Restart();
    ClaimAll(Players[0], 3);
    ClaimAll(Players[1], 1);
    EXPECT_EQ(Coins(Players[0]), before[0] + CoinGift + CoinGift + PackCoins());
    EXPECT_EQ(Coins(Players[1]), before[1] + CoinGift);
    EXPECT_TRUE(Players[0].Stored("ProfileStats/ReceivedGifts").empty()) << "nothing is left to claim";

    // Claimed already: at the next start nothing is offered again, and nothing is paid twice.
    Restart();
    Wait(5);
    EXPECT_FALSE(Players[0].Shows("OpenGiftButton"));
    EXPECT_EQ(Coins(Players[0]), before[0] + CoinGift + CoinGift + PackCoins());
    ClaimAll(Players[2], 1);
    EXPECT_EQ(Coins(Players[2]), before[2] + CoinGift);
}

}  // namespace
}  // namespace test
