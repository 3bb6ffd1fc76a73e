#include "server/operator/Seed.h"

#include <array>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "base/Files.h"
#include "base/Picture.h"
#include "protocol/Settings.h"
#include "protocol/Storage.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Player.h"
#include "protocol/tree/Tournaments.h"
#include "records/FindBy.h"
#include "records/PublicChat.h"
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

namespace db = protocol::tree;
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
        }
        player.SetProfileField(db::player::Album, album);
    }
}

/// The pictures of the bots' albums that are missing, while the bot has its account. Each is drawn outside a
/// transaction, which would hold the database's lock meanwhile.
void DrawBotAlbums(Store& store, const OnStore& onStore) {
    const auto bots = base::FromJson<std::vector<Bot>>(ReadSeed("bots.json")).value();
    for (std::size_t i = 0; i < bots.size(); ++i) {
        const std::string userId = BotId(static_cast<int>(i));
        for (int number = 1; const SeedPicture& seed : bots[i].Pictures) {
            const std::string path = fmt::format("{}/{}/{}.jpg", protocol::storage::Albums, userId, seed.Id);
            const int drawn = static_cast<int>(i * 5) + number++;
            bool isDue = false;
            onStore([&] {
                store.Transact([&] {
                    isDue = !Pictures::Of(store)->Exists(path) &&
                            store.Sql.QueryInteger("SELECT 1 FROM accounts WHERE user = :user",
                                                   {{":user", userId}});
                });
            });
            if (!isDue) continue;
            const auto encoded = Files::Encode(userId, path, DrawPicture(drawn));
            onStore([&] {
                store.Transact([&] {
                    if (!Pictures::Of(store)->Exists(path)) Files(store).Put(encoded);
                });
            });
        }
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
        store.Tree.Write(first.Paths.Friends() / other / db::player::FriendshipScore, score);
        store.Tree.Write(second.Paths.Friends() / one / db::player::FriendshipScore, score);
        Friendships::Recount(store, first);
        Friendships::Recount(store, second);
        first.Save();
        second.Save();
    }
    for (const auto& [from, to] : seeded.Requests) Friendships::Ask(store, from, to);
}

/// A colour with its cover, for the event's pictures, which are painted in layers.
struct Rgba {
    double R = 0, G = 0, B = 0, A = 0;
};

Rgba Over(Rgba under, Rgba top) {
    const double alpha = top.A + under.A * (1 - top.A);
    if (alpha <= 0) return {};
    const auto mix = [&](double a, double b) { return (b * top.A + a * under.A * (1 - top.A)) / alpha; };
    return {mix(under.R, top.R), mix(under.G, top.G), mix(under.B, top.B), alpha};
}

Rgba Shade(Rgba colour, double light) {
    const auto shade = [&](double channel) {
        return std::clamp(light > 0 ? channel + (255 - channel) * light : channel * (1 + light), 0.0, 255.0);
    };
    return {shade(colour.R), shade(colour.G), shade(colour.B), colour.A};
}

