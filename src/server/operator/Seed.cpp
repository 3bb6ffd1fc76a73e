#include "server/operator/Seed.h"

#include <fmt/format.h>

#include "base/Files.h"
#include "game/foundation/records/PublicChat.h"
#include "server/accounts/Accounts.h"
#include "server/operator/Operator.h"
#include "server/players/Boards.h"
#include "server/players/Profiles.h"
#include "server/storage/Files.h"

namespace server {
namespace {

namespace fs = std::filesystem;

struct Bot {
    Pelvar::MiniProfile Profile;
    Pelvar::ProfileStats Stats;

    JSON_FIELDS(Profile, Stats)
};

std::string ReadSeed(const std::string& name) {
    const fs::path file = base::AssetPath("seed/" + name);
    auto text = base::ReadFile(file);
    if (!text) throw std::runtime_error("Cannot read " + file.string());
    return std::move(*text);
}

void CreateBots(Store& store) {
    const auto bots = base::FromJson<std::vector<Bot>>(ReadSeed("bots.json")).value();
    for (int number = 0; const Bot& bot : bots) {
        const std::string userId =
            Accounts(store).Create(bot.Profile.DisplayName, fmt::format("bot{:03}", number++));
        Pelvar::CollectiveProfile profile{.ProfileStats = bot.Stats,
                                          .ProfileData = {.MiniProfile = bot.Profile}};
        profile.ProfileStats.FinishedCreatingAccount = true;
        Profiles::Create(store, userId, std::move(profile));
        Boards(store).RecordAllTime(Player(store, userId));
    }
}

}  // namespace

void SeedIfNew(Store& store) {
    // Apart, so that a data folder made before the chat gets its threads too.
    if (!store.Tree.Exists(Pelvar::PublicChat::ThreadListPath.data())) {
        store.Transact([&] {
            store.Tree.Set(Pelvar::PublicChat::ThreadListPath.data(),
                           *base::JsonValue::Parse(ReadSeed("chat-threads.json")).value());
        });
    }
    if (store.Tree.Exists("GameData")) return;
    store.Transact([&] {
        Operator::ImportGameData(store, ReadSeed("game-data.json"));
        Operator::ImportConfiguration(store, ReadSeed("configuration.json"));
        CreateBots(store);
        fs::copy(base::AssetPath("seed/files"), Files(store).Folder(),
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    });
}

}  // namespace server
