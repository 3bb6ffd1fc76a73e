// Voice in a match among players in processes of their own: speech recorded into a file goes in through SDL's
// file-based audio driver.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>

#include "base/Files.h"
#include "game/online/VipTable.h"

namespace test {
namespace {

constexpr int SpeechRate = 16000;

/// Something like speech: syllables of a voiced sound with falling pitch and a few harmonics, four to a
/// second, with pauses between phrases.
void WriteSpeech(const std::filesystem::path& file, double seconds) {
    const int count = static_cast<int>(seconds * SpeechRate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SpeechRate;
        const double inPhrase = std::fmod(t, 2.5);
        const double syllable = std::fmod(t * 4, 1.0);
        const double envelope = inPhrase < 2 ? std::sin(std::numbers::pi * syllable) : 0;
        const double pitch = 150 - 30 * syllable;
        phase += 2 * std::numbers::pi * pitch / SpeechRate;
        double sound = 0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic) sound += std::sin(phase * harmonic) / harmonic;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(9000 * envelope * sound / 2);
    }
    // A plain WAV file; the driver reads on from the header, which is a moment of noise.
    const auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int byte = 0; byte < bytes; ++byte) out.put(static_cast<char>((value >> (8 * byte)) & 0xff));
    };
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    put(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4), put(out, 1, 2), put(out, 1, 2), put(out, SpeechRate, 4), put(out, SpeechRate * 2, 4);
    put(out, 2, 2), put(out, 16, 2);
    out << "data";
    put(out, dataBytes, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
}

/// Starts a player whose microphone hears `input`, or one without any sound device.
void WithSoundDevice(const std::optional<std::filesystem::path>& input, const std::function<void()>& start) {
    if (input) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", input->c_str(), 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    } else {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    start();
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"}) unsetenv(name);
}

/// Starts three players with `addOne`: a talker whose microphone hears speech, a listener whose microphone
/// hears silence, and one without any sound device.
void AddTalkerListenerAndDeviceless(const std::filesystem::path& folder,
                                    const std::function<void()>& addOne) {
    const auto speech = folder / "speech.wav";
    WriteSpeech(speech, 120);
    const auto silence = folder / "silence.raw";
    std::ofstream(silence).put('\0');
    for (const std::optional<std::filesystem::path>& input :
         {std::optional(speech), std::optional(silence), std::optional<std::filesystem::path>()}) {
        WithSoundDevice(input, addOne);
    }
}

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
    Await("speech", [&] { return PacketsFrom(listener, talker) > 25; }, 30);
    Await("a moving meter", [&] { return MeterOf(listener, talker) > 0.05; }, 30);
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
        Await(
            "more speech",
            [&] {
                return HeardOf(deaf, speakerId).Packets > deafBefore.Packets + 25 &&
                       HeardOf(hearing, speakerId).Packets > hearingBefore.Packets + 25;
            },
            30);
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
    Await("speech", [&] { return HeardOf(listener, talkerId).Played > 25; }, 30);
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
    Await(
        "speech for both",
        [&] { return HeardOf(blocker, talkerId).Played > 25 && HeardOf(third, talkerId).Played > 25; }, 30);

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
    Await(
        "speech in the next match",
        [&] { return HeardOf(blocker, talkerId).Muted && HeardOf(third, talkerId).Played > 25; }, 30);
    ExpectSilentForOneAlone(blocker, third, talkerId);
    ASSERT_NE(AwaitTurn(), nullptr) << "the match goes on";
}

}  // namespace
}  // namespace test
