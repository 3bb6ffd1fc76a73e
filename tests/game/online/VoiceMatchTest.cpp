// Voice in a match among players in processes of their own: speech recorded into a file goes in through SDL's
// file-based audio driver.
#include <fstream>
#include <optional>

#include "base/Files.h"
#include "game/online/SpeechInput.h"
#include "game/online/VipTable.h"

namespace test {
namespace {

class VoiceMatch : public TableTest {
protected:
    Json Voice(Device& player) { return player.Do("voice"); }

    int PacketsFrom(Device& listener, Device& speaker) {
        const Json heard = Voice(listener)["heard"];
        const std::string id = speaker.Do("whoami")["uid"];
        return heard.contains(id) ? heard[id]["packets"].get<int>() : 0;
    }

    double MeterOf(Device& listener, Device& speaker) {
        const std::string id = speaker.Do("whoami")["uid"];
        const Json voice = Voice(listener);
        for (const Json& seat : voice["seats"]) {
            if (seat["user"] == id) return seat["meter"];
        }
        return -1;
    }

    base::TemporaryFolder Files;
};

TEST_F(VoiceMatch, SpeechReachesTheOthersAndAPlayerWithoutSoundDevicesPlaysOnInSilence) {
    AddTalkerListenerAndDeviceless(Files.Path(), [this] { AddPlayers(1); });
    for (Device& player : Players) {
        Queue(player, "ModeFreeForAll");
        player.Do("voice vip");
    }
    AwaitFirstTurn();
    Device& talker = Players[0];
    Device& listener = Players[1];
    Device& deviceless = Players[2];

    // The one without a microphone is asked for it, refuses, and stays out of the channel.
    AwaitElement(deviceless, "PopUpReject");
    deviceless.Do("tap PopUpReject");
    Await("the channel",
          [&] { return Voice(talker)["channel"].is_string() && Voice(listener)["channel"].is_string(); });
    AwaitInRealTime("speech", [&] { return PacketsFrom(listener, talker) > 25; });
    AwaitInRealTime("a moving meter", [&] { return MeterOf(listener, talker) > 0.05; });
    EXPECT_TRUE(Voice(deviceless)["channel"].is_null());

    // Muting the microphone stops the speech.
    talker.Do("tap MicButton");
    EXPECT_TRUE(Voice(talker)["inputMuted"]);
    Wait(1);
    const int before = PacketsFrom(listener, talker);
    Wait(2);
    EXPECT_LE(PacketsFrom(listener, talker), before + 2);

    Play(2);
    ASSERT_NE(AwaitTurn(), nullptr) << "the match goes on";
}

class VipVoiceMatch : public VipTable {
protected:
    /// The master makes a private room for four; the guests come in with its code and sit at places 1 and 3,
    /// and the master begins. Returns the room's name.
    std::string BeginPrivateMatch(Device& master, Device& first, Device& second) {
        const std::string room = CreateRoom(master, {"VipModeFree", "VipPrivacyPrivate"});
        const std::string code = master.TextOf("VipRoomCodeText");
        for (Device* guest : {&first, &second}) {
            OpenLobby(*guest);
            AwaitElement(*guest, "VipJoin-" + room);
            guest->Do("tap VipJoin-" + room);
            guest->Do("until VipPasswordInput 5");
            guest->Do("type " + code);
            guest->Do("tap VipPasswordEnter");
            AwaitElement(*guest, "VipSit1");
        }
        first.Do("tap VipSit1");
        second.Do("tap VipSit3");
        Await("the seats", [&] { return !master.Shows("VipSit1") && !master.Shows("VipSit3"); });
        master.Do("tap VipBegin");
        return room;
    }

    static Json Channel(Device& player) { return player.Do("voice")["channel"]; }

    /// What `listener` has of `speaker`'s speech: packets heard, packets played, and whether he is muted.
    struct Heard {
        int Packets = 0;
        int Played = 0;
        bool Muted = false;
    };
    static Heard HeardOf(Device& listener, const std::string& speakerId) {
        const Json heard = listener.Do("voice")["heard"];
        if (!heard.contains(speakerId)) return {};
        const Json& of = heard[speakerId];
        return {of["packets"].get<int>(), of["played"].get<int>(), of["muted"].get<bool>()};
    }

    /// While more than half a second of speech comes to both, `deaf` plays none of it and `hearing` all.
    void ExpectSilentForOneAlone(Device& deaf, Device& hearing, const std::string& speakerId) {
        const Heard deafBefore = HeardOf(deaf, speakerId);
        const Heard hearingBefore = HeardOf(hearing, speakerId);
        AwaitInRealTime("more speech", [&] {
            return HeardOf(deaf, speakerId).Packets > deafBefore.Packets + 25 &&
                   HeardOf(hearing, speakerId).Packets > hearingBefore.Packets + 25;
        });
        const Heard deafAfter = HeardOf(deaf, speakerId);
        const Heard hearingAfter = HeardOf(hearing, speakerId);
        EXPECT_TRUE(deafAfter.Muted);
        EXPECT_EQ(deafAfter.Played, deafBefore.Played);
        EXPECT_FALSE(hearingAfter.Muted);
        EXPECT_EQ(hearingAfter.Played - hearingBefore.Played, hearingAfter.Packets - hearingBefore.Packets);
    }

