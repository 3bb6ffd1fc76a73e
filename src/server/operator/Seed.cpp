#include "server/operator/Seed.h"

#include <array>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/Files.h"
#include "game/foundation/records/PublicChat.h"
#include "server/accounts/Accounts.h"
#include "server/operator/Operator.h"
#include "server/operator/Tournaments.h"
#include "server/players/Boards.h"
#include "server/players/Friendships.h"
#include "server/players/PlayerPaths.h"
#include "server/players/Profiles.h"
#include "server/storage/Files.h"
#include "server/storage/Pictures.h"

namespace server {
namespace {

namespace fs = std::filesystem;

/// An album picture of a bot, and the bots that like it, by their place in the list.
struct SeedPicture {
    std::string Id;
    std::vector<int> LikedBy;

    JSON_FIELDS(Id, LikedBy)
};

struct Bot {
    Pelvar::MiniProfile Profile;
    Pelvar::ProfileStats Stats;
    std::vector<SeedPicture> Pictures;

    JSON_FIELDS(Profile, Stats, Pictures)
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

std::string BotId(int number) {
    return fmt::format("bot{:03}", number);
}

/// A photo of a board from above: a felt of the bot's colours, its rings and a few discs. Every new server
/// draws these, the test servers too: the felt, which is smooth, is drawn small and enlarged, and the rings
/// and discs only where they lie.
base::Picture DrawPicture(int seed) {
    constexpr int Width = 720;
    constexpr int Height = 1280;
    constexpr int Shrink = 4;
    const auto channel = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
    const auto paint = [&](base::Picture& picture, int x, int y, int r, int g, int b) {
        std::uint8_t* pixel = picture.At(x, y);
        pixel[0] = channel(r);
        pixel[1] = channel(g);
        pixel[2] = channel(b);
        pixel[3] = 255;
    };
    const int hue = (seed * 67) % 360;
    const int r = 90 + (hue * 5) % 120;
    const int g = 60 + (hue * 3) % 140;
    const int b = 80 + (hue * 7) % 130;
    base::Picture felt(Width / Shrink, Height / Shrink);
    for (int y = 0; y < felt.Height; ++y) {
        for (int x = 0; x < felt.Width; ++x) {
            const double dx = (x + 0.5) * Shrink - Width / 2.0;
            const double dy = (y + 0.5) * Shrink - Height / 2.0;
            const int light = 40 - static_cast<int>(std::sqrt(dx * dx + dy * dy)) / 12;
            paint(felt, x, y, r + light, g + light, b + light);
        }
    }
    base::Picture picture = felt.Scaled(Width, Height);

    const auto disc = [&](int cx, int cy, int outer, int inner, const std::array<int, 3>& colour) {
        for (int dy = -outer; dy <= outer; ++dy) {
            for (int dx = -outer; dx <= outer; ++dx) {
                const int square = dx * dx + dy * dy;
                if (square < inner * inner || square >= outer * outer) continue;
                paint(picture, cx + dx, cy + dy, colour[0], colour[1], colour[2]);
            }
        }
    };
    // A ring is a disc with a hole, walked only along its band of rows.
    const auto ring = [&](int radius, int halfWidth) {
        const int outer = radius + halfWidth;
        const int inner = radius - halfWidth;
        for (int dy = -outer; dy <= outer; ++dy) {
            const int to = static_cast<int>(std::sqrt(static_cast<double>(outer * outer - dy * dy)));
            const int from = dy * dy < inner * inner
                                 ? static_cast<int>(std::sqrt(static_cast<double>(inner * inner - dy * dy)))
                                 : 0;
            for (int dx = from; dx <= to; ++dx) {
                for (const int side : {-1, 1})
                    paint(picture, Width / 2 + side * dx, Height / 2 + dy, 235, 235, 235);
            }
        }
    };
    ring(220, 3);
    ring(90, 2);
    constexpr int Radius = 34;
    constexpr std::array<std::array<int, 3>, 3> Shades{{{230, 220, 200}, {30, 30, 36}, {200, 30, 40}}};
    for (int i = 0; i < 7; ++i) {
        const auto& shade = Shades[static_cast<std::size_t>((i + seed) % 3)];
        const int cx = 120 + (seed * 131 + i * 197) % 480;
        const int cy = 300 + (seed * 89 + i * 263) % 680;
        disc(cx, cy, Radius, Radius - 6, {shade[0] - 30, shade[1] - 30, shade[2] - 30});
        disc(cx, cy, Radius - 6, 0, shade);
    }
    return picture;
}

void CreateBots(Store& store) {
    const auto bots = base::FromJson<std::vector<Bot>>(ReadSeed("bots.json")).value();
    std::vector<std::string> userIds;
    for (int number = 0; const Bot& bot : bots) {
        const std::string userId = Accounts(store).Create(bot.Profile.DisplayName, BotId(number++));
        userIds.push_back(userId);
        // Nobody plays a bot's own game, so it is never online: its card, its friends' lists and the live
        // players must all say so.
        Pelvar::CollectiveProfile profile{
            .ProfileStats = bot.Stats,
            .ProfileData = {.MiniProfile = bot.Profile,
                            .OnlineStatus = {.IsOnline = false, .State = Pelvar::PlayerState::Offline}}};
        profile.ProfileStats.FinishedCreatingAccount = true;
        Profiles::Create(store, userId, std::move(profile));
        Boards(store).RecordAllTime(Player(store, userId));
    }
    // Albums come after every bot exists, so that any bot can like any picture.
    for (std::size_t i = 0; i < bots.size(); ++i) {
        if (bots[i].Pictures.empty()) continue;
        Player player(store, userIds[i]);
        std::vector<Pelvar::AlbumDetails> album;
        for (const SeedPicture& seed : bots[i].Pictures) {
            if (!Pelvar::IsAlbumPictureId(seed.Id))
                throw std::runtime_error("A seed picture's id is not digits.");
            for (const int liker : seed.LikedBy) {
                const std::size_t at = static_cast<std::size_t>(liker);
                if (at >= bots.size() || at == i)
                    throw std::runtime_error("A seed picture has an odd liker.");
                store.Tree.Write(player.Paths.AlbumLikes(seed.Id) / userIds[at],
                                 bots[at].Profile.DisplayName);
            }
            album.push_back({.Id = seed.Id, .LikeCount = static_cast<int>(seed.LikedBy.size())});
            Files(store).Put(userIds[i], "Albums/" + userIds[i] + "/" + seed.Id + ".jpg",
                             DrawPicture(static_cast<int>(i * 5 + album.size())));
        }
        player.SetProfileField("Album", album);
    }
}

/// A message that one bot left in another's inbox, so that conversations are there from the start.
struct SeedMessage {
    int From = 0;
    int To = 0;
    int MinutesAgo = 0;
    std::string Text;

