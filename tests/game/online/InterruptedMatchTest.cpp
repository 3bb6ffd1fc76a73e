// Online matches in which a line is cut, a program dies, or a player leaves or cheats.
#include <fmt/format.h>

#include <limits>
#include <set>

#include "game/online/TableTest.h"
#include "hosted/Backend.h"
#include "protocol/rooms/Messages.h"

namespace test {
namespace {

// The tests steer devices by text commands and read the board back from them. A cut is "net off",
// mostly followed by "net on", a death is Kill, and Wait lets time pass in between.
class InterruptedMatch : public TableTest {
protected:
    void StartForTwo() {
        AddPlayers(2);
        StartMatch("ModeTwoPlayers");
    }

    /// A puck other than the queen that is still on the shooter's board, which real shots may have cleared of
    /// any.
    static int StandingPuck(Device& shooter) {
        // Disc 0 is the queen, so the search starts at 1. With nothing standing the test is marked
        // as failed, but ADD_FAILURE does not leave the function, so the caller still gets a valid
        // index.
        const auto discs = shooter.Do("board")["discs"];
        for (int puck = 1; puck < Pucks; ++puck) {
            if (discs[puck]["fallen"] != true) return puck;
        }
        ADD_FAILURE() << "No puck is left standing.";
        return 1;
    }

    void Pocket(Device& shooter, int puck) {
        shooter.Do(fmt::format("place {} -12.3 12.3", puck));
        Wait(0.4);
    }

