/*
 * Creates, opens, closes and seeds tournaments for the operator. A tournament comes in as JSON,
 * has its dates moved if asked, is checked and completed from the catalogue, and only then saved;
 * opening it is a separate step that also lists it in the configuration. Bad input is reported by
 * throwing `std::invalid_argument`. The seed tournament takes the same path but leaves its
 * pictures to `DrawSeedTournamentPictures`, which draws between short transactions.
 */
#include "server/operator/Tournaments.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Files.h"
#include "protocol/Settings.h"
#include "protocol/Storage.h"
#include "server/net/Form.h"
#include "server/operator/Operator.h"
#include "server/operator/TournamentPictures.h"
#include "server/storage/Pictures.h"
#include "server/tournaments/Tournament.h"

namespace server::Operator {
namespace {

constexpr std::string_view ConfigurationKey = protocol::settings::Tournament;
// Open for registration for days, as an operator would leave a cup, before it is played.
constexpr int SeedStartsInMinutes = 3 * 24 * 60;
// Counted from the start, so the seed ends ten days after seeding and stays listed until day 17.
constexpr int SeedHours = 7 * 24;
constexpr int SeedListedDaysAfterEnd = 7;

// An empty id passes, since it means that no item is named.
void CheckItem(const Catalogue& data, const std::string& id) {
    if (!id.empty() && !data.Items.FindItemWithId(id))
        throw std::invalid_argument("There is no item " + id + ".");
}

// Throws at the first rule that is broken. It also changes `info`, filling in what is derived and
// not taken from the input, so it has to run before the save.
void Check(Store& store, Pelvar::TournamentInfo& info) {
    if (!IsId(info.TournamentId))
        throw std::invalid_argument("A tournament's id is letters, digits, \"-\" and \"_\".");
    const Pelvar::LobbyStats& lobby = info.LobbyStats;
    if (lobby.EndDate <= lobby.StartDate) throw std::invalid_argument("A tournament ends after it starts.");
    if (lobby.MaximumPlayerCount > Tournament::MostPlayers)
        throw std::invalid_argument("A tournament takes at most " + std::to_string(Tournament::MostPlayers) +
                                    " players.");
    Pelvar::TournamentMetadata& data = info.Data;
    const Catalogue& catalogue = store.GameData();
    const Pelvar::PVL_Tier* tier = catalogue.FindTier(data.Tier.Id);
    if (!tier) throw std::invalid_argument("There is no table " + data.Tier.Id + ".");
    // Only the tier's id counts in the input; the rest is replaced by the catalogue's own entry.
    data.Tier = *tier;
    CheckItem(catalogue, data.StrikerId);
    CheckItem(catalogue, data.PucksId);
    if (data.RulesAr.size() != data.RulesEn.size() || data.RulesHi.size() != data.RulesEn.size())
        throw std::invalid_argument("Each rule is given in English, Arabic and Hindi.");
    for (const Pelvar::RewardTier& rewardTier : data.RewardTiers) {
        if (rewardTier.Prizes.empty()) throw std::invalid_argument("A prize tier has no prizes.");
        for (const Pelvar::PrizeItem& prize : rewardTier.Prizes)
            CheckPrize(catalogue, {prize.Id, prize.Amount});
    }
    // Overrides whatever the input said. It later decides whether a picture of the prizes is
    // wanted.
    data.HasReward = !data.RewardTiers.empty();
}

Tournament RequireTournament(Store& store, const std::string& id) {
    auto tournament = Tournament::Find(store, id);
    if (!tournament) throw std::invalid_argument("There is no tournament " + id + ".");
    return std::move(*tournament);
}

// The whole list is one JSON value under one key, so it is read, changed and written back. An
// earlier entry with the same id is removed first, so opening a tournament twice leaves it listed
// once, at the end and with the new dates.
void List(Store& store, const Pelvar::RC_Tournament& entry) {
    const auto configuration = store.Configuration();
    const auto found = configuration.find(std::string(ConfigurationKey));
    auto listed =
        found == configuration.end() ? std::nullopt : base::FromJson<Pelvar::RC_Tournaments>(found->second);
    // Starts an empty list when there is no stored one to extend.
    if (!listed) listed.emplace();
    std::erase_if(listed->ActiveTournaments, [&](const auto& other) { return other.ID == entry.ID; });
    listed->ActiveTournaments.push_back(entry);
    store.Sql.Execute(
        "INSERT INTO configuration VALUES (:key, :value) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        {{":key", ConfigurationKey}, {":value", base::ToJson(*listed)}});
}

Pelvar::TournamentInfo SaveTournament(Store& store, std::string_view json, const TournamentDates& dates) {
    auto info = base::FromJson<Pelvar::TournamentInfo>(json);
    if (!info) throw std::invalid_argument("The file does not hold a tournament.");
    if (dates.StartsInMinutes)
        info->LobbyStats.StartDate =
            store.Now().AddMilliseconds(std::int64_t{*dates.StartsInMinutes} * 60'000);
    // Has to follow the new start, from which it counts. With only the hours given, they count
    // from the start in the file; with only the start moved, the file's end stays and `Check`
    // refuses it if it is no longer later.
    if (dates.Hours) info->LobbyStats.EndDate = info->LobbyStats.StartDate.AddHours(*dates.Hours);
    Check(store, *info);
    Tournament::Save(store, *info);
    return std::move(*info);
}

std::string ReadSeedTournament() {
    auto text = base::ReadFile(base::AssetPath("seed/tournament.json"));
    if (!text) throw std::runtime_error("Cannot read the seed tournament.");
    return std::move(*text);
}

}  // namespace

// The pictures come after the save, so a tournament that is refused leaves none behind.
std::string CreateTournament(Store& store, std::string_view json, const TournamentDates& dates) {
    const Pelvar::TournamentInfo info = SaveTournament(store, json, dates);
    DrawMissingTournamentPictures(store, info);
    return info.TournamentId;
}

void OpenTournament(Store& store, const std::string& id, int listedDaysAfterEnd) {
    Tournament tournament = RequireTournament(store, id);
    tournament.SetOpen();
    List(store, {.ID = id,
                 .ShowDate = store.Now(),
                 .HideDate = tournament.Lobby.EndDate.AddDays(listedDaysAfterEnd)});
}

void CloseTournament(Store& store, const std::string& id) {
    Tournament tournament = RequireTournament(store, id);
    if (tournament.Lobby.IsOver(store.Now())) throw std::invalid_argument("The tournament is over already.");
    // Changes only the copy in memory until `SaveLobby` stores it.
    tournament.Lobby.ClosedEarly = true;
    tournament.SaveLobby();
}

std::vector<std::string> TournamentDisputes(Store& store, const std::string& id) {
    return RequireTournament(store, id).Disputes();
}

// Goes through `SaveTournament` and not `CreateTournament`, which would paint the pictures on the
// spot.
void SeedTournament(Store& store) {
    const std::string id =
        SaveTournament(store, ReadSeedTournament(), {SeedStartsInMinutes, SeedHours}).TournamentId;
    OpenTournament(store, id, SeedListedDaysAfterEnd);
}

void DrawSeedTournamentPictures(Store& store, const OnStore& onStore) {
    // Read only for its id. The stored tournament supplies the colours and the flags, as `Check`
    // completed it and it may have changed since.
    const auto seed = base::FromJson<Pelvar::TournamentInfo>(ReadSeedTournament());
    if (!seed) throw std::runtime_error("The seed tournament is not one.");
    std::optional<Pelvar::TournamentInfo> info;
    std::vector<std::string> missing;
    // `onStore` returns once its argument has run, so `info` and `missing` are filled by the time
    // the loop reads them. Without a tournament `missing` is empty, and `info` is never
    // dereferenced.
    onStore([&] {
        store.Transact([&] {
            const auto tournament = Tournament::Find(store, seed->TournamentId);
            info = tournament ? std::optional(tournament->Info()) : std::nullopt;
            missing = info ? MissingTournamentPictures(store, *info) : std::vector<std::string>();
        });
    });
    // Each drawn outside a transaction, which would hold the database's lock meanwhile.
    for (const std::string& name : missing) {
        const std::string picture = DrawTournamentPicture(*info, name);
        // Must stay the same path as `PicturePath` builds in TournamentPictures.cpp, or the check
        // for missing pictures would not find what is written here.
        const std::string path =
            fmt::format("{}/{}/{}", protocol::storage::Tournaments, info->TournamentId, name);
        onStore([&] {
            store.Transact([&] {
                // Looked up again because the store may have served other work during the drawing,
                // and a picture put there meanwhile is to be kept. Each picture has its own
                // transaction, so if `onStore` throws midway, a later run draws just the rest.
                if (const auto pictures = Pictures::Of(store); !pictures->Exists(path))
                    pictures->Write(path, picture);
            });
        });
    }
}

}  // namespace server::Operator
