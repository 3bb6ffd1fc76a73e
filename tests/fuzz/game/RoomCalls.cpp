// A frame is too slow to be spent on calls that are dropped for their name, so the bytes are read as choices:
// the kind of match, then one thing after another that the server would relay. The stored cases depend on the
// tables here, so add to a table only at its end.
#include <cfloat>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "fuzz/Targets.h"
#include "game/OnlineMatchTest.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/seats/PlayerInstantiator.h"

namespace Pelvar {
namespace {

using namespace hosted;

/// Gives zeros once the input is used up.
class Choices {
public:
    // Holds only a view, so the input must outlive the choices made from it.
    explicit Choices(std::string_view bytes) : _rest(bytes) {}

    bool AreLeft() const { return !_rest.empty(); }
    // Spends one byte for each choice, so the limit must not be zero, and results above 255 cannot
    // come up. Byte 200 with a limit of 32 gives 8.
    int Below(std::size_t limit) {
        if (_rest.empty()) return 0;
        const auto byte = static_cast<unsigned char>(_rest.front());
        _rest.remove_prefix(1);
        return static_cast<int>(byte % limit);
    }
    auto Among(const auto& options) { return options[Below(std::size(options))]; }

    bool Flag() { return Below(2) == 1; }
    // Reads two bytes: the first picks the table or the small numbers, the second picks the value.
    // Bytes 7 and 5 give 3 and then entry 5, which is 20; bytes 4 and 6 give 2. The table's 18, 19
    // and 20 lie around `PuckCount`, where an index stops being valid.
    int Integer() {
        constexpr int Odd[] = {-1, 4, 5, 18, 19, 20, 100, 1000, 65536, INT_MAX, INT_MIN};
        return Below(4) == 3 ? Among(Odd) : Below(4);
    }
    // The ordinary values run from 0 to just under 2 in steps of 1/128, so byte 64 gives 0.5. The
    // table adds tiny, huge, infinite and NaN values.
    float Number() {
        constexpr float Odd[] = {-1, 1e-40f, 70, -70, 99'999, 1e10f, FLT_MAX, -FLT_MAX, INFINITY, NAN};
        return Below(4) == 3 ? Among(Odd) : static_cast<float>(Below(256)) / 128;
    }
    // Ordinary coordinates lie from -10 to just under 10, and used-up input gives (-10, -10). The
    // braces make x read its bytes before y.
    Vec2 Point() { return {Number() * 10 - 10, Number() * 10 - 10}; }
    std::string Text() {
        constexpr const char* Odd[] = {"",
                                       "Striker_Golden",
                                       "Puck_Default_0",
                                       "Character_Male_0",
                                       "../../x",
                                       "<b><size=9999>{0}</color>&",
                                       "\xff\xc0",
                                       "bot001",
                                       "9#99999999999#-#"};
        if (Flag()) return Among(Odd);
        std::string text(Below(12), ' ');
        for (char& byte : text) byte = static_cast<char>(Below(256));
        // Makes long texts from few bytes: at most 11 bytes doubled nine times, which is 5632.
        for (int doublings = Below(10); doublings > 0; --doublings) text += text;
        return text;
    }

    /// By a letter of `Kinds`.
    RoomValue Value(char kind) {
        switch (kind) {
            case 'b': return Flag();
            case 'i': return Integer();
            case 'f': return Number();
            case 'p': return Point();
            case 's': return Text();
            default: return std::vector{Integer(), Integer(), Integer()};
        }
    }
    /// Now and then of other kinds than the given ones.
    RoomValues Values(std::string_view kinds) {
        RoomValues values;
        if (Below(16) == 15) {
            for (int count = Below(5); count > 0; --count) values.push_back(Value(Among(Kinds)));
        } else {
            for (const char kind : kinds) values.push_back(Value(kind));
        }
        return values;
    }

    // As a string_view its size is 6. A char array would also count the closing null, and `Among`
    // could then draw it as a kind.
    static constexpr std::string_view Kinds = "bifpsl";

private:
    std::string_view _rest;
};

// `Kinds` has one letter for each argument, as `Choices::Value` reads them; left out, the call has
// none.
struct KnownCall {
    const char* View;
    const char* Method;
    const char* Kinds = "";
};

constexpr KnownCall KnownCalls[] = {
    {"Striker", "ReleaseStriker", "p"},
    {"Striker", "StartChangingTurnsViaRPC"},
    {"Striker", "CancelStriker"},
    {"Striker", "TurnOnLineCursorViaRPC"},
    {"Striker", "TurnOffLineCursorViaRPC"},
    {"Striker", "PlayAudioViaRPC", "i"},
    {"Striker", "DropStrikerViaRPC", "if"},
    {"Striker", "SetBotStrikerViaRPC", "is"},
    {"Striker", "SetTimer", "ii"},
    {"Striker", "TurnOnStrikerElements"},
    {"Puck", "DropPuckViaRPC", "if"},
    {"Puck", "PlayAudioViaRPC", "ii"},
    {"Match", "SetReadyPlayers", "ib"},
    {"Match", "StartGame"},
    {"Match", "ChangeTurnsViaRPC"},
    {"Match", "IntentionalLeave", "i"},
    {"Match", "RequestFriendlyForfeit"},
    {"Match", "AcceptFriendlyForfeit", "i"},
    {"Match", "DeclineFriendlyForfeit"},
    {"Match", "ShowEmojiViaRPC", "ii"},
    {"Match", "_Reconnected"},
    {"Match", "SyncGameRPC", "s"},
    {"Powder", "CallPowderDisplay"},
    {"Powder", "ForceBeginGame"},
    {"Powder", "Tap", "i"},
    {"Powder", "RPCSkip"},
    {"Seats", "InitPlayers"},
    {"Chat", "SendChatViaRPC", "siii"},
};

constexpr const char* PropertyKeys[] = {"Index", "Striker", "Avatar",   "Pucks",
                                        "rp",    "Tier",    "GameType", "$scene"};
// `Resynchronise` indexes the synchronised pucks with numbers below this, so it must not exceed
// their count.
constexpr int PuckCount = 19;
/// Of game time, for one input.
constexpr int MostFrames = 1800;

/// One game for the whole process, and a new match for each input.
class HostileRoom final : public OnlineMatchTest {
public:
    HostileRoom() { Log::SetPrintLevel(LogLevel::Error); }

