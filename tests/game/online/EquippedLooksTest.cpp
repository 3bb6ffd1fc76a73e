// What a player equips in the store, as the other players see it.
#include "engine/core/World.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/GameStatics.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/TableTest.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace test {
namespace {

class EquippedLooks : public TableTest {
protected:
    // VIP days and coins are paid for with test payments.
    EquippedLooks() : TableTest({"--sandbox"}) {}

    /// Turns the wheel over the store's page until the element shows, and taps it.
    static void TapInPage(Device& player, const std::string& element) {
        const std::string holder = element.substr(0, element.find('/'));
        for (int notch = 0; notch < 40 && !player.Shows(holder); ++notch) player.Do("wheel 260 500 -3");
        // Clear of the tab bar, which it first shows behind.
        player.Do("wheel 260 500 -6");
        player.Do("wait 0.5");
        player.Do("tap " + element);
    }
    /// Rents from the cell, and closes the popup that tells so.
    static void Rent(Device& player, const std::string& category, const std::string& id) {
        player.Do("tap " + category);
        player.Do("wait 1");
        TapInPage(player, "Rent-" + id);
        for (const char* step :
             {"until PopUpAccept 20", "tap PopUpAccept", "until PopUpOk 20", "tap PopUpOk", "wait 1"})
            player.Do(step);
    }
    static void Pay(Device& player) {
        for (const char* step :
             {"until PaymentPay 20", "tap PaymentPay", "until PopUpOk 20", "tap PopUpOk", "wait 1"})
            player.Do(step);
    }
};

TEST_F(EquippedLooks, AStrikerRentedInTheStoreShowsOnTheOtherPlayersBoard) {
    AddPlayers(2);
    Device& renter = Players[0];
    for (const char* step :
         {"tap StoreTab", "until StrikersToggle 20", "tap StrikersToggle", "wait 1", "wheel 260 500 -30",
          "wait 1", "until Rent-Striker_Classic_1 20", "tap Rent-Striker_Classic_1", "until PopUpAccept 20",
          "tap PopUpAccept", "until PopUpOk 20", "tap PopUpOk", "wait 0.5", "tap HomeTab", "wait 1"}) {
        renter.Do(step);
    }
    EXPECT_EQ(renter.Stored("ProfileData/MiniProfile/StrikerId"), "Striker_Classic_1");

    StartMatch("ModeTwoPlayers");
    const auto lookOnTurn = [](Device& player) {
        const Json board = player.Do("board");
        return std::pair{board["turn"].get<int>(), board["discs"].back()["look"].get<std::string>()};
    };
    // The first to queue is the master, and has the first turn.
    EXPECT_EQ(lookOnTurn(renter), std::pair(0, std::string("strikers/1")));
    EXPECT_EQ(lookOnTurn(Players[1]), std::pair(0, std::string("strikers/1")));
    Play(1);
    AwaitTurn();
    EXPECT_EQ(lookOnTurn(Players[1]), std::pair(1, std::string("strikers/0")));
}

TEST_F(EquippedLooks, PucksFrameBubbleAndNameColourFromTheStoreReachTheOtherPlayer) {
    AddPlayers(1);
    AddPlayerHere();
    Device& renter = Players[0];
    Device& viewer = Players[1];
    // VIP days and coins through the test sheet, then a look of each kind.
    renter.Do("tap StoreTab");
    renter.Do("until VIPToggle 20");
    renter.Do("tap VIPToggle");
    renter.Do("wait 1");
    TapInPage(renter, "Pack-pelvar_vip_7/VIPPackBuy");
    Pay(renter);
    renter.Do("until VIPRevealContinue 20");
    renter.Do("tap VIPRevealContinue");
    renter.Do("wait 1");
    renter.Do("tap CoinsPowderToggle");
    renter.Do("wait 1");
    TapInPage(renter, "Pack-pelvar_coins_1/CoinPackBuy");
    Pay(renter);
    Rent(renter, "PucksToggle", "Puck_Classic_1");
    Rent(renter, "FramesToggle", "Frame_VIP_8");
    Rent(renter, "ChatCustomizationToggle", "Bubble_Classic_1");
    Rent(renter, "ChatCustomizationToggle", "FontColor_Classic_1");
    renter.Do("tap HomeTab");
    renter.Do("wait 1");
    EXPECT_EQ(renter.Stored("ProfileData/MiniProfile/PucksId"), "Puck_Classic_1");

    StartMatch("ModeTwoPlayers");
    for (const char* step :
         {"tap MessagesButton", "until ChatInput 20", "tap ChatInput", "type hello", "key enter"})
        renter.Do(step);
    for (const char* step : {"tap MessagesButton", "until MessageText 20"}) viewer.Do(step);

    using namespace Pelvar;
    const Unlockables& looks = GameStatics::AllData();
    const auto* frame = looks.Find<FrameStats>("Frame_VIP_8");
    const auto* bubble = looks.Find<BubbleStats>("Bubble_Classic_1");
    const auto* font = looks.Find<FontColorStats>("FontColor_Classic_1");
    ASSERT_TRUE(frame && bubble && font);
    // Each differs from what a player shows without the store.
    ASSERT_NE(bubble->BubbleColor, looks.Bubbles.front().BubbleColor);
    ASSERT_NE(font->ForeignColor, looks.FontColors.front().ForeignColor);
    ASSERT_NE(font->ForeignColor, font->LocalColor);
    // The viewer's row of the renter's message: its bubble, the name above it and the picture beside it.
    engine::Node* bubbleNode = nullptr;
    for (engine::Label* label : engine::FindObjects<engine::Label>()) {
        if (label->GetNode().Name == "MessageText" && label->Text() == "hello")
            bubbleNode = label->GetNode().Parent();
    }
    ASSERT_TRUE(bubbleNode) << "the viewer shows the renter's message";
    const auto child = [](engine::Node& node, std::string_view name) {
        engine::Node* found = nullptr;
        for (engine::Node* each : node.Children()) {
            if (each->Name == name) found = each;
        }
        return found;
    };
    EXPECT_EQ(bubbleNode->Get<engine::Image>()->GetColor(), bubble->BubbleColor);
    EXPECT_EQ(child(*bubbleNode, "SenderName")->Get<engine::Label>()->GetColor(), font->ForeignColor)
        << "others see the colour meant for them";
    const auto& picture =
        child(*bubbleNode->Parent(), "SenderPicture")->Get<PVL_PlayerPicture>()->ActivePictureDetails;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->FrameSprite, frame->Frame);
    // The board wears each device's own pucks; the other players hold the renter's for his seat and card.
    const std::string renterId = renter.Do("whoami")["uid"];
    std::string pucksOfRenter;
    for (const auto& seat : GameManager::Instance()->PlayerInfoUi) {
        if (seat->PlayerInfo.UserId == renterId) pucksOfRenter = seat->PlayerInfo.SelectedPucksId;
    }
    EXPECT_EQ(pucksOfRenter, "Puck_Classic_1");
}

}  // namespace
}  // namespace test
