#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/online/Device.h"

namespace test {

/// Two players made friends through their friends tabs, on any kind of table.
template <class Table>
class FriendsTable : public Table {
protected:
    /// Adds players with the given options, as the table makes them.
    using AddPlayer = std::function<void(const std::vector<std::string>& options)>;

    static std::string Uid(Device& player) { return player.Do("whoami")["uid"].template get<std::string>(); }

    static std::string StateOf(const std::string& userId) {
        return "db get Users-V2/" + userId + "/ProfileData/OnlineStatus/State";
    }

    /// Finds the other by player id in the friends tab, and asks them.
    void Ask(Device& asker, Device& asked) {
        const std::string id = asked.Stored("ProfileData/MiniProfile/PlayerId").template get<std::string>();
        if (!asker.Shows("FindFriendToggle")) asker.Do("tap FriendsTab");
        asker.Do("until FindFriendToggle 20");
        asker.Do("tap FindFriendToggle");
        asker.Do("tap SearchInputField");
        asker.Do("wait 0.4");
        asker.Do("key select-all");
        asker.Do("type " + id);
        asker.Do("wait 0.4");
        asker.Do("tap SearchButton");
        const std::string add = Uid(asked) + "/MainActionButton";
        asker.Do("until " + add + " 20");
        asker.Do("tap " + add);
        const std::string requests = "ProfileData/FriendsRequests/Requests/" + Uid(asker);
        this->Await("the request", [&] { return !asked.Stored(requests).is_null(); }, 20);
    }

    /// Opens the requests page and answers with that button of the sender's row.
    void Answer(Device& asked, Device& asker, const std::string& button) {
        // The request's notification slides over the tabs, and away.
        this->Wait(6);
        if (!asked.Shows("FriendRequestsToggle")) asked.Do("tap FriendsTab");
        asked.Do("until FriendRequestsToggle 20");
        asked.Do("tap FriendsToggle");
        asked.Do("tap FriendRequestsToggle");
        const std::string row = Uid(asker);
        this->AwaitElement(asked, row, 20);
        asked.Do("tap " + row + "/" + button);
        this->Await("the answer", [&] { return !asked.Shows(row); }, 20);
    }

    /// Bob asks Ann by her player id from the friends tab, and Ann accepts; she is left on her friend list.
    void Befriend(Device& ann, Device& bob) {
        Ask(bob, ann);
        Answer(ann, bob, "MainActionButton");
        this->Await("the friendship", [&] { return bob.Stored("ProfileStats/Friends") == 1; }, 20);
        ann.Do("tap FriendsToggle");
        this->AwaitElement(ann, Uid(bob), 20);
    }

    /// Ann and Bob, friends, made by `add`. An account made in this run hears of invitations only once it has
    /// used them, or from its next start on, so Bob starts again.
    std::pair<Device*, Device*> TwoFriends(const AddPlayer& add, std::vector<std::string> options = {}) {
        add(options);
        std::vector<std::string> kept{"--data-dir", (this->Folder() / "bob").string()};
        kept.insert(kept.end(), options.begin(), options.end());
        add(kept);
        auto& players = this->Players;
        Befriend(players[0], players[1]);
        const std::string bobId = Uid(players[1]);
        Device& bob = StartAgain(players[1], kept);
        Device& ann = players[0];
        this->Await("Bob on line", [&] { return ann.Do(StateOf(bobId))["value"] == 1; }, 40);
        return {&ann, &bob};
    }

    /// Bob, made with the options `kept`, quits and starts again on his data, on line and past the home
    /// screen's popups; the new process is the last player.
    Device& StartAgain(Device& before, const std::vector<std::string>& kept) {
        auto& players = this->Players;
        EXPECT_TRUE(before.Quit());
        before.Kill();
        Device& bob = players.emplace_back(
            std::vector<std::string>{"--server", this->Url(), "--seed", "2", kept[0], kept[1]},
            this->Folder() / "bob-again.log");
        bob.Do("wait 5");
        if (bob.Shows("GuestLogin")) bob.Do("tap GuestLogin");
        bob.Do("until MenuButton 30");
        bob.Do("wait 2.5");
        for (const char* popup : {"ReferralSkip", "NewsClose", "OfferCancel"}) {
            if (!bob.Shows(popup)) continue;
            bob.Do(std::string("tap ") + popup);
            bob.Do("wait 1");
        }
        return bob;
    }
};

}  // namespace test