    // Errors are counted from after `Open`, so setting up does not count against the input. The
    // loop ends when the bytes, the other players, the frames or the match run out. The closing 30
    // frames let effects of the last events come out before the count is compared.
    void Play(std::string_view input) {
        _choose = Choices(input);
        Open();
        const int errors = Log::ErrorCount();
        while (_choose.AreLeft() && !_peers.empty() && _frames < MostFrames && IsInMatch()) Act();
        Pass(30);
        fuzz::Check(Log::ErrorCount() == errors, "no handler throws");
    }

private:
    // Google Test leaves this pure virtual; the empty body lets the class be built without the
    // test runner.
    void TestBody() override {}

    // A delivered event may end the match or the room, so this is asked before each step.
    static bool IsInMatch() { return GameManager::Instance() && RoomClient::Instance().InRoom(); }

    void Open() {
        // There is no hub before the first input, so the clearing up starts with the second.
        // Callbacks are removed before disconnecting, and they are added again below once the new
        // match stands.
        if (const auto hub = PhotonManager::Instance()) {
            RoomClient::Instance().RemoveCallbacks(*hub);
            RoomClient::Instance().Disconnect();
            MatchInHand::Instance()->ResetValues();
            hub->BufferedPlayers = {};
            // A device is out of the gameplay scene before it joins another room. The last match's steps,
            // such as the countdown for a player who has gone, would otherwise act in the next one.
            Scenes::Load(GameStatics::GAMEPLAY);
            Await([] { return !Scenes::IsLoading(); }, "a fresh scene");
        }
        const GamePlayType type =
            _choose.Among(std::array{GamePlayType::Default, GamePlayType::FreeForAll, GamePlayType::Teams});
        const int seats = type == GamePlayType::Default ? 2 : 4;
        const int seat = _choose.Below(seats);
        // One draw in four goes through `Enter` instead of `Begin`.
        _choose.Below(4) == 3 ? Enter(type, seat) : Begin(type, seat);
        RoomClient::Instance().AddCallbacks(*PhotonManager::Instance(), *PhotonManager::Instance());

        _peers = Peers();
        // Actor numbers start at 1 and seats at 0. Newcomers are numbered from `_lastActor` on, so
        // in a match of four the first one gets 5.
        _me = seat + 1;
        _master = Master;
        _lastActor = seats;
        _frames = 0;
    }

