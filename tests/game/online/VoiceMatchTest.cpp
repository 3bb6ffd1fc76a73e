// Voice in a match among players in processes of their own: speech recorded into a file goes in through SDL's
// file-based audio driver.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>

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
    base::TemporaryFolder Files;
};

// Through the VIP room's own screens: the handler logs in to the voice service, the match joins the room's
// channel.
TEST_F(VipVoiceMatch, SpeechGoesRoundAVipRoomAndAPlayerWithoutSoundDevicesPlaysOn) {
    AddTalkerListenerAndDeviceless(Files.Path(), [this] { AddVipPlayers(1); });
    Device& talker = Players[0];
    Device& listener = Players[1];
    Device& deviceless = Players[2];
    const std::string room = CreateRoom(talker, {"VipModeFree", "VipPrivacyPrivate"});
    const std::string code = talker.TextOf("VipRoomCodeText");
    for (Device* guest : {&listener, &deviceless}) {
        OpenLobby(*guest);
        AwaitElement(*guest, "VipJoin-" + room);
        guest->Do("tap VipJoin-" + room);
        guest->Do("until VipPasswordInput 5");
        guest->Do("type " + code);
        guest->Do("tap VipPasswordEnter");
        AwaitElement(*guest, "VipSit1");
    }
    listener.Do("tap VipSit1");
    deviceless.Do("tap VipSit3");
    Await("the seats", [&] { return !talker.Shows("VipSit1") && !talker.Shows("VipSit3"); });
    talker.Do("tap VipBegin");

    AwaitElement(deviceless, "PopUpReject");
    deviceless.Do("tap PopUpReject");
    AwaitElement(talker, "SkipPowder");
    talker.Do("tap SkipPowder");
    const auto channel = [](Device& player) { return player.Do("voice")["channel"]; };
    Await("the channel", [&] { return channel(talker).is_string() && channel(listener).is_string(); });
    EXPECT_EQ(channel(talker), room) << "the channel is named after the room";
    const std::string talkerId = talker.Do("whoami")["uid"];
    Await(
        "speech",
        [&] {
            const Json heard = listener.Do("voice")["heard"];
            return heard.contains(talkerId) && heard[talkerId]["packets"].get<int>() > 25;
        },
        30);
    EXPECT_TRUE(channel(deviceless).is_null());
    ASSERT_NE(AwaitTurn(), nullptr) << "the match goes on";
}

}  // namespace
}  // namespace test
