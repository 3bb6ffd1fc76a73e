// Challenges between two friends, each in a game of their own, against a real server.
#include <algorithm>
#include <tuple>

#include "game/online/FriendsTable.h"
#include "game/online/TableTest.h"

namespace test {
namespace {

class Challenge : public FriendsTable<TableTest> {
protected:
    std::pair<Device*, Device*> TwoFriends(std::vector<std::string> options = {}) {
        return FriendsTable::TwoFriends([this](const auto& given) { AddPlayers(1, given); },
                                        std::move(options));
    }

    /// From Bob's card in the friends tab, at the cheapest table.
    void ChallengeFromCard(Device& ann, Device& bob, const std::string& mode = "ChallengeDefault") {
        ann.Do("tap " + Uid(bob) + "/ProfileButton");
        AwaitElement(ann, mode, 20);
        ann.Do("tap " + mode);
        AwaitElement(ann, "PlayTable0", 20);
        ann.Do("tap PlayTable0");
        AwaitElement(ann, "ChallengeFriendName", 20);
    }

    /// From Bob's row in the friends tab, by the mode picker.
    void ChallengeFromRow(Device& ann, Device& bob) {
        ann.Do("tap " + Uid(bob) + "/MainActionButton");
        AwaitElement(ann, "ModeTwoPlayers", 20);
        ann.Do("tap ModeTwoPlayers");
        AwaitElement(ann, "PlayTable0", 20);
        ann.Do("tap PlayTable0");
        AwaitElement(ann, "ChallengeFriendName", 20);
    }

    /// From the table chooser: the friends page of the cheapest table, and Bob's row on it.
    void ChallengeFromTable(Device& ann, Device& bob) {
        OpenTableFriends(ann);
        ChallengeFromPage(ann, bob);
    }

    void OpenTableFriends(Device& ann) {
        ann.Do("tap HomeTab");
        AwaitElement(ann, "PlayOnline", 20);
        ann.Do("tap PlayOnline");
        AwaitElement(ann, "ModeTwoPlayers", 20);
        ann.Do("tap ModeTwoPlayers");
        AwaitElement(ann, "TableChooser", 20);
        while (ann.Shows("PreviousTable")) ann.Do("tap PreviousTable");
        ann.Do("wait 0.5");
        ann.Do("tap PlayWithFriends0");
    }

    void ChallengeFromPage(Device& ann, Device& bob) {
        AwaitElement(ann, Uid(bob), 20);
        ann.Do("tap TableFriendRows/" + Uid(bob) + "/MainActionButton");
        AwaitElement(ann, "WaitFriendName", 20);
    }

    void AwaitFailure(Device& player, const std::string& text) {
        Await(
            "the banner",
            [&] {
                const Json nodes = player.Do("tree")["nodes"];
                return std::ranges::any_of(nodes,
                                           [&](const Json& node) { return node.value("text", "") == text; });
            },
            30);
    }

    std::vector<int> Scores() { return Players[0].Do("board")["scores"]; }

    /// Bob accepts, they play to the results, and each pays or is paid his stake once.
    void AcceptAndPlayToTheResults(Device& ann, Device& bob) {
        AwaitElement(bob, "InviteAccept", 20);
        bob.Do("tap InviteAccept");
        AwaitFirstTurn();
        FinishMatch();
        const std::vector<int> scores = Scores();
        ExpectSettled(ann, scores.at(0) == std::ranges::max(scores));
        ExpectSettled(bob, scores.at(1) == std::ranges::max(scores));
    }

