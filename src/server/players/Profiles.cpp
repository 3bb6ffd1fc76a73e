/*
 * Starts and ends a player's life in the store. `CreateFromClient` picks the permitted parts out
 * of a client's node and hands them to `Create`, which writes the tree node and the `players` row,
 * then works through a `Player` for coins, items and published copies. `Delete` undoes this across
 * the tree, boards, account and files.
 */
#include "server/players/Profiles.h"

#include <algorithm>

#include "base/Utf8.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Player.h"
#include "records/ProfanityFilter.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Secrets.h"
#include "server/database/Rules.h"
#include "server/players/Boards.h"
#include "server/players/Friendships.h"
#include "server/players/LivePlayers.h"
#include "server/storage/Files.h"
#include "server/tournaments/Tournament.h"

namespace server::Profiles {

namespace db = protocol::tree;
namespace {

constexpr int ShortestName = 3;
constexpr int LongestName = 60;

const Path UniqueIds = db::UniqueIds;

// Draws nine-digit ids until one has no `UniqueIds` entry. Nothing is reserved here: the id counts
// as taken once `Publish` has written its entry.
std::string UnusedPlayerId(Tree& tree) {
    while (true) {
        std::string id = std::to_string(RandomInteger(100'000'000, 999'999'999));
        if (!tree.Exists(UniqueIds / id)) return id;
    }
}

}  // namespace

bool IsNameAllowed(Store& store, const std::string& name) {
    // Counted in UTF-16 units, so a character beyond U+FFFF counts as two: one alone is too short,
    // while two make 4 and pass.
    const int length = base::Utf16Length(name);
    return length >= ShortestName && length <= LongestName && !base::HasUndrawable(name) &&
           !base::IsBlank(name) && !store.GameData().IsNameReserved(name) &&
           !Pelvar::ProfanityFilter::ContainsProfanity(name);
}

void Create(Store& store, const std::string& userId, Pelvar::CollectiveProfile profile) {
    const PlayerPaths paths(userId);
    // The profile is stored with zero coins and `Credit` then adds them, so that the balance is
    // not counted twice and has its ledger row.
    const std::int64_t coins = std::exchange(profile.ProfileStats.Coins, 0);
    profile.ProfileData.MiniProfile.UserId = userId;
    profile.ProfileData.MiniProfile.PlayerId = UnusedPlayerId(store.Tree);
    store.Sql.Execute("INSERT INTO players VALUES (:user, '{}')", {{":user", userId}});
    store.Tree.Write(paths.Root, profile);
    store.Tree.Write(paths.Root / db::player::ProfileVersion, CurrentVersion);

    // Only possible now, as the constructor refuses a user without a profile.
    Player player(store, userId);
    player.Credit(coins, "Welcome");
    player.AddDefaultItems();
    player.Save();
    player.Publish();
}

void CreateFromClient(Store& store, const std::string& userId, const base::Json& written) {
    const PlayerPaths paths(userId);
    const bool exists = Player::Exists(store, userId);
    const auto wanted = base::FromJsonValue<Pelvar::CollectiveProfile>(written);
    // A profile without `TimeCreated` is still let through, but then only its `Info` is written.
    if (!wanted || (exists && store.Tree.Exists(paths.Info() / "TimeCreated"))) {
        throw Refusal(status::Forbidden, "Permission denied.");
    }
    const auto writeAsClient = [&](const Path& path, const auto& value) {
        Rules::Write(store.Tree, userId, path, base::ToJsonValue(value), {});
    };

    // A game that finds no account record starts over; it gets that record back and keeps the rest.
    if (!exists) {
        Pelvar::CollectiveProfile profile;
        profile.ProfileStats.Coins = store.GameData().StartingCoins;
        profile.ProfileStats.PowderUses = store.GameData().StartingPowder;
        const std::string name = base::Trim(wanted->ProfileData.MiniProfile.DisplayName);
        // A refused name does not stop the creation; the profile keeps its default one.
        if (IsNameAllowed(store, name)) profile.ProfileData.MiniProfile.DisplayName = name;
        profile.ProfileData.OnlineStatus = wanted->ProfileData.OnlineStatus;
        Create(store, userId, std::move(profile));
        writeAsClient(paths.MiniProfile / db::player::AvatarUrl, wanted->ProfileData.MiniProfile.AvatarUrl);
        // `Create` published before the avatar was written, so the copies are refreshed.
        Player(store, userId).Publish();
    }
    // Comes after `Create`, which writes the whole root and would overwrite it.
    writeAsClient(paths.Info(), wanted->PlayerInfo);
}

void Delete(Store& store, const std::string& userId) {
    Tree& tree = store.Tree;
    // The player id is read from the profile, so this must precede the removal of the root. A user
    // without a profile skips it, and the rest is still removed.
    if (Player::Exists(store, userId)) tree.Remove(UniqueIds / Player(store, userId).Profile().PlayerId);
    Friendships::Forget(store, userId);
    tree.Remove(PlayerPaths(userId).Root);
    for (const Path& shared : {Path(db::GameInvites), Path(db::ReferredUsers)}) tree.Remove(shared / userId);
    for (const std::string_view board : Boards::Standing) tree.Remove(Path(db::Weekly) / board / userId);
    Boards(store).Remove(userId);
    Tournament::Forget(store, userId);
    LivePlayers::Remove(store, userId);
    Accounts(store).Delete(userId);
    Files(store).RemoveAllOf(userId);
}

}  // namespace server::Profiles
