// From the profile's events to the next scene.

#include "engine/core/Scenes.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/bans/BansHandler.h"
#include "game/account/location/LocationManager.h"
#include "game/account/signin/LoginScreen.h"
#include "game/account/signin/NewAccountPanel.h"
#include "game/backend/functions/SocialSystemSettings.h"
#include "game/backend/http/HttpRequests.h"
#include "game/foundation/GameStatics.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "protocol/functions/Token.h"
#include "protocol/tree/Player.h"

namespace Pelvar {
namespace {

// A stored version that differs from this, higher or lower, has the server update the profile
// before it is loaded again.
constexpr int CurrentProfileVersion = 2;
// Failed loads and refused updates draw on the same count, which keeps a profile that never loads
// from going round for ever.
constexpr int MostVersionRounds = 3;

/// The providers ever used on this device decide, not the present one.
void LogSignInEvent() {
    constexpr std::pair<const char*, const char*> events[] = {{"Login_Facebook", "logged_in_fb"},
                                                              {"Login_PlayGames", "logged_in_playgames"},
                                                              {"Login_GameCenter", "logged_in_appcenter"},
                                                              {"Login_Google", "logged_in_google"}};
    // The order of the table decides, since the first key found ends the search: a device with
    // both Login_Google and Login_Facebook logs only logged_in_fb. With none of the keys, nothing
    // is logged.
    for (const auto& [key, event] : events) {
        if (Prefs::HasKey(key)) return LogEventEverywhere(event, false);
    }
}

}  // namespace

void LoginScreen::ListenToProfile() {
    // Replacing the owner drops the handlers of an earlier call, so that listening again does not
    // handle each event twice.
    const Object& owner = _profileEvents.emplace();
    PelvarPlayer::ProfileDataFailedToLoad.Add(owner, Guard([this] { CheckAndUpdateProfileVersion(); }));
    PelvarPlayer::PlayerProfileFailedToLoad.Add(owner, Guard([this] { CheckAndUpdateProfileVersion(); }));
    PelvarPlayer::PlayerProfileLoaded.Add(owner, Guard([this] { OnProfileLoaded(); }));
    PelvarPlayer::PlayerProfileNewlyCreated.Add(owner, Guard([this](bool oldPlayer, const std::string& name) {
                                                    OnPlayerProfileNewlyCreated(oldPlayer, name);
                                                }));
}

// Both failure events lead here, and so does an update that the server answers with a code other
// than 200. Calls one to three read the stored version; the fourth gives up. A profile that is
// already current is just loaded again, and if that load fails too, the event brings it back here
// as the next round.
void LoginScreen::CheckAndUpdateProfileVersion() {
    if (++_versionRounds > MostVersionRounds) return OnProfileFailedToLoad();

    const auto onRead = [this](int version) {
        DebugLogger.Log("[GetProfileVersion]: Request completed.");
        if (version == CurrentProfileVersion) return PelvarPlayer::LoadUserProfile();
        DebugLogger.Log("[GetProfileVersion]: Old Profile. Needs update.");
        PostProfileUpdate();
    };
    const auto onFailed = [this] {
        DebugLogger.LogError("[GetProfileVersion]: Request is faulted.");
        OnProfileFailedToLoad();
    };
    FirebaseDatabaseClient::GetValue<int>(
        PelvarPlayer::LocalPlayerDataPath() + protocol::tree::player::ProfileVersion, Guard(onRead),
        Guard(onFailed));
}

// The token is fetched first because the post carries it as a form field. Without a token, or when
// the transport fails, the sequence ends at once instead of using up another round.
void LoginScreen::PostProfileUpdate() {
    const auto post = [this](const std::string& token) {
        HttpPostRequest(SocialSystemSettings::UpdateProfileUrl())
            .AddParameter(protocol::functions::Token, token)
            .Then(Guard([this](const std::string&, int code) {
                // A reload reports through the profile's events, not through this callback.
                code == 200 ? PelvarPlayer::LoadUserProfile() : CheckAndUpdateProfileVersion();
            }))
            .Catch(Guard([this](const std::string& error) {
                OnProfileFailedToLoad();
                DebugLogger.LogError("[UpdateProfile]: Error: " + error + ".");
            }))
            .Send();
    };
    const auto onNoToken = [this] {
        DebugLogger.LogError("[UpdateProfile]: Failed to get user token.");
        OnProfileFailedToLoad();
    };
    FirebaseAuthClient::Instance().GetPlayerToken(Guard(post), Guard(onNoToken));
}

void LoginScreen::OnProfileFailedToLoad() {
    // Starting from zero again gives a later attempt its full three rounds.
    _versionRounds = 0;
    _bansHandler->ShowOfflinePanel();
}

void LoginScreen::OnPlayerProfileNewlyCreated(bool oldPlayer, const std::string& oldPlayerName) {
    const auto goOn =
        Guard([this] { OverScenesElement::Instance()->ShowLoading(Guard([this] { OnProfileLoaded(); })); });
    // The panel opens only once the loading overlay has gone. When the player finishes the panel,
    // `goOn` brings the overlay back and then continues as for a profile that loaded normally.
    OverScenesElement::Instance()->HideLoading(Guard([=, this] {
        _newAccountUi->Show(oldPlayer ? oldPlayerName : PelvarPlayer::LocalMiniProfile().DisplayName, goOn);
    }));
}

void LoginScreen::OnProfileLoaded() {
    // From here on the profile's events no longer reach this screen, so a later load can't start
    // the next scene a second time.
    _profileEvents.reset();
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    // The arguments say whether the country and the region are missing; the values themselves are
    // not passed.
    LocationManager::Instance()->SetCountryCode(profile.CountryCode.empty(), profile.Region.empty());
    hosted::Analytics::SetUserId(PelvarPlayer::UserId());
    LogSignInEvent();
    LogEventEverywhere("Loaded_Profile");
    LoadNextScene();
}

void LoginScreen::LoadNextScene() {
    // Any stored value other than 1 leads to the tutorial.
    Scenes::Load(Prefs::GetInt("Finished-Tutorial") == 1 ? GameStatics::HOME : GameStatics::TUTORIAL);
    BackManager::ClearAllBacks();
}

}  // namespace Pelvar
