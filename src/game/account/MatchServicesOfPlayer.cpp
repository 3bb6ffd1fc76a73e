/*
 * Joins a match to the local player by answering the match's questions from `PelvarPlayer` and
 * passing its actions on to the server's functions and the analytics services. The class holds no
 * state of its own, so each answer reflects the account as it is at the moment of the call.
 * `Install` has to run before a match can find these services.
 */
#include "game/account/MatchServicesOfPlayer.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/reports/Reporter.h"
#include "game/services/analytics/AdjustWrapper.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "hosted/analytics/AppEvents.h"

namespace Pelvar {

void MatchServicesOfPlayer::Install() {
    // Registered under the interface's type, so match code can use it without knowing this class.
    World& world = World::Current();
    Registered<MatchServices>::Register(world.Service<Object>(), world.Service<MatchServicesOfPlayer>());
}

MiniProfile& MatchServicesOfPlayer::Profile() {
    // A reference to the live profile, not a copy, so a change made through it changes the
    // player's own.
    return PelvarPlayer::LocalMiniProfile();
}

int MatchServicesOfPlayer::PowderUses() const {
    return PelvarPlayer::LocalStats().PowderUses;
}

bool MatchServicesOfPlayer::IsSignedIn() const {
    return PelvarPlayer::FirebaseUser() != nullptr;
}

void MatchServicesOfPlayer::GetAvatar(const MiniProfile& profile, std::function<void(const Sprite&)> onLoaded,
                                      VoidCallback onFailed) {
    PelvarCloudMethods::GetUserAvatar(profile.AvatarUrl, profile.UserId, std::move(onLoaded), {},
                                      std::move(onFailed));
}

void MatchServicesOfPlayer::EnterGame(const PVL_Tier& tier, IntegerCallback onFailed) {
    // Only a failure is reported back; the match hears nothing of a success.
    PelvarCloudMethods::EnterGame(tier, {}, std::move(onFailed));
}

void MatchServicesOfPlayer::EnterTournamentGame(const std::string& tournamentId, IntegerCallback onFailed) {
    PelvarCloudMethods::TournamentEnterGame(tournamentId, {}, std::move(onFailed));
}

void MatchServicesOfPlayer::LoseGame(const std::string& nemesisId) {
    PelvarCloudMethods::LoseGame(nemesisId);
}

void MatchServicesOfPlayer::UsePowder(int uses, VoidCallback onFailed) {
    PelvarCloudMethods::UsePowder(uses, {}, std::move(onFailed));
}

void MatchServicesOfPlayer::ReportTooFewCoins(const std::string& tierId) {
    // The coins are read at the time of the report, for example "Coins=150,TierId=t2".
    Reporter::ReportPlayer("Pelvar", PelvarPlayer::UserId(), "Insufficient Money",
                           fmt::format("Coins={},TierId={}", PelvarPlayer::LocalStats().Coins, tierId));
}

void MatchServicesOfPlayer::LogProgress(const std::string& name) {
    // All three services get the same name, so renaming an event changes it in each of them.
    FirebaseAnalyticsClient::LogEvent(name, false);
    hosted::AppEvents::Log(name, 1);
    AdjustWrapper::LogEvent(name);
}

bool MatchServicesOfPlayer::IsLongTutorial() const {
    return FirebaseRemoteConfigClient::RemoteConfigValues::TutorialType.TutType() ==
           TutorialType::TutType_enum::LONG;
}

}  // namespace Pelvar
