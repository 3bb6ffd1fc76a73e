// What a player equips in the store, as the other players see it.
#include "game/online/TableTest.h"

namespace test {
namespace {

class EquippedLooks : public TableTest {};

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

}  // namespace
}  // namespace test
