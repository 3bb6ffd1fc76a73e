#include "server/database/Rules.h"

#include <algorithm>

#include "base/Utf8.h"
#include "protocol/tree/Boards.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Player.h"
#include "protocol/tree/Tournaments.h"
#include "records/ProfileData.h"
#include "server/Refusal.h"
#include "server/net/Form.h"
#include "server/players/Boards.h"
#include "server/players/PlayerPaths.h"

namespace server::Rules {
namespace {

using base::Json;
namespace json = base::json;
namespace db = protocol::tree;

/// In one write, and in the node of the rule that allows it.
constexpr std::size_t MostNodesWritten = 1000;

/// A rule's node, before and after a write at or below it.
struct Change {
    const std::string& UserId;
    const Path& Node;
    const Json& Before;
    const Json& After;
};

enum class Readers { Nobody, Players, Anyone };

struct Rule {
    /// "@me" matches only the caller's id, and "*" any one key. A rule covers everything below its node.
    Path Pattern;
    Readers Read = Readers::Nobody;
    /// Null allows no writes.
    bool (*Write)(const Change&) = nullptr;
    /// Off for a large node that changes all the time: each change would have it read again for each
    /// listener.
    bool Follow = true;
    /// Puts right, after an allowed write, what the server keeps and the client only repeats.
    void (*Settle)(Tree&, const std::string& userId, const Path& node) = nullptr;
    /// Narrows reading and writing to some of the players, beyond what the pattern says.
    bool (*Admits)(const std::string& userId, const Path& node) = nullptr;
};

/// Others are shown it, so it holds nothing that no screen draws, as a name or a chat post does not.
template <int Longest>
bool Text(const Change& change) {
    const auto text = json::AsString(change.After);
    return json::IsNull(change.After) ||
           (text && base::Utf16Length(*text) <= Longest && !base::HasUndrawable(*text));
}

template <int Longest>
bool TextWhileEmpty(const Change& change) {
    const std::string before = json::AsString(change.Before).value_or("");
    return Text<Longest>(change) && (before.empty() || before == json::AsString(change.After));
}

/// Others read it as a whole number, so a fraction is refused rather than stored.
template <int Highest>
bool Choice(const Change& change) {
    const auto number = json::AsWholeInt(change.After);
    return number && *number >= 0 && *number <= Highest;
}

template <bool Allowed>
bool Only(const Change& change) {
    return json::AsBool(change.After) == Allowed;
}

template <std::size_t MostBytes>
bool Record(const Change& change) {
    return (json::IsNull(change.After) || json::IsObject(change.After)) &&
           json::Dump(change.After).size() <= MostBytes;
}

/// Every player reads `State`, so it is one of the three states or absent.
bool Presence(const Change& change) {
    const Json& state = json::Member(change.After, db::player::State);
    return Record<128>(change) &&
           (json::IsNull(state) || Choice<2>({change.UserId, change.Node, change.Before, state}));
}

/// A challenge raises the challenger's score of the friendship by one, in an entry that is already there.
bool FriendshipScore(const Change& change) {
    if (!json::IsObject(change.Before) || !json::IsObject(change.After)) return false;
    const auto before =
        json::AsWholeInt(json::Member(change.Before, db::player::FriendshipScore)).value_or(0);
    const auto after = json::AsWholeInt(json::Member(change.After, db::player::FriendshipScore));
    if (!after || *after != before + 1) return false;
    base::JsonValue rest = change.After;
    base::JsonValue was = change.Before;
    json::Erase(*rest, db::player::FriendshipScore);
    json::Erase(*was, db::player::FriendshipScore);
    return rest == was;
}

bool Removal(const Change& change) {
    return json::IsNull(change.After);
}

/// Whether `part` is `whole` less some of its children, at any depth.
bool IsPartOf(const Json& part, const Json& whole) {
    if (json::IsNull(part)) return true;
    if (!json::IsObject(part) || !json::IsObject(whole)) return json::Dump(part) == json::Dump(whole);
    return std::ranges::all_of(json::Members(part), [&](const auto& member) {
        const Json* kept = json::Find(whole, member.first);
        return kept && IsPartOf(*member.second, *kept);
    });
}

/// Takes away and adds nothing, so that a drained inbox can lose the messages it handed over.
bool Removals(const Change& change) {
    return IsPartOf(change.After, change.Before);
}

/// The entries of an inbox, each as its text, so that equal entries compare equal.
std::vector<std::string> InboxEntries(const Json& inbox) {
    std::vector<std::string> entries;
    const Json& list = json::Member(inbox, "Value");
    if (json::IsArray(list))
        for (const Json* entry : json::Elements(list)) entries.push_back(json::Dump(*entry));
    std::ranges::sort(entries);
    return entries;
}

/// The owner only takes invitations out. The others' come through the server's functions, which check who
/// sends them.
bool Inbox(const Change& change) {
    const Json& list = json::Member(change.After, "Value");
    if (!json::IsNull(change.After) && !json::IsObject(change.After)) return false;
    if (!json::IsNull(list) && !json::IsArray(list)) return false;
    const std::vector<std::string> before = InboxEntries(change.Before);
    const std::vector<std::string> after = InboxEntries(change.After);
    return std::ranges::includes(before, after);
}

/// A challenge's handshake lives at "<inviter>_<invitee>", for those two only.
bool IsParty(const std::string& userId, const Path& node) {
    const std::string key(node.Keys().back());
    const auto split = key.find('_');
    return split != std::string::npos && (key.substr(0, split) == userId || key.substr(split + 1) == userId);
}

bool Avatar(const Change& change) {
    const auto text = json::AsString(change.After);
    return text && Text<48>(change) && text->find_first_not_of("0123456789#-") == text->npos;
}

bool Album(const Change& change) {
    if (json::IsNull(change.After)) return true;
    const auto album = base::FromJsonValue<std::vector<Pelvar::AlbumDetails>>(change.After);
    return album && json::Dump(change.After).size() <= 4096 &&
           std::ranges::all_of(*album, Pelvar::IsAlbumPictureId, &Pelvar::AlbumDetails::Id);
}

/// The counts are those of the likes, whatever the owner sent.
void CountAlbumLikes(Tree& tree, const std::string& userId, const Path& node) {
    const auto album = tree.Read<std::vector<Pelvar::AlbumDetails>>(node);
    for (std::size_t i = 0; i < album.size(); ++i) {
        const int likes = int(tree.Keys(PlayerPaths(userId).AlbumLikes(album[i].Id)).size());
        if (album[i].LikeCount != likes)
            tree.Write(node / std::to_string(i) / db::player::AlbumLikeCount, likes);
    }
}

bool SeenFlag(const Change& change) {
    const bool isFlag = json::IsNull(change.After) || json::AsBool(change.After);
    return isFlag && std::ranges::count(Boards::Standing, change.Node.Keys()[2]) != 0;
}

const std::vector<Rule>& Table() {
    static const std::vector<Rule> rules = [] {
        const Path me = Path(db::player::Users) / "@me";
        const Path anyone = Path(db::player::Users) / "*";
        const Path stats = me / db::player::Stats;
        const Path data = me / db::player::Data;
        const Path profile = data / db::player::MiniProfile;
        const Path invites = db::GameInvites;
        const Path tournament = Path(db::tournaments::Tournaments) / "*";
        using enum Readers;
        return std::vector<Rule>{
            {db::GameData, Anyone},
            {db::GameStatistics, Players},
            {db::ChatThreads, Players},
            {.Pattern = db::boards::Leaderboards, .Read = Players, .Follow = false},
            {Path(db::UniqueIds) / "*", Players},
            {.Pattern = db::LivePlayers, .Read = Players, .Follow = false},
            {anyone / db::player::Data / db::player::OnlineStatus / db::player::State, Players},
            // A friend's score of the friendship with the reader.
            {anyone / db::player::Data / db::player::FriendsList / db::player::Friends / "@me" /
                 db::player::FriendshipScore,
             Players},
            {me, Players},
            {me / db::player::Info, Players, Record<32 * 1024>},
            {data / db::player::OnlineStatus, Players, Presence},
            {stats / db::player::CurrentDeviceId, Players, Text<128>},
            {stats / db::player::FinishedCreatingAccount, Players, Only<true>},
            {profile / db::player::AvatarUrl, Players, Avatar},
            {profile / db::player::InstagramID, Players, Text<120>},
            {profile / db::player::SnapchatID, Players, Text<120>},
            {profile / db::player::StrikerId, Players, Text<64>},
            {profile / db::player::PucksId, Players, Text<64>},
            {profile / db::player::SelectedLanguage, Players, Choice<2>},
            {profile / db::player::CurrentCountryCode, Players, Text<2>},
            {profile / db::player::CountryCode, Players, TextWhileEmpty<2>},
            {profile / db::player::Region, Players, TextWhileEmpty<8>},
            {.Pattern = profile / db::player::Album,
             .Read = Players,
             .Write = Album,
             .Settle = CountAlbumLikes},
            {data / db::player::Likes / db::player::AlbumLikes / "*", Players, Removal},
            {profile / db::player::Nemesis, Players, Removal},
            {data / db::player::Messages, Players, Removals},
            {profile / db::player::EnableDebugLogging, Players, Only<false>},
            {data / db::player::BlockList / "*", Players, Removal},
            {data / db::player::FriendsList / db::player::Friends / "*", Players, FriendshipScore},
            {.Pattern = invites / db::GameInvitesHandshakes / "*",
             .Read = Players,
             .Write = Record<4096>,
             .Admits = IsParty},
            {invites / "@me" / db::GameInvitesInbox, Players, Inbox},
            {Path(db::ReferredUsers) / "@me", Players, Removal},
            {Path(db::Weekly) / "*" / "@me", Players, SeenFlag},
            {Path(db::Daily) / db::GiftsSent / "@me", Players},
            {tournament / db::tournaments::LobbyStats, Players},
            {tournament / db::tournaments::RegisteredUsers / "@me", Players},
            {.Pattern = tournament / db::tournaments::Leaderboards, .Read = Players, .Follow = false},
        };
    }();
    return rules;
}

/// The rule's node, if the path is at or below it.
std::optional<Path> Match(const Rule& rule, const std::string& userId, const Path& path) {
    const auto pattern = rule.Pattern.Keys();
    const auto keys = path.Keys();
    if (keys.size() < pattern.size()) return std::nullopt;
    std::size_t length = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != "*" && keys[i] != (pattern[i] == "@me" ? userId : pattern[i])) return std::nullopt;
        length += keys[i].size() + 1;
    }
    return path.Text().substr(0, length - 1);
}

