#include "server/Application.h"

#include <chrono>
#include <set>

#include "base/Utf8.h"
#include "protocol/Payments.h"
#include "protocol/Routes.h"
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
constexpr std::size_t UploadLimit = 4 << 20;

/// What follows the prefix, if the path has it.
std::optional<std::string_view> After(std::string_view path, std::string_view prefix) {
    return path.starts_with(prefix) ? std::optional(path.substr(prefix.size())) : std::nullopt;
}

std::int64_t SystemMilliseconds() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

bool IsLog(std::string_view path) {
    return After(path, protocol::FunctionsPath).value_or("").starts_with("SendLogs");
}

}  // namespace

Application::Application(Settings settings)
    : _store(std::move(settings)), _reports(Reports::PerClient, std::string(Reports::TooMany)) {
    SeedIfNew(_store);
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

std::size_t Application::BodyLimit(std::string_view path) {
    const bool isUpload = path.starts_with(protocol::FilesPath) || path.starts_with(protocol::ReportsPrefix);
    return IsLog(path) || isUpload ? UploadLimit : FormLimit;
}

HttpResponse Application::Handle(const HttpRequest& request) {
    const std::string_view path = request.Path;
    if (const auto name = After(path, protocol::FunctionsPath)) {
        // Logs come without a token, and are kept as reports are.
        if (IsLog(path)) _reports.Take(request.ClientAddress, _store.Now());
        return Function::Run(_store, _sittings, *name, request);
    }
    if (const auto action = After(path, protocol::AuthPath)) return _signIn.Handle(*action, request);
    if (const auto action = After(path, protocol::SandboxPath))
        return Sandbox(_store).Handle(*action, request);
    if (const auto file = After(path, protocol::FilesPath)) return Files(_store).Handle(*file, request);
    if (auto form = After(path, protocol::ReportsPrefix); form && form->ends_with(protocol::ReportsSuffix)) {
        form->remove_suffix(protocol::ReportsSuffix.size());
        const Form fields(request);
        _reports.Take(fields.Client(), _store.Now());
        _store.Transact([&] { Reports(_store).Add(*form, fields); });
        return {};
    }
    if (path == protocol::ConfigurationPath) return HttpResponse::Json(_store.Configuration());
    if (path == protocol::GeolocationPath) {
        const std::string country = base::ToUpper(_store.Settings.Country);
        return HttpResponse::Json(base::JsonValue().Set("status", "success").Set("countryCode", country));
    }
    if (path == protocol::HealthPath) return {status::Ok, "ok"};
    throw Refusal(status::NotFound, "There is nothing at this address.");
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
            _store.TrimLog();
        } else {
            const bool operatorActed = _store.NoticeOutsideChanges();
            _hub.RecheckBans(operatorActed);
            if (operatorActed) _database.Announce({"GameData"});
        }
        RunDueJobs(_store);
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

void Application::FollowOtherServers() {
    try {
        for (const Effects& effects : _store.TakeOthersEffects()) {
            Announce(effects);
            if (effects.ByOperator) _hub.RecheckBans(true);
        }
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

void Application::KeepCompany() {
    const std::int64_t now = SystemMilliseconds();
    _store.Transact([&] {
        _store.Sql.Execute("REPLACE INTO servers VALUES (:id, '', :now)",
                           {{":id", _store.Writer}, {":now", now}});
        // In one transaction with the writes, so that only one server makes them, and none of a server that
        // has only just come.
        _store.Sql.Execute("DELETE FROM servers WHERE seen < :old", {{":old", now - ServerGoneMilliseconds}});
        std::set<std::int64_t> living;
        for (auto row = _store.Sql.Query("SELECT id FROM servers"); row.Step();)
            living.insert(row.Integer(0));
        if (living == _livingServers) return;
        _database.MakeLeftOverWrites([&](std::int64_t server) { return !living.contains(server); });
        _livingServers = std::move(living);
    });
}

void Application::Announce(const Effects& effects) {
    _database.Announce(effects.ChangedPaths);
    for (const auto& [userId, message] : effects.Pushes) _push.Deliver(userId, message);
    for (const std::string& userId : effects.UsersWithRevokedKeys) _hub.SignOutRevoked(userId);
}

}  // namespace server
