// Challenges between two friends, each in a game of their own, against a real server.
#include <algorithm>

#include "game/online/TableTest.h"

namespace test {
namespace {

class Challenge : public TableTest {
protected:
    static std::string Uid(Device& player) { return player.Do("whoami")["uid"].get<std::string>(); }

    /// Bob asks Ann by her player id from the friends tab, and Ann accepts; she is left on her friend list.
    void Befriend(Device& ann, Device& bob) {
        const std::string id = ann.Stored("ProfileData/MiniProfile/PlayerId").get<std::string>();
        if (!bob.Shows("FindFriendToggle")) bob.Do("tap FriendsTab");
        bob.Do("until FindFriendToggle 20");
        bob.Do("tap FindFriendToggle");
        bob.Do("tap SearchInputField");
        bob.Do("wait 0.4");
        bob.Do("key select-all");
        bob.Do("type " + id);
        bob.Do("wait 0.4");
        bob.Do("tap SearchButton");
        const std::string add = Uid(ann) + "/MainActionButton";
        bob.Do("until " + add + " 20");
        bob.Do("tap " + add);
        const std::string requests = "ProfileData/FriendsRequests/Requests/" + Uid(bob);
        Await("the request", [&] { return !ann.Stored(requests).is_null(); }, 20);
        // The request's notification slides over the tabs, and away.
        Wait(6);
        if (!ann.Shows("FriendRequestsToggle")) ann.Do("tap FriendsTab");
        ann.Do("until FriendRequestsToggle 20");
        ann.Do("tap FriendsToggle");
        ann.Do("tap FriendRequestsToggle");
        AwaitElement(ann, Uid(bob), 20);
        ann.Do("tap " + Uid(bob) + "/MainActionButton");
        Await("the friendship", [&] { return bob.Stored("ProfileStats/Friends") == 1; }, 20);
        ann.Do("tap FriendsToggle");
        AwaitElement(ann, Uid(bob), 20);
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

    /// Ann and Bob, friends. An account made in this run hears of invitations only once it has used them, or
    /// from its next start on, so Bob starts again.
    std::pair<Device*, Device*> TwoFriends(std::vector<std::string> options = {}) {
        AddPlayers(1, options);
        std::vector<std::string> kept{"--data-dir", (Folder() / "bob").string()};
        kept.insert(kept.end(), options.begin(), options.end());
        AddPlayers(1, kept);
        Befriend(Players[0], Players[1]);
        const std::string bobId = Uid(Players[1]);
        EXPECT_TRUE(Players[1].Quit());
        Players[1].Kill();
        Device& bob =
            Players.emplace_back(std::vector<std::string>{"--server", Url(), "--seed", "2", kept[0], kept[1]},
                                 Folder() / "bob-again.log");
        bob.Do("wait 5");
        if (bob.Shows("GuestLogin")) bob.Do("tap GuestLogin");
        bob.Do("until MenuButton 30");
        bob.Do("wait 2.5");
        for (const char* popup : {"ReferralSkip", "NewsClose", "OfferCancel"}) {
            if (!bob.Shows(popup)) continue;
            bob.Do(std::string("tap ") + popup);
            bob.Do("wait 1");
        }
        Device& ann = Players[0];
        Await("Bob on line", [&] { return ann.Do(StateOf(bobId))["value"] == 1; }, 40);
        return {&ann, &bob};
    }

    static std::string StateOf(const std::string& userId) {
        return "db get Users-V2/" + userId + "/ProfileData/OnlineStatus/State";
    }

    std::vector<int> Scores() { return Players[0].Do("board")["scores"]; }
};

TEST_F(Challenge, FromTheCardAcceptedPlayedAndEachStakePaidOnce) {
    const auto [annAt, bobAt] = TwoFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;

    ChallengeFromCard(ann, bob);
    AwaitElement(bob, "InviteAccept", 20);
    EXPECT_EQ(bob.TextOf("InviteSenderName"),
              ann.Stored("ProfileData/MiniProfile/DisplayName").get<std::string>());
    bob.Do("tap InviteAccept");
    AwaitFirstTurn();
    FinishMatch();
    const std::vector<int> scores = Scores();
    ExpectSettled(ann, scores.at(0) == std::ranges::max(scores));
    ExpectSettled(bob, scores.at(1) == std::ranges::max(scores));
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
    // Unanswered, the invitation declines itself once, and the rings go with it.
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
    EXPECT_TRUE(ann.Do("db get Game-Invites-V2/" + Uid(bob) + "/In")["value"].is_null());

    // In a match: the row says so, and the next challenge is not held up.
    bob.Do("net on");
    Await("Bob on line", [&] { return ann.Do(state)["value"] == 1; }, 40);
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
