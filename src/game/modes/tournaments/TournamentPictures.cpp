#include "game/modes/tournaments/TournamentPictures.h"

#include <fmt/format.h>

#include "game/foundation/HvDebugLogger.h"
#include "game/services/storage/FirebaseStorageClient.h"

namespace Pelvar {
namespace {

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[TournamentInfo]:"};

void Fetch(const std::shared_ptr<TournamentPictures>& pictures, const std::string& path,
           Sprite TournamentPictures::* target) {
    const std::weak_ptr<TournamentPictures> weak = pictures;
    FirebaseStorageClient::GetSpriteFromLocation(
        path, "",
        [weak, target](const Sprite& sprite) {
            if (const auto alive = weak.lock()) {
                (*alive).*target = sprite;
                alive->Arrived();
            }
        },
        [path](auto state) {
            DebugLogger.LogError(fmt::format("{} could not be downloaded: {}", path, ToString(state)));
        },
        true, false);
}

}  // namespace

TournamentPictures& TournamentPictures::Of(TournamentInfo& tournament) {
    if (tournament.Pictures) return *tournament.Pictures;
    tournament.Pictures = std::make_shared<TournamentPictures>();
    if (tournament.TournamentId.empty()) return *tournament.Pictures;
    const std::string folder = "Tournament/" + tournament.TournamentId + "/";
    Fetch(tournament.Pictures, folder + "Graphic.png", &TournamentPictures::Graphic);
    Fetch(tournament.Pictures, folder + "Logo.png", &TournamentPictures::Logo);
    if (tournament.Data.IsProvidedBy)
        Fetch(tournament.Pictures, folder + "ProviderLogo.png", &TournamentPictures::ProviderLogo);
    if (tournament.Data.HasReward)
        Fetch(tournament.Pictures, folder + "Rewards.png", &TournamentPictures::Rewards);
    return *tournament.Pictures;
}

}  // namespace Pelvar