    /// Closes the one-button popup, and expects that to lead home.
    void LeaveByNotice(Device& player, const std::string& title) {
        AwaitElement(player, "PopUpOk", 30);
        EXPECT_EQ(player.TextOf("PopUpTitle"), title);
        // A player may come here with his line still cut, as in ALongCutLosesTheSeatToABot, and
        // gets it back before the tap that should bring up the home screen.
        player.Do("net on");
        player.Do("tap PopUpOk");
        AwaitElement(player, "PlayOnline");
    }
};

TEST_F(InterruptedMatch, ACutInMidShotEndsWithTheSameBoard) {
    StartForTwo();
    // First the shooter, who is the master too; then a watcher, who misses a puck's fall.
    for (const bool cutsShooter : {true, false}) {
        Device& shooter = *Shoot();
        Device& victim = cutsShooter ? shooter : Players[&shooter == &Players[0] ? 1 : 0];
        const int puck = StandingPuck(shooter);
        // The line is cut before the puck is placed, so the fall happens while the victim is away:
        // as shooter he alone has seen it, as watcher he alone has missed it.
        victim.Do("net off");
        Pocket(shooter, puck);
        Wait(cutsShooter ? 13 : 2);
        for (Device& player : Players) {
            EXPECT_TRUE(player.Shows("ReconnectSheet"));
            // The sheet holds both players, but only the one whose own line is cut can cancel.
            EXPECT_EQ(player.Shows("CancelReconnect"), &player == &victim);
        }
        victim.Do("net on");
        AwaitTurn();
        // A fall that only the cut shooter saw is undone, so the first round expects false. A fall
        // made by a shooter who stayed connected stands, so in the second round the watcher has
        // caught up and expects true.
        EXPECT_EQ(victim.Do("board")["discs"][puck]["fallen"], !cutsShooter);
        Play(2);
    }
    FinishMatch();
    const std::vector<int> scores = Players[0].Do("board")["scores"];
    // Equal scores pass true for both players: 40 to 40 gives true twice, while 50 to 30 gives
    // true for the first and false for the second.
    ExpectSettled(Players[0], scores[0] >= scores[1]);
    ExpectSettled(Players[1], scores[1] >= scores[0]);
}

TEST_F(InterruptedMatch, TheOnlyPlayersAtATableOfBotsCanBothDropAndComeBack) {
    AddPlayers(2);
    StartMatch("ModeTeams");
    Shoot();
    // Both lines are down before either comes back, so for a while no person is connected to the
    // match. The first returns after a wait of 4, the second after 8.
    for (Device& player : Players) player.Do("net off");
    for (Device& player : Players) {
        Wait(4);
        player.Do("net on");
    }
    Play(3);
    FinishMatch();
}

TEST_F(InterruptedMatch, ALongCutLosesTheSeatToABot) {
    StartForTwo();
    Players[1].Do("net off");
    Gone.push_back(&Players[1]);
    LeaveByNotice(Players[1], "Could not reconnect");
    FinishMatch();
    ExpectSettled(Players[0], true);
}

TEST_F(InterruptedMatch, TheThirdCutOfAMatchIsTheLast) {
    StartForTwo();
    for (int cut = 1; cut <= 3; ++cut) {
        AwaitTurn();
        // The three cuts last equally long, so it is their number and not their length that ends
        // the match for him: after the third his line is back too, and the notice still comes.
        Players[1].Do("net off");
        Wait(4);
        Players[1].Do("net on");
    }
    LeaveByNotice(Players[1], "No connection");
}

TEST_F(InterruptedMatch, ACutBeforeTheFirstTurnCostsNobodyHisStake) {
    AddPlayers(2);
    for (Device& player : Players) Queue(player, "ModeTwoPlayers");
    AwaitElement(Players[0], "Facing");
    Players[0].Do("net off");
    Wait(1);
    Players[0].Do("net on");

    LeaveByNotice(Players[1], "Disconnected");
    AwaitElement(Players[0], "PopUpOk");
    // This popup leads back to the choice of mode and not to the home screen, so LeaveByNotice
    // would not fit here.
    Players[0].Do("tap PopUpOk");
    AwaitElement(Players[0], "ModeTwoPlayers");
    for (Device& player : Players) EXPECT_EQ(player.Stored("ProfileStats/Coins"), 3000);
}

TEST_F(InterruptedMatch, KilledPlayersBecomeBotsTheMasterToo) {
    AddPlayers(4);
    StartMatch("ModeFreeForAll");
    ASSERT_EQ(Shoot(), &Players[0]);
    Players[0].Kill();
    Wait(5);
    Players[2].Kill();
    // Watched from a survivor, as the first and third players are dead. The value Await returns
    // must reach 18, so a sheet that went away at once would fail.
    EXPECT_GE(Await("the match", [&] { return !Players[1].Shows("ReconnectSheet"); }), 18);
    Play(4);
    FinishMatch();
}

TEST_F(InterruptedMatch, AMatchThatFallsThroughBeforeTheBreakCostsNothing) {
    AddPlayers(2);
    // Noted before anyone queues, so that a stake taken at any later point shows as a difference.
    const Json coins = Players[0].Stored("ProfileStats/Coins");
    for (Device& player : Players) Queue(player, "ModeTwoPlayers");
    AwaitElement(Players[0], "SkipPowder");
    Players[1].Kill();
    // The powder's countdown runs out behind the notice.
    Wait(20);
    EXPECT_EQ(Players[0].Stored("ProfileStats/Coins"), coins);
    LeaveByNotice(Players[0], "Disconnected");
}

// The one who stays is not told: the bot takes the leaver's seat under the leaver's name.
TEST_F(InterruptedMatch, ALeaverLosesAndABotPlaysOnInHisName) {
    StartForTwo();
    Device& leaver = Players[0];
    const auto seatNames = [this] {
        // A multiset keeps both entries when two players share a name, so the count of 2 below
        // holds then as well.
        std::multiset<std::string> names;
        const Json tree = Players[1].Do("tree");
        for (const auto& node : tree["nodes"])
            if (node["name"] == "PlayerName") names.insert(node["text"].get<std::string>());
        return names;
    };
    const auto names = seatNames();
    ASSERT_EQ(names.size(), 2);
    Shoot();
    leaver.Do("tap MatchSettingsButton");
    for (const char* button : {"LeaveMatch", "PopUpAccept"}) {
        AwaitElement(leaver, button);
        leaver.Do(fmt::format("tap {}", button));
    }
    Gone.push_back(&leaver);
    AwaitElement(leaver, "PlayOnline");
    EXPECT_FALSE(Players[1].Shows("ReconnectSheet"));
    ExpectSettled(leaver, false);
    EXPECT_EQ(leaver.Stored("ProfileData/MiniProfile/Nemesis"), Players[1].Do("whoami")["uid"]);

    // Looks again after some time, in case the sheet comes late or the bot's arrival changes a
    // name.
    Wait(8);
    EXPECT_FALSE(Players[1].Shows("ReconnectSheet"));
    EXPECT_EQ(seatNames(), names);
    Play(3);
    FinishMatch();
}

TEST_F(InterruptedMatch, TheLeaderIsGrantedAFriendlyForfeit) {
    StartForTwo();
    // Discs 0 to 14 fall, the queen among them, which puts the first player in the lead that the
    // offer of a forfeit needs.
    for (int puck = 0; puck < 15; ++puck) Pocket(Players[0], puck);
    AwaitLeastMatchTime();
    Players[0].Do("flick 0 0 2");
    AwaitElement(Players[0], "FriendlyForfeit");
    Players[0].Do("tap FriendlyForfeit");
    AwaitElement(Players[1], "PopUpAccept");
    Players[1].Do("tap PopUpAccept");

    for (Device& player : Players) AwaitElement(player, "ResultsContinue");
    ExpectSettled(Players[0], true);
    ExpectSettled(Players[1], false);
}

TEST_F(InterruptedMatch, AStoppedServerGivesEveryoneANotice) {
    StartForTwo();
    // Comes after the match has begun and only queues, so that one stop of the server meets both a
    // match under way and a player still waiting.
    AddPlayers(1);
    Queue(Players[2], "ModeTeams");
    Server.reset();

    AwaitElement(Players[2], "PopUpOk");
    EXPECT_EQ(Players[2].TextOf("PopUpTitle"), "No connection");
    Players[2].Do("tap PopUpOk");
    AwaitElement(Players[2], "ModeTeams");
    for (const int player : {0, 1}) {
        // Those in the match get a longer wait than the queued player: their notice tells of a
        // failed reconnection, his only of a missing connection.
        AwaitElement(Players[player], "PopUpOk", 30);
        EXPECT_EQ(Players[player].TextOf("PopUpTitle"), "Could not reconnect");
    }
}

TEST_F(InterruptedMatch, AHostilePeerChangesNothing) {
    using namespace protocol;
    using namespace room_request;
    using namespace std::string_literals;
    // Requests go straight out on this process's own connection, past the game code that would
    // normally make them.
    const auto send = [](const RoomRequest& request) {
        hosted::Backend::Instance().Connection.Send(Channel::Rooms, Encode(request));
    };
    // Every call there is, with every shape of arguments that any of them takes, and some that none does.
    const auto forgeEverything = [&](const std::string& view, std::initializer_list<const char*> methods) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const std::vector<RoomValues> shapes{{},
                                             {0},
                                             {-7},
                                             {0, 0},
                                             {99, 1},
                                             {1, true},
                                             {0, 0.2f},
                                             {0, nan},
                                             {0, 0, 2},
                                             {9, -9, 2},
                                             {RoomPoint()},
                                             {"{"s},
                                             {"{}"s},
                                             {"{}"s, 0},
                                             {0, "x"s},
                                             {"forged"s, 0, 0, 0},
                                             {"x"s, 99, -1, 99},
                                             // A gift that stays, thrown in another's name and at no seat.
                                             {"Gift_Classic_0"s, 0, 1},
                                             {"Gift_Classic_0"s, 1, 9},
                                             {"Gift_Classic_0"s, 1, -1}};
        // Each method is called with all 20 shapes, so the seven names for the waiting room alone
        // make 140 calls. They are aimed at the others, not back at the sender.
        for (const char* method : methods) {
            for (const RoomValues& arguments : shapes)
                send(Call{view, method, arguments, CallTarget::Others});
        }
        Wait(0.2);
    };

