// Two players of the seeded cup, in processes of their own against a real server: registration, a match
// through the cup's lobby, the standings and the prize.
#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <thread>

#include "base/Files.h"
#include "game/online/TableTest.h"
#include "server/functions/Entry.h"

namespace test {
namespace {

constexpr const char* Cup = "Winter_Cup";
constexpr int EntryFee = 500;

class TournamentMatch : public TableTest {
protected:
    using TableTest::TableTest;

    void Operate(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--data-dir", ServerFolder().string()});
        ChildProcess command("pelvar-server", std::move(arguments), Folder() / "operator.log");
        ASSERT_EQ(command.Finish(), 0) << base::ReadFile(Folder() / "operator.log").value_or("");
    }
    void ChangeCup(const std::vector<std::string>& options) {
        std::vector<std::string> arguments{"create-tournament",
                                           base::AssetPath("seed/tournament.json").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        Operate(arguments);
    }

    /// The seeded cup with those changes, registering for a while yet. Without `startsIn` its dates are the
    /// changed file's.
    void ChangeCupData(const std::function<void(Json&)>& change, const std::string& startsIn = "30") {
        Json cup = Json::parse(base::ReadFile(base::AssetPath("seed/tournament.json")).value());
        change(cup);
        const auto file = Folder() / "cup.json";
        ASSERT_TRUE(base::WriteFileAtomically(file, cup.dump()));
        if (startsIn.empty()) return Operate({"create-tournament", file.string()});
        Operate({"create-tournament", file.string(), "--starts-in", startsIn, "--hours", "24"});
    }

    static void OpenLobby(Device& player) {
        // Home may greet a returning player with the special offers.
        player.Do("wait 1");
        if (player.Shows("OfferCancel")) {
            player.Do("tap OfferCancel");
            player.Do("wait 1");
        }
        player.Do("tap TournamentButton");
        player.Do("until TournamentJoin 20");
        player.Do("tap TournamentJoin");
        player.Do("until TournamentLobbyTitle 20");
        // The lobby reads the cup again a second after it opens.
        player.Do("wait 2");
    }
    static void LeaveLobby(Device& player) {
        player.Do("key escape");
        player.Do("until TournamentButton 10");
    }
    static void Accept(Device& player) {
        player.Do("until PopUpAccept 10");
        player.Do("tap PopUpAccept");
        player.Do("wait 1");
    }
    static void Register(Device& player, const std::string& name) {
        for (const auto& [field, text] : {std::pair{"TournamentNameInput", name},
                                          {"TournamentPhoneInput", "0501234567"},
                                          {"TournamentEmailInput", name + "@example.org"}}) {
            player.Do(std::string("tap ") + field);
            player.Do("type " + text);
        }
        player.Do("tap RegisterButton");
        Accept(player);
        Accept(player);
    }
    /// Both players register for the cup, which then begins with the changes given, and they meet in a match.
    /// `begin` changes the cup as it begins; by default it starts now and lasts a day.
    void RegisterAndMeet(const std::function<void(Json&)>& change, const std::function<void()>& begin = {}) {
        ChangeCupData(change);
        for (std::size_t index = 0; index < Players.size(); ++index) {
            OpenLobby(Players[index]);
            Register(Players[index], fmt::format("Player{}x", index + 1));
            Await("the registration", [&] { return Players[index].Shows("ScoreText"); });
            LeaveLobby(Players[index]);
        }
        if (begin) {
            begin();
        } else {
            ChangeCupData(change, "0");
        }
        for (Device& player : Players) {
            OpenLobby(player);
            Await("the start", [&] { return player.Shows("ReadyButton"); });
        }
        for (Device& player : Players) JoinRoom(player, [&] { player.Do("tap ReadyButton"); });
        for (Device& player : Players) AwaitElement(player, "MatchBar");
    }

    static bool ShowsText(Device& player, const std::string& text) {
        const Json tree = player.Do("tree");
        for (const auto& node : tree["nodes"]) {
            if (node.value("text", "") == text) return true;
        }
        return false;
    }
    static Json Standing(Device& player) {
        const std::string userId = player.Do("whoami")["uid"];
        return player.Do(fmt::format("db get Tournament_V2/{}/RegisteredUsers/{}", Cup, userId))["value"];
    }

    /// The first shooter passes on the powder, the server counts the match as each one's `match`th, and it
    /// runs for the least time that the server pays.
    void BeginCountedMatch(int match) {
        AwaitElement(Players[0], "SkipPowder");
        Players[0].Do("tap SkipPowder");
        AwaitTurn();
        for (Device& player : Players) {
            Await("the entry", [&] {
                const Json standing = Standing(player);
                return standing.is_object() && standing.value("MatchesEntered", 0) == match;
            });
        }
        std::this_thread::sleep_for(server::Entry::LeastMatchTime);
    }
};

TEST_F(TournamentMatch, TwoPlayersRegisterPlayTheirMatchesToTheLimitAndClaimOnce) {
    static constexpr int Limit = 2;
    const auto limited = [](Json& cup) { cup["Data"]["MaxNumberOfGames"] = Limit; };
    ChangeCupData(limited);
    AddPlayers(2);
    for (std::size_t index = 0; index < Players.size(); ++index) {
        Device& player = Players[index];
        const std::int64_t coins = player.Stored("ProfileStats/Coins").get<std::int64_t>();
        OpenLobby(player);
        ASSERT_TRUE(player.Shows("RegisterButton"));
        Register(player, fmt::format("Player{}x", index + 1));
        Await("the registration", [&] { return player.Shows("ScoreText"); });
        EXPECT_FALSE(player.Shows("RegisterButton"));
        EXPECT_EQ(player.Stored("ProfileStats/Coins").get<std::int64_t>(), coins - EntryFee);
        LeaveLobby(player);
    }

    // The cup begins, and they play all of their matches, each from the lobby.
    ChangeCupData(limited, "0");
    for (int match = 1; match <= Limit; ++match) {
        SCOPED_TRACE(match);
        for (Device& player : Players) {
            OpenLobby(player);
            Await("the start", [&] { return player.Shows("ReadyButton"); });
            EXPECT_EQ(player.TextOf("MatchesRemainingText"),
                      fmt::format("{} out of {}", Limit - match + 1, Limit));
        }
        for (Device& player : Players) JoinRoom(player, [&] { player.Do("tap ReadyButton"); });
        EXPECT_TRUE(Players[0].Shows("MatchBar") ||
                    Players[0].TextOf("TournamentStatusText") == "Preparing Your Next Match");
        for (Device& player : Players) AwaitElement(player, "MatchBar");
        BeginCountedMatch(match);
        FinishMatch();
        // A win scores 3, and both report their result.
        Await("the result", [&] {
            int total = 0;
            for (Device& player : Players) total += Standing(player).value("Score", 0);
            return total == 3 * match;
        });
        for (Device& player : Players) {
            player.Do("tap ResultsContinue");
            AwaitElement(player, "TournamentButton", 30);
        }
    }

    // No match is left, and the standings lead with the best score.
    std::vector<int> scores;
    for (Device& player : Players) scores.push_back(Standing(player).value("Score", 0));
    EXPECT_EQ(scores[0] + scores[1], 3 * Limit) << "each match has one winner";
    for (Device& player : Players) {
        OpenLobby(player);
        Await("the lobby", [&] { return player.Shows("MatchesRemainingText"); });
        EXPECT_EQ(player.TextOf("MatchesRemainingText"), fmt::format("0 out of {}", Limit));
        EXPECT_FALSE(player.Shows("ReadyButton"));
        player.Do("tap LeaderboardAllToggle");
        Await("the standings", [&] { return player.Shows("StandingScore"); });
        EXPECT_EQ(player.TextOf("StandingScore"), std::to_string(std::ranges::max(scores)));
        LeaveLobby(player);
    }

    // The cup ends; whoever has scored has reached the lowest tier, and claims it once.
    Operate({"close-tournament", Cup});
    for (std::size_t index = 0; index < Players.size(); ++index) {
        Device& player = Players[index];
        const std::int64_t coins = player.Stored("ProfileStats/Coins").get<std::int64_t>();
        OpenLobby(player);
        if (scores[index] == 0) {
            Wait(2);
            EXPECT_FALSE(player.Shows("ClaimRewardsButton"));
            continue;
        }
        Await("the prize tier", [&] { return player.Shows("ClaimRewardsButton"); });
        EXPECT_FALSE(player.Shows("MatchToggle"));
        player.Do("tap ClaimRewardsButton");
        AwaitElement(player, "TournamentPrizeContinue");
        EXPECT_FALSE(player.Shows("ClaimRewardsButton"));
        Await("the coins",
              [&] { return player.Stored("ProfileStats/Coins").get<std::int64_t>() == coins + 1000; });
        player.Do("tap TournamentPrizeContinue");
        Wait(1);
        EXPECT_FALSE(player.Shows("ClaimRewardsButton"));
        LeaveLobby(player);
        OpenLobby(player);
        Wait(2);
        EXPECT_FALSE(player.Shows("ClaimRewardsButton")) << "the prize is claimed once";
    }
}

TEST_F(TournamentMatch, APlayerShortOfTheFeeAndOneTooManyAreRefused) {
    ChangeCupData([](Json& cup) {
        cup["Data"]["EntryFee"] = 5000;
        cup["LobbyStats"]["MaximumPlayerCount"] = 1;
    });
    AddPlayers(2);
    Device& poor = Players[0];
    Device& late = Players[1];
    OpenLobby(poor);
    Register(poor, "Player1x");
    AwaitElement(poor, "FailureBanner", 10);
    EXPECT_TRUE(ShowsText(poor, "Something went wrong"));
    EXPECT_TRUE(Standing(poor).is_null());
    EXPECT_TRUE(poor.Shows("RegisterButton"));
    LeaveLobby(poor);

    ChangeCupData([](Json& cup) { cup["LobbyStats"]["MaximumPlayerCount"] = 1; });
    // The late one looks while there is room, and asks after the last place has gone.
    OpenLobby(late);
    OpenLobby(poor);
    Register(poor, "Player1x");
    Await("the registration", [&] { return poor.Shows("ScoreText"); });
    Register(late, "Player2x");
    AwaitElement(late, "FailureBanner", 10);
    EXPECT_TRUE(ShowsText(late, "The tournament is full"));
    EXPECT_TRUE(Standing(late).is_null());
}

TEST_F(TournamentMatch, AVoiceCupJoinsTheRoomsChannelWithoutALoginOfItsOwn) {
    // Microphones that hear silence.
    const auto silence = Folder() / "silence.raw";
    ASSERT_TRUE(base::WriteFileAtomically(silence, std::string(1, '\0')));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", silence.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    AddPlayers(2);
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"}) unsetenv(name);
    RegisterAndMeet([](Json& cup) { cup["Data"]["IsVoiceActivated"] = true; });
    Await("the channel", [&] {
        return Players[0].Do("voice")["channel"].is_string() && Players[1].Do("voice")["channel"].is_string();
    });
    EXPECT_EQ(Players[0].Do("voice")["channel"], Players[1].Do("voice")["channel"]);
    EXPECT_TRUE(Players[0].Shows("MicButton"));
}

TEST_F(TournamentMatch, AMatchLeftCountsAsLostAndTheStayerWinsIt) {
    AddPlayers(2);
    RegisterAndMeet([](Json&) {});
    AwaitElement(Players[0], "SkipPowder");
    Players[0].Do("tap SkipPowder");
    AwaitTurn();
    Device& stayer = Players[0];
    Device& leaver = Players[1];
    for (Device& player : Players) {
        Await("the entry", [&] {
            const Json standing = Standing(player);
            return standing.is_object() && standing.value("MatchesEntered", 0) == 1;
        });
    }
    std::this_thread::sleep_for(server::Entry::LeastMatchTime);
    leaver.Do("tap MatchSettingsButton");
    for (const char* button : {"LeaveMatch", "PopUpAccept"}) {
        AwaitElement(leaver, button);
        leaver.Do(fmt::format("tap {}", button));
    }
    Gone.push_back(&leaver);
    AwaitElement(leaver, "TournamentButton", 30);

    // A stand-in takes the leaver's seat, and the stayer plays the match to its end.
    FinishMatch();
    ASSERT_TRUE(stayer.Shows("ResultsWin"));
    Await("the result", [&] { return Standing(stayer).value("Score", 0) == 3; });
    const Json standing = Standing(leaver);
    EXPECT_EQ(standing.value("MatchesEntered", 0), 1);
    EXPECT_EQ(standing.value("Score", -1), 0);

    // The leaver's lobby counts the match as played, and its standings put him below the stayer.
    OpenLobby(leaver);
    Await("the lobby", [&] { return leaver.Shows("MatchesRemainingText"); });
    EXPECT_EQ(leaver.TextOf("MatchesRemainingText"), "9 out of 10");
    EXPECT_EQ(leaver.TextOf("ScoreText"), "0");
    const Json rows = leaver.Do(fmt::format("db get Tournament_V2/{}/Leaderboards/Current", Cup))["value"];
    ASSERT_TRUE(rows.is_array()) << rows;
    const auto id = [](Device& player) { return player.Do("whoami")["uid"].get<std::string>(); };
    std::vector<std::pair<std::string, int>> order;
    // A row's keys are "0" to "4", so it reads as an array.
    for (const auto& row : rows) order.emplace_back(row.at(0), row.at(1));
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{id(stayer), 3}, {id(leaver), 0}}));
}