    void Act() {
        // Most calls are taken only from the shooter or the master.
        const int likely = _choose.Flag() ? _master : Turn() + 1;
        // Needs at least one peer, which the loop in `Play` makes sure of.
        const int any = _choose.Among(_peers);
        // Three draws in four take the likely sender, if it is another player. If the turn or the
        // master role is this device's own, that number is not among the peers and any peer is
        // taken.
        const int sender = _choose.Below(4) != 3 && std::ranges::count(_peers, likely) != 0 ? likely : any;
        // Of 32 outcomes, 0 to 4 let time pass, 5 to 10 are one special event each, and the
        // remaining 21 make a known call.
        switch (_choose.Below(32)) {
            case 0:
            case 1:
            case 2: return Pass(1);
            case 3:
            case 4: return Pass(_choose.Below(128));
            case 5: return Stream(sender);
            case 6: return Instantiate(sender);
            case 7: return ChangeProperty(sender);
            case 8: return ChangeMembers(sender);
            case 9: return Resynchronise(sender);
            case 10:
                return ShotBy(
                    sender, {{_choose.Below(PuckCount), 0.1f}, {_choose.Below(PuckCount), _choose.Number()}});
            default: return Call(sender);
        }
    }

    void Call(int sender) {
        const KnownCall known = _choose.Among(KnownCalls);
        std::string view = known.View;
        // Each puck has a view of its own, from Puck0 to Puck18.
        if (view == "Puck") view += std::to_string(_choose.Below(PuckCount));
        service->Deliver(room_event::Called{
            sender, {view, known.Method, _choose.Values(known.Kinds)}, _choose.Below(16) == 15});
    }

    void Stream(int sender) {
        RoomValues record = _choose.Values("ppbfpf");
        const RoomValues puck = _choose.Values("pf");
        // Repeats one puck's values for all 19, so a stream costs few bytes. Unless `Values`
        // strays from the kinds, the record has 6 + 2 * 19 = 44 entries.
        for (int index = 0; index < PuckCount; ++index) record.insert(record.end(), puck.begin(), puck.end());
        // The record goes to every filled seat's view, whoever the sender is, so it also reaches
        // views that the sender does not own.
        for (const auto& seat : PlayerInstantiator::Instance()->PlayersInfo) {
            if (seat) service->Deliver(room_event::Streamed{sender, {seat->View().Id(), record}});
        }
    }

    void Instantiate(int sender) {
        // One draw in eight uses the name of a known view as the id, which can clash with what is
        // already there.
        const std::string id = _choose.Below(8) == 7 ? _choose.Among(KnownCalls).View
                                                     : fmt::format("{}:{}", sender, _choose.Below(16));
        const RoomValues data = _choose.Values("ii");
        service->Deliver(
            room_event::Instantiated{sender, {id, "[Player]", data, sender == _master && _choose.Flag()}});
    }

    void ChangeProperty(int sender) {
        const RoomProperties changed{
            {_choose.Among(PropertyKeys), _choose.Value(_choose.Among(Choices::Kinds))}};
        // Only the master changes the room's properties; others, and the master at times, change
        // their own. The flag's byte is read only when the sender is the master.
        if (sender == _master && _choose.Flag())
            return service->Deliver(room_event::RoomChanged{sender, {changed}});
        service->Deliver(room_event::PlayerChanged{sender, changed});
    }

