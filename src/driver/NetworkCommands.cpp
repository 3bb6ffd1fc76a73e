#include <nlohmann/json.hpp>

#include "driver/Driver.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/invites/GameInvitesTester.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "hosted/Backend.h"
#include "hosted/rooms/RoomClient.h"

namespace driver {
namespace {

constexpr double LongestWaitSeconds = 10;

/// Starts a request and runs frames until it is answered. Its error becomes the command's.
template <class T>
T Await(Driver& driver, const std::function<void(hosted::Callback<T>)>& start) {
    const auto result = std::make_shared<std::optional<hosted::Result<T>>>();
    start([result](const hosted::Result<T>& answer) { *result = answer; });
    if (!driver.WaitUntil([&] { return result->has_value(); }, LongestWaitSeconds))
        throw Failure("the server did not answer");
    if (!**result) throw Failure((*result)->Error);
    return (*result)->Value;
}

const Command Net("net on|off", [](Driver& driver, Arguments& arguments, Json&) {
    const std::string state = arguments.Word();
    if (state != "on" && state != "off") throw Failure("expected on or off");
    hosted::Backend::Instance().Connection.SetNetworkAvailable(state == "on");
    driver.Step();
});

// For several drivers that take turns to move their clocks: the next frame waits for a round trip to the
// server.
const Command Sync("sync", [](Driver&, Arguments&, Json&) {
    hosted::Backend::Instance().Connection.AfterIncoming([] {});
});

const Command WhoAmI("whoami", [](Driver& driver, Arguments&, Json& answer) {
    hosted::Backend& backend = hosted::Backend::Instance();
    answer["uid"] = nullptr;
    answer["token"] = nullptr;
    answer["server"] = backend.Connection.Url();
    if (const auto user = backend.Auth.CurrentUser()) {
        answer["uid"] = user->UserId;
        answer["token"] = Await<std::string>(driver, [&](auto done) { backend.Auth.GetToken(false, done); });
    }
});

// Where this device stands with the room service, so that a script can wait for a room to exist before
// another device looks for it.
const Command RoomState("room", [](Driver&, Arguments&, Json& answer) {
    const hosted::RoomClient& rooms = hosted::RoomClient::Instance();
    answer["connected"] = rooms.IsConnected();
    answer["lobby"] = rooms.InLobby() ? Json(rooms.LobbyName()) : Json(nullptr);
    answer["room"] = nullptr;
    answer["players"] = 0;
    if (const hosted::Room* room = rooms.CurrentRoom()) {
        answer["room"] = room->Name;
        answer["players"] = room->PlayerCount();
    }
});

// `vip` makes the room's match a VIP match, which carries voice, until VIP rooms can be opened from here.
const Command Voice("voice [vip]", [](Driver&, Arguments& arguments, Json& answer) {
    if (arguments.Rest() == "vip")
        Pelvar::MatchInHand::Instance()->GameMode = Pelvar::MatchInHand::OnlineGameMode::VIP;
    const hosted::VoiceClient& voice = hosted::Backend::Instance().Voice;
    answer["loggedIn"] = voice.IsLoggedIn();
    answer["channel"] = voice.CurrentChannel() ? Json(*voice.CurrentChannel()) : Json(nullptr);
    answer["inputMuted"] = voice.IsInputMuted();
    answer["me"] = voice.LocalUserId();
    Json heard = Json::object();
    for (const auto& [userId, packets] : voice.PacketsHeard()) {
        heard[userId] = {{"packets", packets},
                         {"played", voice.PacketsPlayed(userId)},
                         {"muted", voice.IsParticipantMuted(userId)}};
    }
    answer["heard"] = heard;
    Json seats = Json::array();
    if (const auto match = Pelvar::GameManager::Instance()) {
        for (const auto& panel : match->PlayerInfoUi) {
            if (!panel->GetNode().ActiveInHierarchy()) continue;
            seats.push_back({{"user", panel->PlayerInfo.UserId},
                             {"muted", panel->IsMuted()},
                             {"meter", panel->VoiceMeterFill()}});
        }
    }
    answer["seats"] = seats;
});

// A developer's screen for challenges between two accounts by hand, with the other one's user id.
const Command InvitesTester("invites-tester [USER_ID]", [](Driver& driver, Arguments& arguments, Json&) {
    const auto layer = Pelvar::PVL_LevelThreeParent::Instance();
    if (!layer || !layer->InvitesTester) throw Failure("the home scene is not open");
    layer->InvitesTester->Show(arguments.AtEnd() ? "" : arguments.Word());
    driver.Step();
});

const Command Db("db get PATH | db set PATH JSON", [](Driver& driver, Arguments& arguments, Json& answer) {
    hosted::Database& database = hosted::Backend::Instance().Database;
    const std::string action = arguments.Word();
    const std::string path = arguments.Word();
    if (action == "get") {
        answer["value"] =
            *Await<hosted::Snapshot>(driver, [&](auto done) { database.Get(path, done); }).Value;
    } else if (action == "set") {
        const auto value = base::JsonValue::Parse(arguments.Rest());
        if (!value) throw Failure("the value is not JSON");
        Await<std::monostate>(driver, [&](auto done) { database.Set(path, *value, done); });
    } else {
        throw Failure("expected get or set");
    }
});

}  // namespace
}  // namespace driver
