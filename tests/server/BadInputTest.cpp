/*
 * Feeds the server broken, oversized and forbidden input and checks that it answers with the right
 * refusal, keeps its data unchanged and goes on working. HTTP cases go to the fixture's server,
 * one of them over a raw socket. Tests of socket messages first stop that server and build an
 * Application on the same Settings, then hand it frames directly, with a RecordingPeer in place of
 * a connection. A peer has to identify itself before its other frames, and the replies are matched
 * by a few telling words.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <unistd.h>

#include "base/Picture.h"
#include "protocol/Database.h"
#include "records/PublicChat.h"
#include "server/Application.h"
#include "server/ServerTest.h"
#include "server/operator/Operator.h"
#include "server/operator/Reports.h"
#include "server/players/Player.h"

namespace {

using testing::HasSubstr;

// Keeps just the latest frame, so a test has to look before it sends the next. Closing is recorded
// as the text "closed", which lets one table expect either an answer or the end of the socket.
struct RecordingPeer : server::Peer {
    void Send(std::string frame) override { Last = std::move(frame); }
    void Close() override { Last = "closed"; }
    std::string Last;
};

// ListOfOnes(3) gives [1,1,1]. The round brackets matter: with braces the vector would hold the
// two numbers count and 1.
std::string ListOfOnes(int count) {
    return base::ToJson(std::vector(count, 1));
}

class BadInput : public ServerTest {
protected:
    TestPlayer Me = NewPlayer();
    // Built from Me, and so declared after it, since members are initialized in the order of their
    // declaration.
    std::string Bearer = "Authorization: Bearer " + Me.Token;
    std::string Avatar = "/files/Thumbs/" + Me.Id + ".jpg";
};

TEST_F(BadInput, EachGetsAClearRefusalAndTheServerCarriesOn) {
    const std::string jpeg = base::Picture(300, 200).EncodeJpeg();
    std::string hugePng = base::Picture(1, 1).EncodePng();
    // In a PNG the width and height stand at bytes 16 to 23, four bytes each. Both become 0xEA60,
    // or 60000, so a tiny file claims 3600 megapixels and has to be refused by its header, before
    // memory is set aside for it. The length 8 is given because the text contains zero bytes.
    hugePng.replace(16, 8, "\0\0\xEA\x60\0\0\xEA\x60", 8);
    const std::string token = "token=" + Me.Token;
    // Says holds words that the answer must contain, so that a case cannot pass by being refused
    // for another reason. The order counts near the end: the avatar is asked for after its four
    // refused uploads, and 404 shows that none of them left a file. The health check comes last,
    // to show that the server still answers. The escapes %2e%2e%2f stand for ../, so that path is
    // refused in its encoded form as well.
    const struct {
        std::string Method, Path, Body;
        int Status;
        const char* Says;
    } cases[] = {
        {"POST", "/functions/RenewItems", token + "&itemIds=[%22a", 400, "JSON"},
        {"POST", "/functions/IAPurchase", token + "&purchaseInfo=" + std::string(50'000, '['), 400, "JSON"},
        {"POST", "/functions/EnterGame", token + "&tierId=%zz", 400, "form"},
        {"POST", "/functions/ChangePlayerName", token + "&newName=ab%FF", 400, "UTF-8"},
        {"POST", "/functions/GetUserInfo", token + "&otherPlayerId=bot000/PlayerInfo", 400, "otherPlayerId"},
        {"POST", "/functions/EnterGame", token + "&tierId=" + std::string(100'000, 'x'), 413, "too large"},
        {"POST", "/functions/Invented", token, 404, "function"},
        {"GET", "/functions/EnterGame", "", 405, "POST"},
        {"NOT A METHOD", "/health", "", 400, "HTTP"},
        {"GET", "/files/../pelvar.db", "", 400, "path"},
        {"GET", "/files/RemoteMessages/%2e%2e%2f%2e%2e%2fpelvar.db", "", 400, "path"},
        {"GET", "/files//etc/passwd", "", 400, "path"},
        {"PUT", "/files/Thumbs/bot000.jpg", jpeg, 403, "denied"},
        {"PUT", "/files/Albums/" + Me.Id + "/name.jpg", jpeg, 403, "denied"},
        {"DELETE", "/files/shareImage-en.jpg", "", 403, "denied"},
        {"PUT", Avatar, std::string(20 << 20, 'x'), 413, "too large"},
        {"PUT", Avatar, "not a picture", 400, "picture"},
        {"PUT", Avatar, jpeg.substr(0, jpeg.size() - 200), 400, "picture"},
        {"PUT", Avatar, hugePng, 400, "megapixels"},
        {"GET", Avatar, "", 404, "no such file"},
        {"GET", "/health", "", 200, "ok"},
    };
    for (const auto& each : cases) {
        // The token goes with each case, so a 403 or 404 is about the request itself and not about
        // a caller who has not signed in.
        const Reply reply = Send(each.Method, each.Path, each.Body, Bearer);
        EXPECT_EQ(reply.Status, each.Status) << each.Method << ' ' << each.Path;
        EXPECT_THAT(reply.Body, HasSubstr(each.Says)) << each.Method << ' ' << each.Path;
    }
    // A chunked body does not announce its length, so the limit has to hold for what arrives and
    // not only for a declared size.
    EXPECT_EQ(Send("POST", "/auth/guest", std::string(100'000, 'x'), "Transfer-Encoding: chunked").Status,
              413);
    EXPECT_EQ(Send("GET", "/files/shareImage-en.jpg").Status, 401);
    // Among the refused calls were a purchase and a renewal; neither may have changed the coins.
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins);
}

// A terminal's bell and colours, and a right-to-left override that turns the rest of a line around: no
// screen draws them, so a player's text loses them, as a name is refused for them.
TEST_F(BadInput, APlayersTextsLoseWhatNoScreenDraws) {
    namespace chat = Pelvar::PublicChat;
    // The length 8 keeps the zero byte, at which the text would otherwise end: two letters, three
    // control characters and "[0m". Only the characters that are not drawn go, so "[0m" stays
    // behind as ordinary text.
    const std::string marked = std::string("hi\0\a\x1b[0m", 8) + "\u202Ethere\u2066";
    const std::string plain = "hi[0mthere";
    const TestPlayer other = NewPlayer("Other");
    Store.Transact([&] {
        server::Player me(Store, Me.Id);
        // SendDM refuses a sender who is not VIP, and the test would then never reach the stored
        // text.
        me.AddVipDays(3);
        me.Save();
    });

    const Reply post = Call(Me, "AddThreadMessage_V2",
                            {{"threadId", std::string(chat::PublicThreadId)},
                             {"message", marked},
                             {"bubbleIndex", "0"},
                             {"fontColorIndex", "0"}});
    ASSERT_EQ(post.Status, 201) << post.Body;
    // The reply to a post is the id of the new message, which gives its place in the tree.
    const auto stored =
        chat::FromStored(post.Body, *Store.Tree.Get(chat::MessagePath(chat::PublicThreadId, post.Body)));
    EXPECT_EQ(stored.value().Message, plain);
    // The thread keeps a second copy as its last message, and that one has to be cleaned too.
    EXPECT_EQ(Store.Tree.Read<chat::LastMessage>(chat::LastMessagePath(chat::PublicThreadNumber)).Message,
              plain);
    // Nothing is left of this message once it is cleaned, so it is refused like an empty one.
    EXPECT_EQ(Call(Me, "AddThreadMessage_V2",
                   {{"threadId", std::string(chat::PublicThreadId)},
                    {"message", "\a\u202E"},
                    {"bubbleIndex", "0"},
                    {"fontColorIndex", "0"}})
                  .Status,
              400);

    ASSERT_EQ(Call(Me, "SendDM", {{"otherPlayerId", other.Id}, {"message", marked}}).Status, 201);
    const server::Path inbox = server::PlayerPaths(other.Id).Messages() / Me.Id;
    const auto sent = Store.Tree.Keys(inbox);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Store.Tree.Read<std::string>(inbox / sent.front()), plain);

    ASSERT_EQ(Call(Me, "TournamentRegister",
                   {{"tournamentId", "Winter_Cup"}, {"name", marked}, {"email", marked}, {"phone", marked}})
                  .Status,
              200);
    const server::Path contact = server::Path("Tournament_V2/Winter_Cup/Contacts") / Me.Id;
    for (const char* field : {"Name", "Email", "Phone"})
        EXPECT_EQ(Store.Tree.Read<std::string>(contact / field), plain) << field;

    // A name is refused here rather than cleaned, so the player is never given another name than
    // the one typed. DEL, 0x7F, counts as a control character although it lies above the letters.
    for (const std::string& name : {"Mira\u202E", "Mi\x7Fra", "Mi\u2067ra"})
        EXPECT_EQ(Call(Me, "ChangePlayerName", {{"newName", name}}).Status, 400) << name;
}

// The card shows others what a player writes in these; nobody's text turns a card around.
TEST_F(BadInput, AFreeFieldOfTheProfileHoldsNothingThatNoScreenDraws) {
    // The fixture's server goes first, so that two do not work on the same data at once.
    Server.reset();
    server::Application application(Settings);
    RecordingPeer peer;
    application.Sockets().OnMessage(peer, "s1 identify " + Me.Key);
    const auto write = [&](const std::string& field, const std::string& value) {
        // Cleared first, so that a write without an answer gives empty text and not the answer to
        // the one before.
        peer.Last.clear();
        application.Sockets().OnMessage(peer, R"(d7 {"Operation":3,"Path":"Users-V2/)" + Me.Id +
                                                  "/ProfileData/MiniProfile/" + field + R"(","Value":)" +
                                                  base::ToJson(value) + "}");
        return peer.Last;
    };
    for (const char* field : {"InstagramID", "SnapchatID", "StrikerId", "PucksId", "CurrentCountryCode"}) {
        // The three values have the character alone, after a letter and before one, so its place
        // in the text makes no difference.
        EXPECT_THAT(write(field, "\u202e"), HasSubstr("denied")) << field;
        EXPECT_THAT(write(field, "a\x1b"), HasSubstr("denied")) << field;
        EXPECT_THAT(write(field, "\u2067x"), HasSubstr("denied")) << field;
    }
    EXPECT_THAT(write("InstagramID", "mira\u202e.22"), HasSubstr("denied"));
    // An empty Error means that the write was accepted. The non-joiner between the two Arabic
    // letters belongs to the spelling and is stored unchanged.
    EXPECT_THAT(write("SnapchatID", "\u0645\u200c\u064a"), HasSubstr(R"("Error":"")"));

    const server::Path profile = server::PlayerPaths(Me.Id).MiniProfile;
    EXPECT_EQ(Store.Tree.Read<std::string>(profile / "InstagramID"), "");
    EXPECT_EQ(Store.Tree.Read<std::string>(profile / "SnapchatID"), "\u0645\u200c\u064a");
}

TEST_F(BadInput, ABrokenSocketMessageIsAnsweredOrEndsOnlyThatSocket) {
    RecordingPeer peer;
    Server.reset();
    server::Application application(Settings);
    application.Sockets().OnMessage(peer, "s1 identify " + Me.Key);

    // The value is put in as raw JSON, so a case can pass a list, an object or something nested
    // too deep.
    const auto write = [&](const std::string& below, const std::string& value) {
        return R"(d7 {"Operation":3,"Path":"Users-V2/)" + Me.Id + "/PlayerInfo" + below + R"(","Value":)" +
               value + "}";
    };
    const std::string longKey = "/" + std::string(128, 'k');
    std::string deep = "1";
    // Wraps the 1 in twenty objects, one inside the other: {"a":{"a": and so on.
    for (int i = 0; i < 20; ++i) deep = R"({"a":)" + deep + "}";
    // The cases share one peer and one player, and their order counts. The 600 ones under /y are
    // accepted, and the same list under /z is then denied because of what /y already holds. In the
    // state, 2.9 is denied rather than cut down to 2, while 2.0 is a whole number and passes. The
    // frames that end the socket have to stay last.
    const std::pair<std::string, const char*> cases[] = {
        {R"(d7 {"Operation":0,"Pa)", "not a JSON object"},
        {"d7 " + std::string(60'000, '['), "not a JSON object"},
        {R"(d7 {"Operation":99,"Path":"GameData"})", "Unknown operation"},
        // Read as the default operation, these would answer with the game data.
        {R"(d7 {"Operation":"Set","Path":"GameData","Value":1})", "Unknown operation"},
        {R"(d7 {"Operation":0.5,"Path":"GameData"})", "Unknown operation"},
        // Others read these as whole numbers.
        {R"(d7 {"Operation":3,"Path":"Users-V2/)" + Me.Id +
             R"(/ProfileData/MiniProfile/SelectedLanguage","Value":1.5})",
         "denied"},
        {R"(d7 {"Operation":3,"Path":"Users-V2/)" + Me.Id +
             R"(/ProfileData/OnlineStatus","Value":{"State":2.9}})",
         "denied"},
        {R"(d7 {"Operation":3,"Path":"Users-V2/)" + Me.Id +
             R"(/ProfileData/OnlineStatus/State","Value":2.0})",
         R"("Error":"")"},
        {R"(d7 {"Path":"GameData/../Users-V2"})", "A key must"},
        {R"(d7 {"Path":"//"})", "empty"},
        {R"(d7 {"Path":"GameData","Selection":{"LimitToFirst":-1}})", "limit"},
        {write("", R"({"a/../../ProfileStats/Coins":5})"), "A key must"},
        {write("/x", deep), "too deep"},
        {write("/x", '"' + std::string(40'000, 'x') + '"'), "denied"},
        {write("/x", ListOfOnes(5000)), "too many parts"},
        {write(longKey + longKey + longKey, "1"), "too long"},
        {write("/y", ListOfOnes(600)), R"("Error":"")"},
        {write("/z", ListOfOnes(600)), "denied"},
        {R"(d7 {"Operation":1,"Path":"Leaderboards_V2/WeeklyCoins"})", "denied"},
        {"no frame", "closed"},
        {"", "closed"},
    };
    for (const auto& [message, says] : cases) {
        peer.Last.clear();
        application.Sockets().OnMessage(peer, message);
        EXPECT_THAT(peer.Last, HasSubstr(says)) << message.substr(0, 80);
    }
    // Four of the cases wrote to /x or below it with values that were too deep, too long or too
    // many; none may have been stored in part.
    EXPECT_FALSE(Store.Tree.Exists("Users-V2/" + Me.Id + "/PlayerInfo/x"));
}

TEST_F(BadInput, AnEndlessChunkLineIsCutOff) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(Server->Port()), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // After the semicolon of a chunk line comes an extension, and here it runs on for a megabyte
    // without a line end. A server that waited for the end of the line would have to keep all of
    // it.
    const std::string request =
        "POST /auth/guest HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1;" + std::string(1 << 20, 'x');
    // The server may close before it has read everything. Without MSG_NOSIGNAL the signal for a
    // broken pipe would then end the whole test program; for the same reason the count of bytes
    // sent is not checked.
    send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    shutdown(socket, SHUT_WR);
    // "HTTP/1.1 413" has exactly 12 characters, and MSG_WAITALL waits for that many. If fewer
    // arrive, spaces remain and the comparison fails.
    std::string answer(12, ' ');
    recv(socket, answer.data(), answer.size(), MSG_WAITALL);
    close(socket);
    EXPECT_EQ(answer, "HTTP/1.1 413");
}

TEST_F(BadInput, APlayerWhoFollowsTooMuchLosesTheSurplusListeners) {
    Server.reset();
    server::Application application(Settings);
    const std::string info = R"("Path":"Users-V2/)" + Me.Id + R"(/PlayerInfo")";
    // Made at its full size from the start: the application sends to these peers later on, and a
    // vector that grew would move them.
    std::vector<RecordingPeer> peers(30);
    for (RecordingPeer& peer : peers) {
        application.Sockets().OnMessage(peer, "s1 identify " + Me.Key);
        application.Sockets().OnMessage(peer, R"(d2 {"Operation":1,"Listener":1,)" + info + "}");
    }
    // One write of 900 numbers has to go to thirty listeners of the same player, 27,000 numbers in
    // all. The first listener still gets the value, and the last is told that it is too much, so
    // the limit covers the player's sockets together and not each alone.
    application.Sockets().OnMessage(
        peers[0], R"(d0 {"Operation":3,)" + info + R"(,"Value":{"x":)" + ListOfOnes(900) + "}}");
    EXPECT_THAT(peers.front().Last, HasSubstr("[1,1,"));
    EXPECT_THAT(peers.back().Last, HasSubstr("Too much"));
}

TEST_F(BadInput, ALongLogIsCutToItsEndAndMarkedUnverified) {
    EXPECT_EQ(
        Post("/functions/SendLogs/", {{"logs", std::string(1 << 20, 'x') + "the end"}, {"userId", "anyone"}})
            .Status,
        200);
    EXPECT_EQ(Post("/macros/s/contact/exec", {{"p0", "Contact Us"}}).Status, 200);
    // Of these two reports the older comes first, so the log is at 0 and the contact post at 1.
    const auto reports = server::Reports(Store).Latest(5);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_LT(reports[0].size(), 300'000u);
    // The end of a log is kept because it tells what happened last. The two closing braces show
    // that userId lies in an inner object, among what the sender merely claims, and not beside the
    // server's own fields.
    EXPECT_TRUE(reports[0].ends_with(R"(the end","userId":"anyone"}})"));
    EXPECT_THAT(reports[1], HasSubstr(R"("Form":"contact","Unverified":{"p0":"Contact Us"})"));
}

TEST_F(BadInput, UnusableGameDataIsNotImported) {
    const std::string before = server::Operator::ExportGameData(Store);
    std::string negative = before;
    // Replaces the nine characters of the field name, colon and space by the same with a minus, so
    // 500 becomes -500. If the export no longer has that price, replace throws and the test fails
    // instead of importing unchanged data.
    negative.replace(negative.find("\"Price\": 500,"), 9, "\"Price\": -");
    // Text that is no JSON, JSON that lacks the data, and complete data with one impossible value:
    // each is caught at a different depth of the check.
    for (const std::string& text : {std::string("{"), std::string("{}"), negative}) {
        EXPECT_THROW(Store.Transact([&] { server::Operator::ImportGameData(Store, text); }),
                     std::invalid_argument);
    }
    // Compares the whole export, so that an import which failed halfway could not leave a part
    // behind unnoticed.
    EXPECT_EQ(server::Operator::ExportGameData(Store), before);
}

}  // namespace