    void ChangeMembers(int sender) {
        const int change = _choose.Below(3);
        if (change == 0) {
            RoomPlayer player = Player(1 + _choose.Below(6));
            // Nobody may join under this device's own user id. Another player's id may come up
            // again, but under a new actor number.
            if (player.UserId == Player(_me).UserId) return;
            player.ActorNumber = _peers.emplace_back(++_lastActor);
            if (_choose.Flag())
                player.NickName =
                    base::ToJson(PlayerBasicInfo(player.UserId, _choose.Text(), _choose.Text()));
            service->Deliver(room_event::PlayerEntered{player});
        } else if (change == 1) {
            std::erase(_peers, sender);
            // The next master is chosen before the event is sent, because the event names it. If
            // this device is 2 and master 1 leaves peer 3 behind, the smaller of 2 and 3 takes
            // over.
            if (sender == _master) _master = _peers.empty() ? _me : std::min(_me, _peers.front());
            service->Deliver(room_event::PlayerLeft{sender, _master});
        } else if (sender == _master) {
            _master = _choose.Flag() ? _me : _choose.Among(_peers);
            service->Deliver(room_event::MasterChanged{_master});
        }
    }

    /// The true state, with a few things changed.
    void Resynchronise(int sender) {
        // Starting from the real state keeps most of the record plausible, so the reader gets as
        // far as the changed fields.
        SyncGame state = ReconnectingSystem::GetSyncGame();
        state.CurrentTurnIndex = _choose.Integer();
        state.RedInHole = _choose.Flag();
        if (_choose.Flag()) state.TotalPucksInHole = _choose.Integer();
        const int puck = _choose.Below(PuckCount);
        state.SyncPucks[puck] = {_choose.Point(), _choose.Flag(), _choose.Integer(),
                                 _choose.Flag() ? puck : _choose.Integer()};
        // The check also guards `Below`, which would divide by zero for an empty list.
        if (!state.SyncPlayers.empty()) {
            state.SyncPlayers[_choose.Below(state.SyncPlayers.size())] = {
                _choose.Integer(),
                {_choose.Integer(), _choose.Integer()},
                _choose.Number(),
                _choose.Flag(),
                _choose.Flag()};
        }
        service->Call(sender, "Match", "_Reconnected");
        service->Call(sender, "Match", "SyncGameRPC", {base::ToJson(state)});
    }

    void Pass(int frames) {
        // Counts each frame toward `MostFrames`, also those before the game has begun. A single
        // call may run past that limit, since only `Play` looks at it.
        for (; frames > 0; --frames, ++_frames) {
            Driver.Step();
            // The step just made may have ended the match, so the manager is looked up anew each
            // frame before the match is touched.
            if (!GameManager::Instance() || !Match().HasGameBegun()) continue;
            fuzz::Check(Match().IsSeat(Turn()), "the turn is a seat's");
            // Catches an infinite or NaN value from `Number` that a handler let through into the
            // physics or the positions.
            fuzz::Check(IsFinite(Striker().Position()), "the striker is somewhere");
            for (const auto& puck : Match().Pucks())
                fuzz::Check(IsFinite(puck->Position()), "every puck is somewhere");
        }
    }

    // Empty until `Play` puts the input's choices here.
    Choices _choose{""};
    // Actor numbers of the players still in the room, without this device.
    std::vector<int> _peers;
    int _me = 0;
    int _master = 0;
    int _lastActor = 0;
    int _frames = 0;
};

}  // namespace
}  // namespace Pelvar

void fuzz::RoomCalls(std::string_view input) {
    // Built at the first input and kept for later ones. Between inputs `_choose` may still view
    // old bytes, so `Play` replaces it before anything is read.
    static Pelvar::HostileRoom room;
    room.Play(input);
}
