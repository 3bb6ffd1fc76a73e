/*
 * Loads a tournament's pictures from storage when they are first asked for and keeps them on the
 * tournament record. Of creates the shared holder and starts a Fetch for each picture it wants;
 * each download then fills its own field and raises Arrived. The holder is returned without
 * waiting for the downloads, so callers read the fields and listen to Arrived as well.
 */
#include "game/modes/tournaments/TournamentPictures.h"

#include <fmt/format.h>

#include "game/foundation/HvDebugLogger.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "protocol/Storage.h"

namespace Pelvar {

namespace storage = protocol::storage;
namespace {

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[TournamentInfo]:"};

void Fetch(const std::shared_ptr<TournamentPictures>& pictures, const std::string& path,
           Sprite TournamentPictures::* target) {
    // A weak pointer, so a download does not keep the holder alive, and one that ends after the
    // holder is gone writes nothing.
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
    // Stored before anything is fetched, so later calls return this holder and ask for nothing
    // again, even after a failed download.
    tournament.Pictures = std::make_shared<TournamentPictures>();
    if (tournament.TournamentId.empty()) return *tournament.Pictures;
    const std::string folder = fmt::format("{}/{}/", storage::Tournaments, tournament.TournamentId);
    Fetch(tournament.Pictures, folder + storage::TournamentGraphic, &TournamentPictures::Graphic);
    Fetch(tournament.Pictures, folder + storage::TournamentLogo, &TournamentPictures::Logo);
    if (tournament.Data.IsProvidedBy)
        Fetch(tournament.Pictures, folder + storage::TournamentProviderLogo,
              &TournamentPictures::ProviderLogo);
    if (tournament.Data.HasReward)
        Fetch(tournament.Pictures, folder + storage::TournamentRewards, &TournamentPictures::Rewards);
    return *tournament.Pictures;
}

}  // namespace Pelvar