    JSON_FIELDS(From, To, MinutesAgo, Text)
};

void LeaveMessages(Store& store) {
    const auto messages = base::FromJson<std::vector<SeedMessage>>(ReadSeed("messages.json")).value();
    for (const SeedMessage& message : messages) {
        const std::int64_t sent = store.Now().value - std::int64_t{message.MinutesAgo} * 60'000;
        store.Tree.Write(
            PlayerPaths(BotId(message.To)).Messages() / BotId(message.From) / std::to_string(sent),
            message.Text);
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

/// The event's logo: a golden disc on a night-blue band. Its rules picture: three podium steps.
base::Picture DrawEventPicture(int width, int height, bool podium) {
    base::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.At(x, y);
            const int shade = 40 + 50 * y / height;
            pixel[0] = static_cast<std::uint8_t>(shade / 2);
            pixel[1] = static_cast<std::uint8_t>(shade / 2 + 10);
            pixel[2] = static_cast<std::uint8_t>(shade + 60);
            pixel[3] = 255;
            const auto gold = [&](int light) {
                pixel[0] = static_cast<std::uint8_t>(std::clamp(210 + light, 0, 255));
                pixel[1] = static_cast<std::uint8_t>(std::clamp(160 + light, 0, 255));
                pixel[2] = static_cast<std::uint8_t>(std::clamp(40 + light / 2, 0, 255));
            };
            if (podium) {
                // Steps of the second, first and third place, left to right.
                constexpr std::array Heights{0.45, 0.65, 0.3};
                const int step = x * 3 / width;
                const int margin = width / 30;
                const bool inside = x % (width / 3) > margin && x % (width / 3) < width / 3 - margin;
                if (step < 3 && inside && y > height * (1 - Heights[static_cast<std::size_t>(step)]))
                    gold(-30 * step);
            } else {
                const int dx = x - width / 2;
                const int dy = y - height / 2;
                const int radius = height * 2 / 5;
                const int square = dx * dx + dy * dy;
                if (square < radius * radius) gold(square * 4 < radius * radius ? 30 : -10);
            }
        }
    }
    return picture;
}

/// One event, running from the day the server is made, so that a new server shows it at once.
void SeedEvent(Store& store) {
    const auto event = base::FromJson<Pelvar::Events>(ReadSeed("event.json")).value();
    Operator::CreateEvent(store, ReadSeed("event.json"));
    Operator::StoreEventPicture(
        store, event.EventId, "logo.png",
        DrawEventPicture(event.LogoDimensions.width, event.LogoDimensions.height, false));
    Operator::StoreEventPicture(
        store, event.EventId, "rules.png",
        DrawEventPicture(event.RulesDimensions.width, event.RulesDimensions.height, true));
    Operator::OpenEvent(store, event.EventId, 7);
}

/// The share pictures and the news', leaving any that the operator has put there.
void CopySeedPictures(Store& store) {
    const fs::path from = base::AssetPath("seed/files");
    const auto pictures = Pictures::Of(store);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const std::string path = entry.path().lexically_relative(from).generic_string();
        if (!entry.is_regular_file() || pictures->Exists(path)) continue;
        const auto bytes = base::ReadFile(entry.path());
        if (!bytes) throw std::runtime_error("The seed picture " + path + " could not be read.");
        pictures->Write(path, *bytes);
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
        BefriendBots(store);
        LeaveMessages(store);
        CreateSystemSender(store);
        SeedEvent(store);
        CopySeedPictures(store);
    });
    // Apart too, for a data folder made before the tournaments.
    if (!store.Tree.Exists("Tournament_V2")) store.Transact([&] { Operator::SeedTournament(store); });
}

}  // namespace server