    /// A VIP player on the home screen, who signed up under that name.
    void AddNamedVipPlayer(const std::string& name) {
        std::string steps = base::ReadFile(base::AssetPath("../tests/flows/home.drive")).value_or("");
        const std::string typed = "type Meera";
        ASSERT_NE(steps.find(typed), std::string::npos);
        steps.replace(steps.find(typed), typed.size(), "type " + name);
        const auto flow = Files.Path() / (name + ".drive");
        ASSERT_TRUE(base::WriteFileAtomically(flow, steps));
        const std::string number = std::to_string(Players.size() + 1);
        Device& player = Players.emplace_back(std::vector<std::string>{"--server", Url(), "--seed", number},
                                              Folder() / ("player" + number + ".log"));
        player.Do("run " + flow.string());
        Operate({"add-coupon", "named" + number, "VIP=3"});
        Redeem(player, "named" + number);
    }

    /// Opens the card of the player at the seat that shows `name`.
    void OpenSeatCard(Device& player, const std::string& name) {
        for (const char* seat : {"LeftSeat", "TopSeat", "RightSeat"}) {
            // A bot's seat opens no card.
            if (!player.TakesTaps(seat)) continue;
            player.Do(std::string("tap ") + seat);
            AwaitElement(player, "CardName", 20);
            Wait(0.5);
            if (player.TextOf("CardName") == name) return;
            player.Do("tap CardClose");
            Wait(1);
        }
        FAIL() << "no seat shows " << name;
    }

    /// Back from the results to a place where VIP rooms are made.
    void BackFromResults(Device& player) {
        AwaitElement(player, "ResultsContinue");
        if (player.Shows("PersonaCancel")) {
            player.Do("tap PersonaCancel");
            Wait(1);
        }
        player.Do("tap ResultsContinue");
        Await("the way home",
              [&] { return player.Shows("VIPLoungeButton") || player.Shows("VipCreateRoom"); });
        Wait(3);
        if (player.Shows("OfferCancel")) player.Do("tap OfferCancel");
        if (player.Shows("VipCreateRoom")) player.Do("key escape");
        AwaitElement(player, "VIPLoungeButton");
    }

    base::TemporaryFolder Files;
};

// Through the VIP room's own screens: the handler logs in to the voice service, the match joins the room's
// channel.
TEST_F(VipVoiceMatch, SpeechGoesRoundAVipRoomAndAPlayerWithoutSoundDevicesPlaysOn) {
    AddTalkerListenerAndDeviceless(Files.Path(), [this] { AddVipPlayers(1); });
    Device& talker = Players[0];
    Device& listener = Players[1];
    Device& deviceless = Players[2];
    const std::string room = BeginPrivateMatch(talker, listener, deviceless);

    AwaitElement(deviceless, "PopUpReject");
    deviceless.Do("tap PopUpReject");
    AwaitElement(talker, "SkipPowder");
    talker.Do("tap SkipPowder");
    Await("the channel", [&] { return Channel(talker).is_string() && Channel(listener).is_string(); });
    EXPECT_EQ(Channel(talker), room) << "the channel is named after the room";
    const std::string talkerId = talker.Do("whoami")["uid"];
    AwaitInRealTime("speech", [&] { return HeardOf(listener, talkerId).Played > 25; });
    EXPECT_TRUE(Channel(deviceless).is_null());
    ASSERT_NE(AwaitTurn(), nullptr) << "the match goes on";
}

// Blocking a player mutes him on the blocker's device alone, at once; and in their next match he is muted
// there as soon as he comes into the channel.
TEST_F(VipVoiceMatch, ABlockedPlayerFallsSilentForTheBlockerAloneAndStaysSoInTheNextMatch) {
    const auto speech = Files.Path() / "speech.wav";
    WriteSpeech(speech, 600);
    const auto silence = Files.Path() / "silence.raw";
    std::ofstream(silence).put('\0');
    // New guests share a name: the talker's card is told from the others' by a name of his own.
    const std::string talkerName = "Talker";
    WithSoundDevice(speech, [&] { AddNamedVipPlayer(talkerName); });
    for (int listener = 0; listener < 2; ++listener) WithSoundDevice(silence, [this] { AddVipPlayers(1); });
    Device& talker = Players[0];
    Device& blocker = Players[1];
    Device& third = Players[2];
    const std::string talkerId = talker.Do("whoami")["uid"];

    BeginPrivateMatch(talker, blocker, third);
    AwaitElement(talker, "SkipPowder");
    talker.Do("tap SkipPowder");
    AwaitInRealTime("speech for both", [&] {
        return HeardOf(blocker, talkerId).Played > 25 && HeardOf(third, talkerId).Played > 25;
    });

    OpenSeatCard(blocker, talkerName);
    blocker.Do("tap ReportButton");
    AwaitElement(blocker, "ConfirmReport");
    blocker.Do("tap ReportReason2");
    blocker.Do("tap ConfirmReport");
    AwaitElement(blocker, "LocalBlockHolder");
    blocker.Do("tap CardClose");
    ASSERT_TRUE(HeardOf(blocker, talkerId).Muted);
    EXPECT_FALSE(HeardOf(third, talkerId).Muted);
    // The speech still comes to the blocker, and he plays none of it.
    ExpectSilentForOneAlone(blocker, third, talkerId);

    FinishMatch();
    for (Device& player : Players) BackFromResults(player);

    BeginPrivateMatch(talker, blocker, third);
    AwaitElement(talker, "SkipPowder");
    talker.Do("tap SkipPowder");
    // He is muted once his details have come, which takes a moment after he joins the channel.
    AwaitInRealTime("speech in the next match",
                    [&] { return HeardOf(blocker, talkerId).Muted && HeardOf(third, talkerId).Played > 25; });
    ExpectSilentForOneAlone(blocker, third, talkerId);
    ASSERT_NE(AwaitTurn(), nullptr) << "the match goes on";
}

}  // namespace
}  // namespace test