bool LetsRead(const Rule& rule, const std::string& userId, const Path& path) {
    const bool admitted = rule.Read == Readers::Anyone || (rule.Read == Readers::Players && !userId.empty());
    const auto node = admitted ? Match(rule, userId, path) : std::nullopt;
    return node && (!rule.Admits || rule.Admits(userId, *node));
}

}  // namespace

bool MayRead(const std::string& userId, const Path& path) {
    return std::ranges::any_of(Table(), [&](const Rule& rule) { return LetsRead(rule, userId, path); });
}

bool MayFollow(const std::string& userId, const Path& path) {
    return std::ranges::any_of(Table(),
                               [&](const Rule& rule) { return rule.Follow && LetsRead(rule, userId, path); });
}

void Write(Tree& tree, const std::string& userId, const Path& path, const Json& value,
           std::optional<double> priority) {
    // Before anything is tried, since even a write that is taken back holds up every other client.
    if (CountNodes(value) > MostNodesWritten)
        throw Refusal(status::TooLarge, "The value has too many parts.");
    for (const Rule& rule : Table()) {
        const auto node = rule.Write && !userId.empty() ? Match(rule, userId, path) : std::nullopt;
        if (!node) continue;
        if (rule.Admits && !rule.Admits(userId, *node)) break;
        // Judging the node as it ends up covers writes below it too.
        const base::JsonValue before = tree.Get(*node);
        tree.Set(path, value, priority);
        const base::JsonValue after = tree.Get(*node);
        if (CountNodes(after) <= MostNodesWritten && rule.Write({userId, *node, before, after})) {
            if (rule.Settle) rule.Settle(tree, userId, *node);
            return;
        }
        break;
    }
    throw Refusal(status::Forbidden, "Permission denied.");
}

}  // namespace server::Rules