    /// Ann and Cara are both friends of Bob, who has started again to hear their challenges.
    std::tuple<Device*, Device*, Device*> ThreeFriends() {
        AddPlayers(1);
        const std::vector<std::string> kept{"--data-dir", (Folder() / "bob").string()};
        AddPlayers(1, kept);
        AddPlayers(1);
        Device& bobBefore = Players[1];
        Befriend(Players[0], bobBefore);
        Ask(bobBefore, Players[2]);
        Answer(Players[2], bobBefore, "MainActionButton");
        Await("both friendships", [&] { return bobBefore.Stored("ProfileStats/Friends") == 2; }, 20);
        const std::string bobId = Uid(bobBefore);
        Device& bob = StartAgain(bobBefore, kept);
        for (Device* challenger : {&Players[0], &Players[2]})
            Await("Bob on line", [&] { return challenger->Do(StateOf(bobId))["value"] == 1; }, 40);
        return {&Players[0], &bob, &Players[2]};
    }
};

TEST_F(Challenge, FromTheCardAcceptedPlayedAndEachStakePaidOnce) {
    const auto [annAt, bobAt] = TwoFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;

    ChallengeFromCard(ann, bob);
    AwaitElement(bob, "InviteAccept", 20);
    EXPECT_EQ(bob.TextOf("InviteSenderName"),
              ann.Stored("ProfileData/MiniProfile/DisplayName").get<std::string>());
    AcceptAndPlayToTheResults(ann, bob);
}

TEST_F(Challenge, FromTheTableChooserAcceptedPlayedAndEachStakePaidOnce) {
    const auto [annAt, bobAt] = TwoFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;

    ChallengeFromTable(ann, bob);
    EXPECT_EQ(ann.TextOf("WaitFriendName"),
              bob.Stored("ProfileData/MiniProfile/DisplayName").get<std::string>());
    AcceptAndPlayToTheResults(ann, bob);
}

TEST_F(Challenge, DeclinedOnTheTableChooserItLeadsBackToTheFriendsWhoCanBeChallengedAgain) {
    const auto [annAt, bobAt] = TwoFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;

    ChallengeFromTable(ann, bob);
    AwaitElement(bob, "InviteDecline", 20);
    bob.Do("tap InviteDecline");
    Await("the refusal", [&] { return !ann.Shows("WaitFriendName") && !bob.Shows("InviteDecline"); }, 20);
    EXPECT_FALSE(ann.Shows("FailureBanner"));
    EXPECT_TRUE(ann.Shows("SecondCard"));

    // Nothing is left holding the back key or the tabs: the way home is open, and the next challenge too.
    for (int page = 0; page < 3; ++page) {
        Wait(1);
        ann.Do("key escape");
    }
    Wait(1);
    ann.Do("tap FriendsTab");
    Wait(1);
    ChallengeFromTable(ann, bob);
    AwaitElement(bob, "InviteAccept", 20);
    bob.Do("tap InviteAccept");
    AwaitFirstTurn();
}

TEST_F(Challenge, TwoAtOnceFromTheTableChooserOneIsShownAndBothChallengersEndFreeToTap) {
    const auto [annAt, bobAt, caraAt] = ThreeFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;
    Device& cara = *caraAt;

    // Both tap Bob's row in the same moment.
    const std::string row = "TableFriendRows/" + Uid(bob) + "/MainActionButton";
    for (Device* challenger : {&ann, &cara}) {
        OpenTableFriends(*challenger);
        AwaitElement(*challenger, Uid(bob), 20);
    }
    for (Device* challenger : {&ann, &cara}) challenger->Do("tap " + row);
    for (Device* challenger : {&ann, &cara}) AwaitElement(*challenger, "WaitFriendName", 20);
    AwaitElement(bob, "InviteDecline", 20);
    const std::string shown = bob.TextOf("InviteSenderName");
    bob.Do("wait 3");
    // The other is refused, not shown in place of the first.
    EXPECT_EQ(bob.TextOf("InviteSenderName"), shown);
    bob.Do("tap InviteDecline");
    // Both hear their answer well before a challenge runs out.
    for (Device* challenger : {&ann, &cara})
        Await("the answer", [&] { return !challenger->Shows("WaitFriendName"); }, 12);

    // Each is back on the list, and the page's own way back answers the tap.
    Wait(2);
    for (Device* challenger : {&ann, &cara}) {
        EXPECT_TRUE(challenger->Shows("SecondCard"));
        EXPECT_FALSE(challenger->Shows("RaycastBlocker"));
        challenger->Do("tap SecondBackButton");
    }
    Wait(1);
    for (Device* challenger : {&ann, &cara}) EXPECT_FALSE(challenger->Shows("SecondCard"));
}

TEST_F(Challenge, DeclinedLeftToRunOutAndThenAcceptedFromTheFriendsTab) {
    const auto [annAt, bobAt] = TwoFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;

    ChallengeFromCard(ann, bob);
    AwaitElement(bob, "InviteDecline", 20);
    bob.Do("tap InviteDecline");
    Await(
        "the refusal", [&] { return !ann.Shows("ChallengeFriendName") && !bob.Shows("InviteDecline"); }, 20);
    // Refused, the challenge blocks nothing: the next one goes out at once.
    // The friends' states are fetched again beneath the loading overlay, and the stake picker stays.
    Wait(3);
    ann.Do("key escape");
    ann.Do("wait 1");
    ann.Do("tap CardClose");
    Wait(1);
    ChallengeFromRow(ann, bob);
    AwaitElement(bob, "InviteAccept", 20);
    // Unanswered, the invitation declines itself once its rings empty, and its sender closes as for a
    // refusal, before his own time-out would tell him that his friend did not answer.
    Await("the countdown", [&] { return !bob.Shows("InviteAccept"); }, 25);
    Await("the refusal", [&] { return !ann.Shows("ChallengeFriendName"); }, 20);
    EXPECT_FALSE(ann.Shows("FailureBanner"));
    Wait(3);
    ann.Do("key escape");
    ann.Do("wait 1");

    ChallengeFromRow(ann, bob);
    AwaitElement(bob, "InviteAccept", 20);
    bob.Do("tap InviteAccept");
    AwaitFirstTurn();
}

TEST_F(Challenge, AFriendInAMatchOrOfflineCannotBeChallenged) {
    const auto [annAt, bobAt] = TwoFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;

    // Off line since his card was opened.
    ann.Do("tap " + Uid(bob) + "/ProfileButton");
    AwaitElement(ann, "ChallengeDefault", 20);
    bob.Do("net off");
    const std::string state = StateOf(Uid(bob));
    Await("Bob off line", [&] { return ann.Do(state)["value"] == 0; }, 40);
    ann.Do("tap ChallengeDefault");
    AwaitElement(ann, "PlayTable0", 20);
    ann.Do("tap PlayTable0");
    AwaitFailure(ann, "The invitation could not be sent");
    EXPECT_FALSE(ann.Shows("ChallengeFriendName"));

    // In a match: the row says so, and the next challenge is not held up.
    bob.Do("net on");
    Await("Bob on line", [&] { return ann.Do(state)["value"] == 1; }, 40);
    EXPECT_TRUE(bob.Do("db get Game-Invites-V2/" + Uid(bob) + "/In")["value"].is_null());
    Queue(bob, "ModeTwoPlayers");
    Await("Bob in a room", [&] { return ann.Do(state)["value"] == 2; }, 40);
    ann.Do("key escape");
    ann.Do("wait 1");
    ann.Do("tap CardClose");
    ann.Do("wait 1");
    Wait(16);
    ann.Do("tap " + Uid(bob) + "/MainActionButton");
    AwaitFailure(ann, "This player is in a match");
}

}  // namespace
}  // namespace test