/// The server's clock runs behind the games', as the margin before a cup's end allows for, so that how fast
/// the games' clocks run does not decide whether their results come in time.
class TournamentEnd : public TournamentMatch {
protected:
    TournamentEnd() : TournamentMatch({"--clock-offset=-10m"}) {}

    static std::int64_t MachineTime() {
        return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    }
};

TEST_F(TournamentEnd, AMatchStillRunningAsTheCupEndsIsFinishedByItsScores) {
    AddPlayers(2);
    const auto endsSoon = [this] {
        ChangeCupData(
            [](Json& cup) {
                cup["LobbyStats"]["StartDate"]["value"] = MachineTime() - 20 * 60'000;
                cup["LobbyStats"]["EndDate"]["value"] = MachineTime() + 90'000;
            },
            "");
    };
    RegisterAndMeet([](Json&) {}, endsSoon);
    BeginCountedMatch(1);
    // One puck goes down in the first shot, and nobody shoots again.
    Device* scorer = Shoot();
    ASSERT_TRUE(scorer);
    scorer->Do("place 1 12.3 12.3");
    Await("the shot's end", [&] { return scorer->Do("board")["scores"] != Json::array({0, 0}); });
    EXPECT_FALSE(scorer->Shows("ResultsContinue")) << "the match ends by the cup's clock, not by its pucks";

    for (Device& player : Players) AwaitElement(player, "ResultsContinue", 120);
    Device& other = scorer == &Players[0] ? Players[1] : Players[0];
    EXPECT_TRUE(scorer->Shows("ResultsWin"));
    EXPECT_TRUE(other.Shows("ResultsLose"));
    Await("the result", [&] { return Standing(*scorer).value("Score", 0) == 3; });
    EXPECT_EQ(Standing(other).value("Score", -1), 0);
}

}  // namespace
}  // namespace test
