/*
 * Checks the rules of VIP rooms as plain functions, with no server and no screens. Room properties
 * are read into listings, which the lobby filters then sort, search and share; the seat rules work
 * on an array of seats and the actors in them. Small builders supply sound values, and most tests
 * run a table of cases in which a single thing differs from the sound one. Places on the board and
 * seats in the array are counted apart, which matters in rooms of two.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/modes/vip/VipLobbyFilters.h"
#include "game/modes/vip/VipShare.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/vip/VipRoom.h"
#include "game/online/vip/VipSeats.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

// Prices rise along the list, and vip-2 and vip-3 cost the same, so that a tie can be tested.
std::vector<PVL_Tier> Tables() {
    return {{.Id = "vip-1", .Price = 1000},
            {.Id = "vip-2", .Price = 5000},
            {.Id = "vip-3", .Price = 5000},
            {.Id = "vip-4", .Price = 20000}};
}

// A private Free For All room at a known table with one player seated. Every property is valid, so
// a test that changes one knows what the refusal is due to.
hosted::RoomProperties SoundRoom() {
    return {{RoomKeys::Tier, "vip-2"},
            {RoomKeys::GameType, 2},
            {VipRoom::Password, 4321},
            {VipRoom::GameStarted, false},
            {VipRoom::ConfirmedPlayersArray, VipRoom::WriteSeats({"{\"UserId\":\"a\"}", "", "", ""})}};
}

// Read checks the table's id against the list it is given, so the same properties are sound with
// one set of tables and not with another.
TEST(VipRoom, ReadsASoundRoom) {
    const auto room = VipRoom::Read("123456", SoundRoom(), Tables());
    ASSERT_TRUE(room);
    EXPECT_EQ(room->TierId, "vip-2");
    EXPECT_EQ(room->GameType, 2);
    EXPECT_TRUE(room->IsPrivate());
    EXPECT_FALSE(room->Started);
    EXPECT_EQ(room->SeatedPlayers(), 1);

    // From the list, whatever a device put under the code's key, only whether there is a code.
    for (const bool hasCode : {true, false}) {
        const auto listed =
            VipRoom::Read({.Name = "123456", .Properties = SoundRoom(), .HasCode = hasCode}, Tables());
        // The properties still hold the code 4321. A listing takes its privacy from HasCode alone
        // and keeps the public value as its password, so the code cannot reach the lobby this way.
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->IsPrivate(), hasCode);
        EXPECT_EQ(listed->Password, VipRoom::PublicPassword);
    }
}

TEST(VipRoom, SkipsRoomsThatOthersWroteWrongly) {
    // One fault and its name. The function changes a sound set of properties in place.
    struct Case {
        const char* problem;
        std::function<void(hosted::RoomProperties&)> spoil;
    };
    const Case cases[] = {
        {"no table", [](auto& p) { p.erase(RoomKeys::Tier); }},
        {"an unknown table", [](auto& p) { p[RoomKeys::Tier] = "gone"; }},
        {"no game type", [](auto& p) { p.erase(RoomKeys::GameType); }},
        {"an unknown game type", [](auto& p) { p[RoomKeys::GameType] = 3; }},
        {"a negative game type", [](auto& p) { p[RoomKeys::GameType] = -1; }},
        {"a game type of another kind", [](auto& p) { p[RoomKeys::GameType] = "2"; }},
        {"no password", [](auto& p) { p.erase(VipRoom::Password); }},
        {"a password of five digits", [](auto& p) { p[VipRoom::Password] = 12345; }},
        {"no started flag", [](auto& p) { p.erase(VipRoom::GameStarted); }},
        {"no seats", [](auto& p) { p.erase(VipRoom::ConfirmedPlayersArray); }},
        {"seats that do not parse",
         [](auto& p) { p[VipRoom::ConfirmedPlayersArray] = "{\"playersInfo\":["; }},
        {"seats of another shape", [](auto& p) { p[VipRoom::ConfirmedPlayersArray] = "[1,2]"; }},
        {"five seats",
         [](auto& p) { p[VipRoom::ConfirmedPlayersArray] = "{\"playersInfo\":[\"\",\"\",\"\",\"\",\"\"]}"; }},
    };
    // Each case starts from a fresh copy; were the faults to pile up, the first would hide whether
    // the later ones are noticed.
    for (const Case& c : cases) {
        hosted::RoomProperties properties = SoundRoom();
        c.spoil(properties);
        EXPECT_FALSE(VipRoom::Read("123456", properties, Tables())) << c.problem;
    }
}

// A seat's entry is itself JSON text, full of quotes, so the quotes must be escaped on writing and
// come back unchanged. The third seat here has some for that reason.
TEST(VipRoom, SeatsSurviveTheirWireForm) {
    const std::array<std::string, 4> seats{"a", "", "c \"quoted\"", ""};
    EXPECT_EQ(VipRoom::ReadSeats(VipRoom::WriteSeats(seats)), seats);
    // Fewer seats are free ones.
    const auto short_ = VipRoom::ReadSeats("{\"playersInfo\":[\"a\"]}");
    // Stops the test before the result is dereferenced. One entry was given, and the three missing
    // ones must read as empty text.
    ASSERT_TRUE(short_);
    EXPECT_EQ((*short_)[0], "a");
    EXPECT_EQ((*short_)[3], "");
}

TEST(VipRoom, DrawsSixDigitNamesAndFourDigitCodes) {
    // Many seeds stand in for chance and make a failure repeatable. The upper bounds are 999998
    // and 9998, one short of all nines. A name with a leading zero would be caught too: "012345"
    // reads as 12345, below the lower bound.
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        Random::Seed(seed);
        const int name = std::stoi(VipRoom::DrawRoomName());
        EXPECT_GE(name, 100000);
        EXPECT_LE(name, 999998);
        const int code = VipRoom::DrawPassword();
        EXPECT_GE(code, 1000);
        EXPECT_LE(code, 9998);
    }
}

// With 19999 coins the tables at 1000, 5000 and 5000 are within reach and the one at 20000 is not.
// The two at 5000 tie, and vip-2 comes first. Below 1000 there is no table at all, so the result
// is empty.
TEST(VipRoom, ChoosesTheDearestTableTheCoinsCover) {
    EXPECT_FALSE(VipRoom::DearestAffordable(Tables(), 999));
    EXPECT_EQ(VipRoom::DearestAffordable(Tables(), 1000)->Id, "vip-1");
    // The first of equal prices.
    EXPECT_EQ(VipRoom::DearestAffordable(Tables(), 19999)->Id, "vip-2");
    EXPECT_EQ(VipRoom::DearestAffordable(Tables(), 1'000'000)->Id, "vip-4");
}

// Groups of three are counted from the right, as "1-234" shows, and three digits or fewer get no
// dash. A search drops dashes and spaces, so an id can be typed either as it is shown or bare.
TEST(VipRoom, ShowsIdsInGroupsAndSearchesTheDigits) {
    EXPECT_EQ(VipRoom::ShownId("123456"), "123-456");
    EXPECT_EQ(VipRoom::ShownId("1234"), "1-234");
    EXPECT_EQ(VipRoom::ShownId("123"), "123");
    EXPECT_EQ(VipRoom::SearchedId("123-456"), "123456");
    EXPECT_EQ(VipRoom::SearchedId(" 123 456 "), "123456");
    EXPECT_EQ(VipRoom::SearchedId(VipRoom::ShownId("987654")), "987654");
}

// Takes pairs of seat index and actor. Seats that are not named stay as they are built, which is
// free.
VipSeats::Seats SeatsWith(std::initializer_list<std::pair<int, int>> seatedActors) {
    VipSeats::Seats seats;
    for (const auto& [seat, actor] : seatedActors) seats[seat] = {.index = seat, .ActorNumber = actor};
    return seats;
}

// The board has places 0 to 3. A room of two uses the opposite places 0 and 2 for its seats 0 and
// 1, and places 1 and 3 have no seat there. In a room of four, place and seat are the same number.
TEST(VipSeats, TranslatesPlacesOfRoomsOfTwo) {
    EXPECT_EQ(VipSeats::SeatOfPlace(0, true), 0);
    EXPECT_EQ(VipSeats::SeatOfPlace(2, true), 1);
    EXPECT_FALSE(VipSeats::SeatOfPlace(1, true));
    EXPECT_FALSE(VipSeats::SeatOfPlace(3, true));
    EXPECT_EQ(VipSeats::SeatOfPlace(3, false), 3);
    EXPECT_EQ(VipSeats::PlaceOfSeat(1, true), 2);
    EXPECT_EQ(VipSeats::PlaceOfSeat(1, false), 1);
}

TEST(VipSeats, DropsSeatingThatTheSenderHasNoRightTo) {
    // Actor 1, the only one seated, holds seat 0; the cases below try to seat actor 2 or 3 beside
    // him.
    const auto seats = SeatsWith({{0, 1}});
    // The expected value is a seat and not a place, so place 2 of a room of two comes out as seat
    // 1. An empty one means that the call is dropped.
    struct Case {
        const char* what;
        bool twoSeats;
        bool started;
        int place;
        int actor;
        int sender;
        std::optional<int> seat;
    };
    const Case cases[] = {
        {"a free seat of one's own", false, false, 2, 2, 2, 2},
        {"place 2 of a room of two", true, false, 2, 2, 2, 1},
        {"a place beyond the room", false, false, 4, 2, 2, std::nullopt},
        {"a negative place", false, false, -1, 2, 2, std::nullopt},
        {"a place that a room of two lacks", true, false, 1, 2, 2, std::nullopt},
        {"a seat held by another", false, false, 0, 2, 2, std::nullopt},
        {"someone else's actor", false, false, 2, 3, 2, std::nullopt},
        {"no actor", false, false, 2, 0, 0, std::nullopt},
        {"after the start", false, true, 2, 2, 2, std::nullopt},
    };
    // The first two cases are the allowed ones, and each later case breaks one condition of
    // theirs. The case without an actor has sender and actor equal, so that being one's own
    // seating is not enough.
    for (const Case& c : cases) {
        EXPECT_EQ(VipSeats::SeatFor(seats, c.twoSeats, c.started, c.place, c.actor, c.sender), c.seat)
            << c.what;
    }
}

// Actor 2 may free seat 1, which is his, but not seat 0, which is actor 1's. As master, actor 1
// may free seat 1 as well, though not a seat 7 that does not exist.
TEST(VipSeats, LetsOnlyTheMasterFreeOthersSeats) {
    const auto seats = SeatsWith({{0, 1}, {1, 2}});
    EXPECT_TRUE(VipSeats::MayUnseat(seats, false, 1, 2, false));
    EXPECT_FALSE(VipSeats::MayUnseat(seats, false, 0, 2, false));
    EXPECT_TRUE(VipSeats::MayUnseat(seats, false, 1, 1, true));
    EXPECT_FALSE(VipSeats::MayUnseat(seats, true, 2, 1, true));
    EXPECT_FALSE(VipSeats::MayUnseat(seats, false, 7, 1, true));
    // Looks up a player's seat by his actor number. An actor who has not sat down has none.
    EXPECT_EQ(VipSeats::SeatOf(seats, 2), 1);
    EXPECT_FALSE(VipSeats::SeatOf(seats, 5));
    // A free seat's actor is no player's.
    EXPECT_FALSE(VipSeats::SeatOf(seats, -1));
}

TEST(VipSeats, LetsTheMasterBeginWithAnotherHumanOrAtOnceInAPrivateRoom) {
    // Seats are given as seat and actor, with actor 1 as the master throughout.
    struct Case {
        const char* what;
        VipSeats::Seats seats;
        bool isPrivate;
        bool teams;
        bool begins;
    };
    const Case cases[] = {
        {"a private room, alone", SeatsWith({{0, 1}}), true, false, true},
        {"a public room, alone", SeatsWith({{0, 1}}), false, false, false},
        {"a public room of two", SeatsWith({{0, 1}, {1, 2}}), false, false, true},
        {"another, with the master unseated", SeatsWith({{1, 2}}), false, false, true},
        {"teams, one team only", SeatsWith({{0, 1}, {2, 2}}), false, true, false},
        {"teams, a human on each side", SeatsWith({{0, 1}, {3, 2}}), false, true, true},
    };
    // A private room needs nobody else. A public one needs a human other than the master, who need
    // not sit himself. For teams the humans must also be on both sides: seats 0 and 2 are one
    // team, so the pair 0 and 2 is refused and the pair 0 and 3 may begin.
    for (const Case& c : cases)
        EXPECT_EQ(VipSeats::MayBegin(c.seats, 1, c.isPrivate, c.teams), c.begins) << c.what;
}

// Builds a listing directly, without going through Read. The password -1 makes the room a public
// one.
VipRoom::Listing Listed(std::string name, int type, int password, bool started, std::string tier = "vip-1") {
    return {.Name = std::move(name),
            .TierId = std::move(tier),
            .GameType = type,
            .Password = password,
            .Started = started};
}

// Reduces listings to their names, so that one comparison checks both which rooms are shown and in
// what order.
std::vector<std::string> NamesOf(const std::vector<VipRoom::Listing>& rooms) {
    std::vector<std::string> names;
    for (const auto& room : rooms) names.push_back(room.Name);
    return names;
}

TEST(VipLobbyFilters, ListsWaitingRoomsNewestFirstAndStartedOnesAfter) {
    // Given oldest first. The waiting rooms 111111, 333333 and 444444 come out reversed, while the
    // started 222222 and 555555 follow behind them in the order given.
    const std::vector<VipRoom::Listing> rooms{
        Listed("111111", 0, -1, false), Listed("222222", 1, 1234, true), Listed("333333", 2, -1, false),
        Listed("444444", 0, 4321, false, "vip-2"), Listed("555555", 1, -1, true)};
    using Mode = VipLobbyFilters::GameModeFilter;
    using Privacy = VipLobbyFilters::SecurityFilter;
    struct Case {
        const char* what;
        VipLobbyFilters filters;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"everything", {}, {"444444", "333333", "111111", "222222", "555555"}},
        {"two players", {.GameMode = Mode::TwoPlayers}, {"444444", "111111"}},
        {"teams are type 1", {.GameMode = Mode::Teams}, {"222222", "555555"}},
        {"free for all is type 2", {.GameMode = Mode::FreeForAll}, {"333333"}},
        {"public", {.Privacy = Privacy::Public}, {"333333", "111111", "555555"}},
        {"private", {.Privacy = Privacy::Private}, {"444444", "222222"}},
        {"one table", {.TierId = "vip-2"}, {"444444"}},
        {"no started rooms", {.HideStarted = true}, {"444444", "333333", "111111"}},
    };
    // All cases filter the same rooms, and a filter left at its default lets every room through.
    for (const Case& c : cases) EXPECT_EQ(NamesOf(c.filters.Shown(rooms)), c.shown) << c.what;
}

// The match is on the whole id once the dash is out: "12345" is the start of a room's id and still
// finds nothing, and neither does an empty search.
TEST(VipLobbyFilters, FindsAShownRoomByItsIdAsTypedOrAsShown) {
    const std::vector<VipRoom::Listing> shown{Listed("123456", 0, -1, false), Listed("654321", 0, -1, false)};
    EXPECT_EQ(FindRoom(shown, "654321")->Name, "654321");
    EXPECT_EQ(FindRoom(shown, "123-456")->Name, "123456");
    EXPECT_FALSE(FindRoom(shown, "12345"));
    EXPECT_FALSE(FindRoom(shown, ""));
}

TEST(VipShare, SharesTheRoomsOwnCodeOnlyForAPrivateRoom) {
    // The message is put together from translated text, so the languages have to be installed
    // before one is chosen.
    World world;
    LanguageSelector::Install();
    const std::string link = "https://pelvar.example.org/v?roomId=123456";
    // Every language, Arabic too, goes out as typed: in reading order with the digits that were drawn.
    for (const auto& [language, word] :
         {std::pair{Language::English, "Password"}, std::pair{Language::Arabic, "الرمز السري"},
          std::pair{Language::Hindi, "Password"}}) {
        // Set before the message is built, as the wording follows the current language.
        LanguageSelector::SetCurrentLanguage(language);
        const std::string shared = VipShareMessage(Listed("123456", 0, 4321, false), link);
        // The id, the link and the code are looked for separately, since the words between them
        // change with the language.
        EXPECT_NE(shared.find("\"123-456\""), std::string::npos) << shared;
        EXPECT_NE(shared.find(link), std::string::npos) << shared;
        EXPECT_NE(shared.find("\"4321\""), std::string::npos) << shared;
        EXPECT_NE(shared.find(word), std::string::npos) << shared;
        const std::string open = VipShareMessage(Listed("123456", 0, VipRoom::PublicPassword, false), link);
        EXPECT_NE(open.find(link), std::string::npos);
        // The public value -1 must not be sent as if it were a code. Neither the link nor the
        // shown id "123-456" contains "-1", so finding it would mean that the password had got
        // into the text.
        EXPECT_EQ(open.find("-1"), std::string::npos) << "a public room has no code";
    }
}

}  // namespace
}  // namespace Pelvar
