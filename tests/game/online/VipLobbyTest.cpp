// VIP rooms through their screens, among players in processes of their own against a real server.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

#include "base/Files.h"
#include "base/Picture.h"
#include "game/online/VipTable.h"

namespace test {
namespace {

using VipLobby = VipTable;

// Adds the sharing step to the VIP table. A fixture of its own leaves the other tests here on the
// plain one, under the alias VipLobby.
class VipCard : public VipTable {
protected:
    /// Shares the room that the player is in, and returns the picture that went out with its text.
    base::Picture ShareRoom(Device& player, const std::string& room);
};

// The shared text is read before the tap and then polled until it differs, as the share comes some
// time after the tap. The text of an earlier share may still be there, so waiting for a text that
// is merely not empty could return the last room's card. It follows that two shares in a row must
// differ in text, as they do when each is of another room.
base::Picture VipCard::ShareRoom(Device& player, const std::string& room) {
    const std::string before = player.Do("shared")["text"];
    player.Do("tap VipShare");
    Await("the share", [&] { return player.Do("shared")["text"] != before; }, 20);
    const Json shared = player.Do("shared");
    // The id goes out in two groups, so room "123456" must be found in the text as "123-456".
    EXPECT_THAT(shared["text"].get<std::string>(),
                testing::HasSubstr(room.substr(0, 3) + "-" + room.substr(3)));
    const std::string file = shared["picture"];
    EXPECT_EQ(std::filesystem::path(file).filename(), "WhatsAppShare.png");
    const auto bytes = base::ReadFile(file);
    // ADD_FAILURE stands here because the ASSERT macros return without a value and so cannot be
    // used in a function that returns a picture. The test goes on with an empty picture, and the
    // caller's size checks come next.
    if (!bytes) {
        ADD_FAILURE() << "no picture at " << file;
        return {};
    }
    // A file that does not decode is reported and turned into an empty picture, so the caller
    // always gets something that it can measure.
    auto picture = base::Picture::Decode(*bytes);
    if (!picture) ADD_FAILURE() << file << " is not a picture";
    return picture.value_or(base::Picture());
}

// Counts the different colours of a picture, leaving out the fourth byte of each pixel. The three
// others are packed into one number: 255, 128, 0 becomes 0xFF8000, so two pixels are equal in the
// set exactly when all three bytes are.
std::size_t ColoursOf(const base::Picture& picture) {
    std::set<std::uint32_t> colours;
    // The test is on at + 3, not on the size less 3, which would wrap round for an empty picture.
    // An empty one gives no colours, and a cut-off last pixel is skipped.
    for (std::size_t at = 0; at + 3 < picture.Pixels.size(); at += 4) {
        colours.insert(std::uint32_t(picture.Pixels[at]) << 16 | std::uint32_t(picture.Pixels[at + 1]) << 8 |
                       picture.Pixels[at + 2]);
    }
    return colours.size();
}

TEST_F(VipLobby, APlayerMakesARoomAnotherJoinsItFromTheListAndTheyPlay) {
    AddVipPlayers(2);
    Device& master = Players[0];
    Device& guest = Players[1];
    // With no choices the popup's own defaults are confirmed, which give a public room for two.
    const std::string room = CreateRoom(master, {});
    // An ASSERT, since the id is cut into two halves below and every later step looks the room up
    // by it.
    ASSERT_EQ(room.size(), 6u);
    // Alone in a public room, the master waits for another player.
    EXPECT_FALSE(master.Shows("VipBegin"));

    OpenLobby(guest);
    AwaitElement(guest, "VipJoin-" + room);
    guest.Do("tap VipJoin-" + room);
    // A room of two uses places 0 and 2 of the board, so the guest's free chair is VipSit2 and not
    // VipSit1.
    AwaitElement(guest, "VipSit2");
    EXPECT_EQ(guest.TextOf("VipRoomId"), room.substr(0, 3) + "-" + room.substr(3));
    EXPECT_FALSE(guest.Shows("VipSit0")) << "the master sits at place 0";
    guest.Do("tap VipSit2");
    // The button reaches the master once the guest's seating has come to his device, so this wait
    // also covers the checks below it.
    AwaitElement(master, "VipBegin");
    EXPECT_FALSE(guest.Shows("VipBegin"));
    EXPECT_FALSE(master.Shows("VipSit2"));

    master.Do("tap VipBegin");
    DeclineMicrophone();
    AwaitFirstTurn();
    Play(2);
    // After the turns played, someone must still come to a turn: the match goes on and has not
    // stalled at its opening.
    EXPECT_NE(AwaitTurn(), nullptr);
}

// Each game type, public and with a code, as another player's list shows it.
TEST_F(VipLobby, RoomsOfEachGameTypeAndPrivacyAreListedAsTheyWereMade) {
    AddVipPlayers(2);
    Device& master = Players[0];
    Device& guest = Players[1];
    OpenLobby(guest);
    // One round of the test: the buttons to tap in the popup, and what the row in the guest's list
    // must then show.
    struct Made {
        std::vector<std::string> Choices;
        std::string Shown;
        bool Private;
        bool Versus;
    };
    const std::vector<Made> rooms{
        {{"VipModeTwo"}, "Two Players", false, true},
        {{"VipModeTeams"}, "Teams", false, false},
        {{"VipModeFree"}, "Free For All", false, false},
        {{"VipModeTwo", "VipPrivacyPrivate"}, "Two Players", true, true},
        {{"VipModeTeams", "VipPrivacyPrivate"}, "Teams", true, false},
        {{"VipModeFree", "VipPrivacyPrivate"}, "Free For All", true, false},
    };
    // The room of the round before, empty in the first round. The names of a row's parts, such as
    // RowGameType, carry no room id, so the old row must be gone before they are read, or the
    // checks could meet the wrong room.
    std::string previous;
    for (const Made& made : rooms) {
        SCOPED_TRACE(made.Shown + (made.Private ? ", with a code" : ", public"));
        const std::string room = CreateRoom(master, made.Choices);
        // The list is asked for again at each poll, and the round goes on when the new room is in
        // it and the last one is out.
        Await("the room in the list", [&] {
            guest.Do("tap VipRefresh");
            return guest.Shows("VipJoin-" + room) &&
                   (previous.empty() || !guest.Shows("VipJoin-" + previous));
        });
        EXPECT_EQ(guest.TextOf("RowGameType"), made.Shown);
        EXPECT_EQ(guest.Shows("RowLock"), made.Private);
        EXPECT_EQ(guest.Shows("RowVersus"), made.Versus);
        EXPECT_EQ(guest.Shows("RowPlace3"), !made.Versus) << "a room of two shows two places";
        if (made.Versus) {
            // The order of the places is checked by where they are drawn: the first number of a
            // node's rect is its left edge.
            const Json nodes = guest.Do("tree")["nodes"];
            const auto left = [&](const std::string& name) {
                for (const Json& node : nodes) {
                    if (node["name"] == name) return node["rect"][0].get<double>();
                }
                // A name that is not in the tree gives -1. A missing versus mark then fails the
                // first comparison, as no place on the screen lies left of that.
                return -1.0;
            };
            EXPECT_LT(left("RowPlace0"), left("RowVersus"));
            EXPECT_LT(left("RowVersus"), left("RowPlace1")) << "the mark stands between the two";
        }
        // A private room is played for nothing, whatever table it was made at; a public one shows
        // the stake of the table that the popup had chosen.
        EXPECT_EQ(guest.TextOf("RowStake"), made.Private ? "0" : "500");
        // The master must be out before he can make the next room, and his leaving is what takes
        // this one off the list.
        LeaveRoom(master);
        previous = room;
    }
}

TEST_F(VipLobby, AQuickJoinFindsAWaitingPublicRoomOfTheChosenTableAndType) {
    AddVipPlayers(2);
    Device& master = Players[0];
    Device& guest = Players[1];
    // The type is chosen here and again in the guest's popup below; the table is left at the
    // default. A quick join has to match on both.
    const std::string room = CreateRoom(master, {"VipModeFree"});
    OpenLobby(guest);
    guest.Do("tap VipQuickJoin");
    guest.Do("until VipJoinConfirm 5");
    guest.Do("tap VipModeFree");
    // Past the card of every table, to the cheapest.
    guest.Do("tap VipTableNext");
    guest.Do("tap VipJoinConfirm");
    AwaitElement(guest, "VipRoomId");
    EXPECT_EQ(guest.TextOf("VipRoomId"), room.substr(0, 3) + "-" + room.substr(3));
    // Place 3 exists in rooms of four alone, so its chair shows that the guest did not land in a
    // room of two.
    EXPECT_TRUE(guest.Shows("VipSit3")) << "a room for four";
}

TEST_F(VipLobby, APrivateRoomIsFoundByItsIdOpensWithItsCodeAndPassesToASeatedPlayer) {
    AddVipPlayers(3);
    Device& master = Players[0];
    Device& heir = Players[1];
    Device& visitor = Players[2];
    // The popup is worked by hand here, as the code must be read from it before it is confirmed
    // and compared with the one in the room.
    OpenLobby(master);
    master.Do("tap VipCreateRoom");
    master.Do("until VipCreateConfirm 5");
    master.Do("tap VipModeTeams");
    master.Do("tap VipPrivacyPrivate");
    const std::string code = master.TextOf("VipSecretText");
    master.Do("tap VipCreateConfirm");
    AwaitElement(master, "VipRoomCodeText");
    EXPECT_EQ(master.TextOf("VipRoomCodeText"), code) << "the room has the code that the popup showed";
    EXPECT_FALSE(master.Shows("VipRoomStake")) << "a private room has no stakes";
    // A private room may begin at once: bots take the free seats.
    EXPECT_TRUE(master.Shows("VipBegin"));
    // The board shows the id as "123-456", while the list's buttons are named by the bare digits,
    // so the dash is taken out.
    std::string room = master.TextOf("VipRoomId");
    std::erase(room, '-');

    // Searching: no room has a five-digit id, and an emptied field brings the list back.
    OpenLobby(heir);
    AwaitElement(heir, "VipJoin-" + room);
    heir.Do("tap VipSearchInput");
    heir.Do("type 10000");
    EXPECT_TRUE(heir.Shows("VipNoRoomFound"));
    EXPECT_FALSE(heir.Shows("VipJoin-" + room));
    // One backspace for each digit of 10000, which leaves the field empty.
    for (int typed = 0; typed < 5; ++typed) heir.Do("key backspace");
    EXPECT_TRUE(heir.Shows("VipJoin-" + room));
    heir.Do("type " + room);
    EXPECT_TRUE(heir.Shows("VipJoin-" + room));
    EXPECT_FALSE(heir.Shows("VipNoRoomFound"));

    // A wrong code leaves the popup open for another try.
    heir.Do("tap VipJoin-" + room);
    heir.Do("until VipPasswordInput 5");
    // The code is drawn at random and may itself be 1234, in which case 4321 is the wrong one to
    // type.
    heir.Do("type " + std::string(code == "1234" ? "4321" : "1234"));
    heir.Do("tap VipPasswordEnter");
    heir.Do("wait 0.3");
    EXPECT_TRUE(heir.Shows("FailureBanner"));
    EXPECT_TRUE(heir.Shows("VipPasswordInput"));
    // Nothing is deleted first, unlike in the search field: this step counts on the refused code
    // being gone from the input.
    heir.Do("type " + code);
    heir.Do("tap VipPasswordEnter");
    AwaitElement(heir, "VipSit1");
    heir.Do("tap VipSit1");

    // A visitor who never sits down.
    OpenLobby(visitor);
    AwaitElement(visitor, "VipJoin-" + room);
    visitor.Do("tap VipJoin-" + room);
    visitor.Do("until VipPasswordInput 5");
    visitor.Do("type " + code);
    visitor.Do("tap VipPasswordEnter");
    AwaitElement(visitor, "VipRoomId");
    // The master may not go before the seating has reached the other devices. Otherwise he could
    // leave a room in which, as far as they know, nobody else sits.
    Await("the heir's seat on every board",
          [&] { return !visitor.Shows("VipSit1") && !master.Shows("VipSit1"); });

    // The master goes: the seated player takes the room over, and may begin.
    master.Do("tap VipLeave");
    Gone.push_back(&master);
    // The visitor is in the room too but has no seat, so the room must pass over him to the heir.
    AwaitElement(heir, "VipBegin");
    EXPECT_FALSE(visitor.Shows("VipBegin"));
    Await("the master's seat freed", [&] { return heir.Shows("VipSit0") && visitor.Shows("VipSit0"); });
    // The code belongs to the room and not to its maker, so it stays the same when the room
    // changes hands.
    EXPECT_EQ(heir.TextOf("VipRoomCodeText"), code);

    // Beginning sends the visitor out, and the heir plays the bots.
    heir.Do("tap VipBegin");
    AwaitElement(visitor, "PopUpTitle", 30);
    EXPECT_EQ(visitor.TextOf("PopUpTitle"), "The match has started");
    Gone.push_back(&visitor);
    AwaitElement(heir, "PopUpReject");
    heir.Do("tap PopUpReject");
    AwaitElement(heir, "SkipPowder");
    heir.Do("tap SkipPowder");
    // Without a first turn there is nothing to play, so the test stops here instead of failing
    // again at each later step.
    ASSERT_NE(AwaitTurn(), nullptr);
    Play(2);
    EXPECT_TRUE(visitor.Shows("VipCreateRoom")) << "the visitor is back in the lobby";
}

TEST_F(VipCard, ASharedRoomGoesOutWithAPictureOfItsInvitationCard) {
    AddVipPlayers(1);
    Device& master = Players[0];
    const std::string open = CreateRoom(master, {});
    const base::Picture openCard = ShareRoom(master, open);
    // These stop the test when ShareRoom came back with an empty picture, before its colours are
    // counted.
    ASSERT_EQ(openCard.Width, 512);
    ASSERT_EQ(openCard.Height, 512);
    // Drawn, not blank: a ground, text and a picture.
    EXPECT_GT(ColoursOf(openCard), 200u);
    EXPECT_FALSE(master.Shows("VipCardRoomId")) << "the card shows only while it is captured";

    // The second card needs a second room, which the master can make once he has left the first.
    // Its type and privacy differ as well as its id.
    LeaveRoom(master);
    const std::string coded = CreateRoom(master, {"VipModeTeams", "VipPrivacyPrivate"});
    const base::Picture codedCard = ShareRoom(master, coded);
    ASSERT_EQ(codedCard.Width, 512);
    ASSERT_EQ(codedCard.Height, 512);
    EXPECT_NE(codedCard, openCard) << "another room, another card";
}

TEST_F(VipLobby, ALinkToARoomTakesAMemberStraightIntoIt) {
    AddVipPlayers(1);
    Device& master = Players[0];
    // One step from the default table, whose stake is 500 in the list test above. The stake of
    // 1000 that the guest sees at the end is therefore that of the room he was taken to.
    const std::string room = CreateRoom(master, {"VipTableNext"});
    // A new player opens a shared link, which names the room and not its table's card, and is first offered
    // the membership.
    const std::string link =
        fmt::format("https://pelvar.example.org/vip?tierId=VIPTier_1&roomId={}&gameType=0", room);
    // Started by hand, since AddVipPlayers would make him a member, and the test needs one who is
    // not. The reference to the master is used again below, so Players must keep its elements in
    // place when it grows.
    Device& guest = Players.emplace_back(
        std::vector<std::string>{"--server", Url(), "--seed", "7", "--link", link}, Folder() / "guest.log");
    // The first run of a new account, in the order in which its screens come up. Each "until"
    // waits for what the next tap needs, and the popups have to be closed one by one before the
    // home screen can be used.
    for (const char* step : {"until GuestLogin 20",
                             "tap GuestLogin",
                             "until NewAccountName 20",
                             "tap NewAccountName",
                             "type Ravi",
                             "tap NewAccountNext",
                             "until PopUpAccept",
                             "tap PopUpAccept",
                             "until SkipTutorial 20",
                             "until PopUpOk",
                             "tap PopUpOk",
                             "wait 0.5",
                             "tap SkipTutorial",
                             "until PopUpAccept",
                             "tap PopUpAccept",
                             "until MenuButton 20",
                             "until ReferralSkip 5",
                             "tap ReferralSkip",
                             "until NewsClose 5",
                             "tap NewsClose",
                             "until VIPPopupClose 5",
                             "tap VIPPopupClose",
                             "wait 1"})
        guest.Do(step);
    // The coupon has to exist on the server before the guest types its name. Redeeming it makes
    // him a member, with the link still waiting.
    Operate({"add-coupon", "linked", "VIP=3"});
    guest.Do("tap CouponsButton");
    guest.Do("until CouponInput 10");
    guest.Do("tap CouponInput");
    guest.Do("type linked");
    guest.Do("tap RedeemButton");
    guest.Do("until VIPRevealContinue 20");
    guest.Do("tap VIPRevealContinue");
    guest.Do("until CouponContinue 10");
    guest.Do("tap CouponContinue");
    // Once a member, he is taken to the room.
    AwaitElement(guest, "VipSit2", 60);
    EXPECT_EQ(guest.TextOf("VipRoomStake"), "1000");
    guest.Do("tap VipSit2");
    // The guest's sitting down must reach the master, which shows that both are in the same room
    // and not in two of the same look.
    AwaitElement(master, "VipBegin");
}

}  // namespace
}  // namespace test