    AddPlayers(1);
    // The player in this process comes second and sends the forgeries; Players[0], on a device of
    // its own, is the honest one whom the checks look at.
    AddPlayerHere();
    for (Device& player : Players) Queue(player, "ModeTwoPlayers");
    forgeEverything("WaitingRoom", {"AddPlayerToList", "AddPlayersToList", "SetPlayerInList", "AddBotToList",
                                    "RemovePlayerFromList", "SetBotToList", "BeginGame"});
    AwaitFirstTurn();
    Device& honest = Players[0];
    Wait(1);
    // Taken before the match's forgeries begin. The whole board is compared with it afterwards, so
    // a change to any part of it shows.
    const Json before = honest.Do("board");

    forgeEverything("Match",
                    {"StartGame", "SetReadyPlayers", "ChangeTurnsViaRPC", "IntentionalLeave", "SyncGameRPC",
                     "_Reconnected", "AcceptFriendlyForfeit", "DeclineFriendlyForfeit", "ShowEmojiViaRPC"});
    forgeEverything("Striker",
                    {"ReleaseStriker", "DropStrikerViaRPC", "StartChangingTurnsViaRPC", "SetTimer",
                     "SetBotStrikerViaRPC", "PlayAudioViaRPC", "CancelStriker", "TurnOnStrikerElements"});
    forgeEverything("Puck3", {"DropPuckViaRPC", "PlayAudioViaRPC"});
    forgeEverything("Powder", {"Tap", "RPCSkip", "CallPowderDisplay", "ForceBeginGame"});
    forgeEverything("Chat", {"SendChatViaRPC"});
    forgeEverything("Gifts", {"SendGiftViaRPC"});
    send(Instantiate{"2:50", "[Player]", {0, 0}});
    send(Instantiate{"2:51", "[Player]", {0, 1}, true});
    send(Stream{"1:1", {1, 2}});
    send(ChangeRoom{{{"$scene", 0}}});
    send(ChangePlayer{{{"Index", 0}}});
    send(SetMaster{2});
    send(Kick{1});
    Wait(5);

    EXPECT_EQ(honest.Do("board"), before);
    EXPECT_FALSE(honest.Shows("ChatPopUp"));
    EXPECT_FALSE(honest.Shows("ThrownGift-Gift_Classic_0"));
    // An unchanged board alone could mean that nothing had arrived; the honest player's log shows
    // that something was received and turned away.
    EXPECT_NE(honest.Log().find("Dropped"), std::string::npos);
    FinishMatch();
    ExpectSettled(honest, true);
}

}  // namespace
}  // namespace test