/// How much of a point lies inside an edge at `distance` (negative inside), smoothed over a pixel.
double Inside(double distance) {
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

/// A polished medal of `metal` at (cx, cy): a rim, a domed face lit from the top left, and a raised star.
Rgba Medal(Rgba ground, double x, double y, double cx, double cy, double radius, Rgba metal) {
    const double dx = x - cx, dy = y - cy;
    // Beyond the reach of its shadow, which lies 0.117 of the radius off its middle, it changes nothing.
    const double reach = radius * 1.12 + 0.5;
    if (dx * dx + dy * dy >= reach * reach) return ground;
    const double distance = std::hypot(dx, dy);
    // Its shadow falls below and to the right.
    const double shadow = Inside(std::hypot(dx - radius * 0.06, dy - radius * 0.1) - radius) * 0.45;
    ground = Over(ground, {0, 0, 20, shadow});
    const double cover = Inside(distance - radius);
    if (cover <= 0) return ground;
    const double lit = -(dx + dy) / (radius * 2.2);
    Rgba face = Shade(metal, distance > radius * 0.82 ? lit * 0.6 - 0.15 : lit * 0.45 + 0.1);
    // A thin groove parts the rim from the face.
    face = Over(face, {0, 0, 0, 0.35 * Inside(std::abs(distance - radius * 0.82) - radius * 0.015)});
    // The star: five points, as far out as 0.55 of the radius.
    constexpr double Pi = 3.14159265358979;
    const double angle = std::atan2(dx, -dy);
    const double sector = std::fmod(angle + Pi * 2 + Pi / 5, Pi * 2 / 5) - Pi / 5;
    // Each half point is a straight edge from the tip to the hollow, at the distance `across` from the
    // middle.
    const double tip = radius * 0.55, hollow = tip * 0.42;
    const double ex = hollow * std::sin(Pi / 5), ey = hollow * std::cos(Pi / 5) - tip;
    const double normal = std::atan2(-ey, ex);
    const double across = tip * ex / std::hypot(ex, ey);
    const double edge = across / std::cos(std::abs(sector) - normal);
    const double star = Inside(distance - edge);
    const Rgba raised = Shade(metal, (sector < 0 ? 0.35 : -0.05) + lit * 0.3);
    face = Over(face, {raised.R, raised.G, raised.B, star});
    // A highlight on the upper left of the dome.
    const double gleam =
        std::max(0.0, 1 - std::hypot(dx + radius * 0.35, dy + radius * 0.4) / (radius * 0.45));
    face = Over(face, {255, 255, 255, gleam * gleam * 0.45});
    return Over(ground, {face.R, face.G, face.B, cover});
}

/// A golden glow with rays about (cx, cy), on nothing: the pictures lie on whatever screen shows them.
Rgba Glow(double x, double y, int width, int height, double cx, double cy) {
    const double dx = x - cx, dy = y - cy;
    const double distance = std::hypot(dx, dy);
    // Gone before the picture's edges, which would otherwise cut it straight.
    const double across = std::min(cx, width - cx), up = std::min(cy, height - cy);
    const double near = std::max(0.0, 1 - std::hypot(dx / across, dy / up));
    // sin(8a) for the angle a of (dx, dy), as the imaginary part of the eighth power of its unit vector,
    // which spares an arc tangent and a sine at each of the picture's samples.
    double re = distance > 0 ? dx / distance : 1, im = distance > 0 ? dy / distance : 0;
    for (int square = 0; square < 3; ++square) std::tie(re, im) = std::pair(re * re - im * im, 2 * re * im);
    const double sine = im * im;
    const double ray = sine * sine * sine;
    return {255, 215, 110, near * near * (0.18 + 0.12 * ray)};
}

/// The event's logo: a golden medal in a glow of rays. Its rules picture: three podium steps, each with its
/// medal.
base::Picture DrawEventPicture(int width, int height, bool podium) {
    constexpr Rgba Gold{241, 178, 34, 1}, Silver{196, 205, 222, 1}, Bronze{214, 128, 70, 1};
    base::Picture picture(width, height);
    const auto paint = [&](double x, double y) {
        if (!podium) {
            const Rgba ground = Glow(x, y, width, height, width / 2.0, height / 2.0);
            return Medal(ground, x, y, width / 2.0, height / 2.0, height * 0.36, Gold);
        }
        Rgba colour = Glow(x, y, width, height, width / 2.0, height * 0.35);
        // Second, first and third place, left to right, each a block with a lit top.
        const std::array<std::pair<double, Rgba>, 3> steps{{{0.42, Silver}, {0.6, Gold}, {0.3, Bronze}}};
        const double column = width / 3.0, gap = width / 40.0, lip = height * 0.05;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto [rise, metal] = steps[i];
            const double left = column * static_cast<double>(i) + gap, right = left + column - 2 * gap;
            const double top = height * (1 - rise);
            const double across = std::min(x - left, right - x);
            const double cover = Inside(-across) * Inside(top - y);
            const Rgba side = Shade(metal, -0.25 - 0.3 * (y - top) / height);
            const Rgba face = y < top + lip ? Shade(metal, 0.3) : side;
            colour = Over(colour, {face.R, face.G, face.B, cover});
            colour = Medal(colour, x, y, (left + right) / 2, top - height * 0.13, height * 0.1, metal);
        }
        return colour;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Four samples to a pixel soften the edges; their colours count by their cover.
            Rgba sum;
            for (const auto [sx, sy] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}) {
                const Rgba sample = paint(x + sx, y + sy);
                const double weight = sample.A / 4;
                sum = {sum.R + sample.R * weight, sum.G + sample.G * weight, sum.B + sample.B * weight,
                       sum.A + weight};
            }
            const double cover = sum.A > 0 ? sum.A : 1;
            std::uint8_t* pixel = picture.At(x, y);
            pixel[0] = static_cast<std::uint8_t>(std::lround(sum.R / cover));
            pixel[1] = static_cast<std::uint8_t>(std::lround(sum.G / cover));
            pixel[2] = static_cast<std::uint8_t>(std::lround(sum.B / cover));
            pixel[3] = static_cast<std::uint8_t>(std::lround(sum.A * 255));
        }
    }
    return picture;
}

