/*
 * Checks the microphone button of a VIP match, and that an ordinary match has none. A bot match is
 * made to pass for a VIP one, and SDL is given a recording device that needs no hardware. The
 * fixture starts no match itself: each test first stores what it needs and then picks the kind of
 * match.
 */
#include <cstdlib>

#include "engine/device/Prefs.h"
#include "game/MatchTest.h"
#include "game/foundation/MatchInHand.h"
#include "game/overlay/voice/InGameVoiceManager.h"
#include "hosted/Backend.h"

namespace Pelvar {
namespace {

class VoiceTest : public MatchTest {
protected:
    // A capture device that hears silence, so that the microphone is allowed.
    void SetUp() override {
        // SDL reads these variables when it opens its audio, so they have to be set before a match
        // starts.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", "/dev/null", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests would inherit the silent
        // device if these stayed set.
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"})
            unsetenv(name);
    }

    /// A bot match that the overlay takes for a VIP match: the mode is set once the match's scene has loaded,
    /// and before its objects start.
    void StartVoiceMatch() {
        Boot();
        MatchInHand::Instance()->IsOffline = true;
        PhotonManager::Instance()->GameState = GameplayState::Bot;
        hosted::RoomClient::Instance().SetOfflineMode(true);
        Await([] { return static_cast<bool>(GameManager::Instance()); }, "the match's scene");
        MatchInHand::Instance()->GameMode = MatchInHand::OnlineGameMode::VIP;
        AwaitFirstTurn();
    }
};

TEST_F(VoiceTest, TheMicrophoneStartsAsTheLastMatchLeftItAndEachPressIsStored) {
    Prefs::SetInt(InGameVoiceManager::MicSetting, 1);
    StartVoiceMatch();
    ASSERT_TRUE(Shows("MicButton"));
    InGameVoiceManager& voice = *InGameVoiceManager::Instance();
    EXPECT_TRUE(voice.IsLocalMuted());
    // A stored 1 means muted. The match began muted, so the presses give 0, 1 and 0, and the
    // setting is read after each one rather than at the end of the match.
    for (const int stored : {0, 1, 0}) {
        Do("tap MicButton");
        EXPECT_EQ(voice.IsLocalMuted(), stored == 1);
        EXPECT_EQ(Prefs::GetInt(InGameVoiceManager::MicSetting), stored);
    }
}

TEST_F(VoiceTest, NoHandlerOutlivesTheMicrophoneButton) {
    StartVoiceMatch();
    // The count is compared with itself later, so errors from starting the match do not matter.
    const int errors = Do("stats")["errors"];
    InGameVoiceManager::Instance()->OnJoinedChannel();
    InGameVoiceManager::Instance()->GetNode().Destroy();
    Driver.Wait(0.1);
    hosted::VoiceClient& client = hosted::Backend::Instance().Voice;
    // These events arrive after the button's node is gone. A handler still attached would run for
    // a destroyed object, which the error count is there to show.
    client.JoinedChannel("room");
    client.ParticipantAdded("somebody");
    client.AudioEnergyChanged("somebody", 1);
    Driver.Wait(0.1);
    EXPECT_EQ(Do("stats")["errors"], errors);
}

TEST_F(VoiceTest, AnOrdinaryMatchHasNoMicrophone) {
    StartMatch(GameplayState::Bot);
    EXPECT_FALSE(Shows("MicButton"));
    // The manager itself must be absent, not just its button hidden.
    EXPECT_FALSE(InGameVoiceManager::Instance());
}

}  // namespace
}  // namespace Pelvar
