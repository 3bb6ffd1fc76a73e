#include "server/Application.h"

#include <charconv>
#include <chrono>
#include <set>

#include <fmt/format.h>

#include "base/Utf8.h"
#include "protocol/Payments.h"
#include "protocol/Routes.h"
#include "protocol/functions/Account.h"
#include "protocol/rooms/Messages.h"
#include "protocol/tree/Nodes.h"
#include "server/accounts/Sessions.h"
#include "server/functions/Function.h"
#include "server/jobs/Jobs.h"
#include "server/operator/Reports.h"
#include "server/operator/Seed.h"
#include "server/payments/Sandbox.h"
#include "server/storage/Files.h"

namespace server {
namespace {

constexpr std::size_t FormLimit = 64 * 1024;
/// A server sharing the database that has not said it is alive for this long is taken to have died.
constexpr std::int64_t ServerGoneMilliseconds = 10'000;
/// The rooms of a server are listed elsewhere only while it has renewed its lease this recently, which it
/// does at each exchange of the rooms (every 200 ms), so that a dead one's leave the lobbies within 2 s. Its
/// lease is of 2 s; this is shorter by two exchanges, so that a list that other servers took just before it
/// ran out is replaced before it does.
constexpr std::int64_t ListedRoomsMilliseconds = 1'600;
constexpr std::int64_t SqliteListedRoomsMilliseconds = 3'000;
/// How much longer than its rooms are listed a server's lease runs: two exchanges.
constexpr std::int64_t LeaseBeyondListing = 400;
constexpr std::size_t UploadLimit = 4 << 20;

/// What follows the prefix, if the path has it.
std::optional<std::string_view> After(std::string_view path, std::string_view prefix) {
    return path.starts_with(prefix) ? std::optional(path.substr(prefix.size())) : std::nullopt;
}

std::int64_t SystemMilliseconds() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

/// A room's record in the database, as text that any store can hold.
std::string Pack(const protocol::RoomInfo& info) {
    const std::string bytes = protocol::Encode(protocol::room_event::RoomList{{info}});
    std::string text;
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::optional<protocol::RoomInfo> Unpack(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    const auto event = protocol::DecodeRoomEvent(bytes);
    const auto* list = event ? std::get_if<protocol::room_event::RoomList>(&*event) : nullptr;
    if (!list || list->Changed.size() != 1) return std::nullopt;
    return list->Changed.front();
}

bool IsLog(std::string_view path) {
    return After(path, protocol::FunctionsPath).value_or("").starts_with(protocol::functions::SendLogs::Name);
}

}  // namespace

Application::Application(Settings settings)
    : _store(std::move(settings)),
      _reports(Reports::PerClient, std::string(Reports::TooMany)),
      _accountReports(Reports::PerClient, std::string(Reports::TooManyOfAccount)) {
    SeedAllButPictures(_store);
    if (!_store.Settings.PaintsSeedWhileListening)
        FinishSeeding([](const std::function<void()>& use) { use(); });
    _hub.Serve(protocol::Channel::Database, _database);
    _hub.Serve(protocol::Channel::Push, _push);
    _store.OnCommitted = [this](const Effects& effects) { Announce(effects); };

    if (_store.Settings.SharesDatabase) {
        KeepCompany();
    } else {
        _database.FinishLeftOverDisconnects();
    }
    _hub.PublishActiveUsers();
    Tick();
}

void Application::FinishSeeding(const OnStore& onStore) {
    try {
        PaintSeededPictures(_store, onStore);
    } catch (const SeedingStopped&) {
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

std::size_t Application::BodyLimit(std::string_view path) {
    const bool isUpload = path.starts_with(protocol::FilesPath) || path.starts_with(protocol::ReportsPrefix);
    return IsLog(path) || isUpload ? UploadLimit : FormLimit;
}

bool Application::IsPooledCall(const HttpRequest& request) const {
    // Stored sittings are alike on every connection; those kept in memory are only on this one's.
    return _sittings.IsStored() && After(request.Path, protocol::FunctionsPath) && !IsLog(request.Path);
}

HttpResponse Application::Call(Store& store, Sittings& sittings, const HttpRequest& request) {
    return Function::Run(store, sittings, _throttles, *After(request.Path, protocol::FunctionsPath), request);
}

std::string Application::TokenOf(const HttpRequest& request) {
    const auto function = After(request.Path, protocol::FunctionsPath);
    std::string token = function ? Function::TokenOf(*function, request) : "";
    return token.empty() ? request.BearerToken : token;
}

void Application::AnnounceOwn(const Effects& effects) {
    _store.Heard(effects);
    Announce(effects);
}

HttpResponse Application::Handle(const HttpRequest& request) {
    const std::string_view path = request.Path;
    if (const auto name = After(path, protocol::FunctionsPath)) {
        // Logs come without a token, and are kept as reports are.
        if (IsLog(path)) _reports.Take(request.ClientAddress, _store.Now());
        return Function::Run(_store, _sittings, _throttles, *name, request);
    }
    if (const auto action = After(path, protocol::AuthPath)) return _signIn.Handle(*action, request);
    if (const auto action = After(path, protocol::SandboxPath))
        return Sandbox(_store).Handle(*action, request);
    if (const auto file = After(path, protocol::FilesPath)) return Files(_store).Handle(*file, request);
    if (auto form = After(path, protocol::ReportsPrefix); form && form->ends_with(protocol::ReportsSuffix)) {
        form->remove_suffix(protocol::ReportsSuffix.size());
        const Form fields(request);
        // An account that signs its reports is held to its share wherever it sends them from.
        const auto userId = request.BearerToken.empty()
                                ? std::nullopt
                                : Sessions(_store).UserOf(Sessions::Kind::Token, request.BearerToken);
        if (userId) _accountReports.Take(*userId, _store.Now());
        _reports.Take(fields.Client(), _store.Now());
        _store.Transact([&] { Reports(_store).Add(*form, fields); });
        return {};
    }
    if (path == protocol::ConfigurationPath) return HttpResponse::Json(_store.Configuration());
    if (path == protocol::GeolocationPath) {
        const std::string country = base::ToUpper(_store.Settings.Country);
        return HttpResponse::Json(base::JsonValue().Set("status", "success").Set("countryCode", country));
    }
    if (path == protocol::HealthPath) return Health(_store.Sql);
    throw Refusal(status::NotFound, "There is nothing at this address.");
}

HttpResponse Application::Health(base::SqlConnection& sql) {
    // A load balancer sends nobody to a server that cannot reach its database.
    try {
        sql.QueryInteger("SELECT 1");
        return {status::Ok, "ok"};
    } catch (const base::SqlError& error) {
        LogError(error.what());
        return {status::Unavailable, "The database cannot be reached."};
    }
}

void Application::Record(const Sitting& sitting) {
    if (!_sittings.IsStored()) return _sittings.Record(sitting, _store.Now());
    try {
        _store.Transact([&] { _sittings.Record(sitting, _store.Now()); });
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

void Application::Tick() {
    try {
        if (_store.Settings.SharesDatabase) {
            // The log tells what the operator has done.
            _hub.RecheckBans(false);
            KeepCompany();
        } else {
            const bool operatorActed = _store.NoticeOutsideChanges();
            _hub.RecheckBans(operatorActed);
            if (operatorActed) _database.Announce({protocol::tree::GameData});
        }
        RunDueJobs(_store);
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

void Application::HearOtherServers(const std::vector<Effects>& heard) {
    for (const Effects& effects : heard) {
        // One failed read leaves the others' listeners to hear theirs.
        try {
            _store.Heard(effects);
            Announce(effects);
            if (effects.ByOperator) _hub.RecheckBans(true);
        } catch (const std::exception& error) {
            LogError(error.what());
        }
    }
}

void Application::KeepCompany() {
    const std::int64_t now = SystemMilliseconds();
    if (!_inTouchSince) _inTouchSince = now;
    // Another server is taken to have died only once it has been silent for so long while this one could
    // reach the database. When the database itself was away, every server was silent, and each comes back
    // at its own moment: the first would otherwise take the others for dead, make their clients' writes on
    // disconnect while they are still connected, and take their rooms off the lists.
    const bool judges = now - *_inTouchSince >= ServerGoneMilliseconds;
    try {
        _store.Transact([&] {
            _store.Sql.Execute(
                "INSERT INTO servers VALUES (:id, :address, :now) ON CONFLICT (id) DO UPDATE "
                "SET address = excluded.address, seen = excluded.seen",
                {{":id", _store.Writer}, {":address", _address}, {":now", now}});
            if (!judges) return;
            // In one transaction with the writes, so that only one server makes them, and none of a server
            // that has only just come.
            _store.Sql.Execute("DELETE FROM servers WHERE seen < :old",
                               {{":old", now - ServerGoneMilliseconds}});
            _store.Sql.Execute("DELETE FROM rooms WHERE server NOT IN (SELECT id FROM servers)");
            std::set<std::int64_t> living;
            for (auto row = _store.Sql.Query("SELECT id FROM servers"); row.Step();)
                living.insert(row.Integer(0));
            if (living == _livingServers) return;
            _database.MakeLeftOverWrites([&](std::int64_t server) { return !living.contains(server); });
            _livingServers = std::move(living);
        });
    } catch (const base::SqlError&) {
        _inTouchSince.reset();
        throw;
    }
}

std::optional<std::vector<ListedRoom>> Application::ExchangeRooms(
    const std::optional<std::vector<ListedRoom>>& mine) {
    std::vector<ListedRoom> others;
    try {
        const std::int64_t now = SystemMilliseconds();
        // SQLite lets one writer in at a time, and servers on one file share one machine: there the lease is
        // renewed only with the rest of `KeepCompany`, once a second, and runs for longer.
        const bool onPostgres = _store.Sql.Engine() == base::SqlEngine::Postgres;
        if (onPostgres) {
            _store.Sql.Execute("UPDATE servers SET seen = :now WHERE id = :me",
                               {{":now", now}, {":me", _store.Writer}});
        }
        const std::int64_t listed = onPostgres ? ListedRoomsMilliseconds : SqliteListedRoomsMilliseconds;
        if (mine) {
            _store.Transact([&] {
                _store.Sql.Execute("DELETE FROM rooms WHERE server = :me", {{":me", _store.Writer}});
                for (const ListedRoom& room : *mine) {
                    _store.Sql.Execute("INSERT INTO rooms VALUES (:me, :version, :lobby, :name, :info)",
                                       {{":me", _store.Writer},
                                        {":version", room.AppVersion},
                                        {":lobby", room.Lobby},
                                        {":name", room.Info.Name},
                                        {":info", Pack(room.Info)}});
                }
            });
        }
        for (auto row =
                 _store.Sql.Query("SELECT version, lobby, info, address, seen FROM rooms JOIN servers "
                                  "ON servers.id = rooms.server WHERE server != :me AND seen > :leased",
                                  {{":me", _store.Writer}, {":leased", now - listed}});
             row.Step();) {
            auto info = Unpack(row.Text(2));
            if (!info || row.Text(3).empty()) continue;
            info->Server = row.Text(3);
            others.push_back(
                {row.Text(0), row.Text(1), std::move(*info), row.Integer(4) + listed + LeaseBeyondListing});
        }
    } catch (const std::exception& error) {
        LogError(error.what());
        return std::nullopt;
    }
    return others;
}

void Application::Announce(const Effects& effects) {
    _database.Announce(effects.ChangedPaths);
    for (const auto& [userId, message] : effects.Pushes) _push.Deliver(userId, message);
    for (const std::string& userId : effects.UsersWithRevokedKeys) _hub.SignOutRevoked(userId);
}

}  // namespace server