Pelvar::Events SeededEvent() {
    return base::FromJson<Pelvar::Events>(ReadSeed("event.json")).value();
}

/// One event, running from the day the server is made, so that a new server shows it at once.
void SeedEvent(Store& store) {
    const std::string eventId = SeededEvent().EventId;
    Operator::CreateEvent(store, ReadSeed("event.json"));
    Operator::OpenEvent(store, eventId, 7);
}

/// The configuration, with each repeatable offer running from the moment the server is made for the days
/// that it lasts, as a store runs a sale. A one-time offer keeps the start that it is given.
std::string OffersFromNow(const Store& store, const std::string& configuration) {
    base::JsonValue document = base::JsonValue::Parse(configuration).value();
    auto remote = document.Get<base::JsonValue>(protocol::settings::Offers);
    auto offers = remote.Get<std::vector<base::JsonValue>>("Offers");
    for (base::JsonValue& offer : offers) {
        if (offer.Get<int>("Duration", -1) >= 0) offer.Set("StartTime", store.Now());
    }
    remote.Set("Offers", offers);
    return document.Set(protocol::settings::Offers, remote).Dump();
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
    SeedAllButPictures(store);
    PaintSeededPictures(store);
}

void SeedAllButPictures(Store& store) {
    // Apart, so that a data folder made before the chat gets its threads too.
    if (!store.Tree.Exists(Pelvar::PublicChat::ThreadListPath.data())) {
        store.Transact([&] {
            store.Tree.Set(Pelvar::PublicChat::ThreadListPath.data(),
                           *base::JsonValue::Parse(ReadSeed("chat-threads.json")).value());
        });
    }
    if (store.Tree.Exists(db::GameData)) return;
    store.Transact([&] {
        Operator::ImportGameData(store, ReadSeed("game-data.json"));
        Operator::ImportConfiguration(store, OffersFromNow(store, ReadSeed("configuration.json")));
        CreateBots(store);
        BefriendBots(store);
        LeaveMessages(store);
        CreateSystemSender(store);
        SeedEvent(store);
        CopySeedPictures(store);
    });
    // Apart too, for a data folder made before the tournaments.
    if (!store.Tree.Exists(db::tournaments::Tournaments))
        store.Transact([&] { Operator::SeedTournament(store); });
}

void PaintSeededPictures(Store& store) {
    PaintSeededPictures(store, [](const std::function<void()>& use) { use(); });
}

void PaintSeededPictures(Store& store, const OnStore& onStore) {
    DrawBotAlbums(store, onStore);
    Operator::DrawSeedTournamentPictures(store, onStore);
    const Pelvar::Events event = SeededEvent();
    const std::string folder = fmt::format("{}/{}/", protocol::storage::Events, event.EventId);
    bool hasLogo = true, hasRules = true;
    onStore([&] {
        if (!Pelvar::FindBy(store.GameData().Events, &Pelvar::Events::EventId, event.EventId)) return;
        const auto pictures = Pictures::Of(store);
        hasLogo = pictures->Exists(folder + "logo.png");
        hasRules = pictures->Exists(folder + "rules.png");
    });
    // Painted and encoded before the transaction, which then holds no lock for as long.
    std::vector<std::pair<std::string, std::string>> encoded;
    if (!hasLogo) {
        const auto logo = DrawEventPicture(event.LogoDimensions.width, event.LogoDimensions.height, false);
        encoded.emplace_back(folder + "logo.png", logo.EncodePng());
    }
    if (!hasRules) {
        const auto rules = DrawEventPicture(event.RulesDimensions.width, event.RulesDimensions.height, true);
        encoded.emplace_back(folder + "rules.png", rules.EncodePng());
    }
    if (encoded.empty()) return;
    onStore([&] {
        store.Transact([&] {
            const auto pictures = Pictures::Of(store);
            for (const auto& [path, bytes] : encoded) pictures->Write(path, bytes);
        });
    });
}

}  // namespace server
