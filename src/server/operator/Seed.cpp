#include "server/operator/Seed.h"

#include <fmt/format.h>

#include "base/Files.h"
#include "server/accounts/Accounts.h"
#include "server/operator/Operator.h"
#include "server/players/Boards.h"
#include "server/players/Friendships.h"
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

struct SeededFriends {
    struct Friendship {
        std::string One;
        std::string Other;
        int Score = 0;

        JSON_FIELDS(One, Other, Score)
    };
    struct Request {
        std::string From;
        std::string To;

        JSON_FIELDS(From, To)
    };

    std::vector<Friendship> Friendships;
    std::vector<Request> Requests;

    JSON_FIELDS(Friendships, Requests)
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

/// The account from which the game itself sends gifts, so that the game can show who sent them.
void CreateSystemSender(Store& store) {
    const std::string userId =
        Accounts(store).Create("Pelvar", std::string(Pelvar::GiftInfo::SystemSenderId));
    Pelvar::CollectiveProfile profile{.ProfileData = {.MiniProfile = {.DisplayName = "Pelvar"}}};
    profile.ProfileStats.FinishedCreatingAccount = true;
    Profiles::Create(store, userId, std::move(profile));
}

/// So that the bots' cards and their friends' lists are not empty on a new server.
void BefriendBots(Store& store) {
    const auto seeded = base::FromJson<SeededFriends>(ReadSeed("friends.json")).value();
    for (const auto& [one, other, score] : seeded.Friendships) {
        Player first(store, one), second(store, other);
        Friendships::Begin(store, first, second);
        store.Tree.Write(first.Paths.Friends() / other / "Score", score);
        store.Tree.Write(second.Paths.Friends() / one / "Score", score);
        Friendships::Recount(store, first);
        Friendships::Recount(store, second);
        first.Save();
        second.Save();
    }
    for (const auto& [from, to] : seeded.Requests) Friendships::Ask(store, from, to);
}

}  // namespace

void SeedIfNew(Store& store) {
    if (store.Tree.Exists("GameData")) return;
    store.Transact([&] {
        Operator::ImportGameData(store, ReadSeed("game-data.json"));
        Operator::ImportConfiguration(store, ReadSeed("configuration.json"));
        CreateBots(store);
        BefriendBots(store);
        CreateSystemSender(store);
        fs::copy(base::AssetPath("seed/files"), Files(store).Folder(),
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    });
}

}  // namespace server
