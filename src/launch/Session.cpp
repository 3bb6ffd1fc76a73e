#include "launch/Session.h"

#include <filesystem>
#include <system_error>

#include "base/Files.h"
#include "base/Format.h"
#include "base/SqlConnection.h"
#include "base/TextTable.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/FullDisk.h"
#include "engine/device/Prefs.h"
#include "hosted/Backend.h"
#include "hosted/connection/ServerAddress.h"
#include "hosted/http/ServerDiskFull.h"
#include "hosted/links/Links.h"
#include "hosted/rooms/RoomClient.h"
#include "hosted/rooms/ServerTransport.h"
#include "launch/FolderError.h"
#include "protocol/Form.h"
#include "server/Server.h"

namespace launch {
namespace {

/// Each server has its own, so that one is never sent the key of an account on another.
std::string StateFolderName(const std::string& server) {
    const auto address = hosted::ServerAddress::Parse(server);
    return address ? "at-" + protocol::PercentEncode(address->Host + address->Path) : "built-in";
}

std::string CountryOf(const std::string& language) {
    return language == "hi" ? "in" : language == "ar" ? "sa" : "us";
}

/// The column of the player's language: the one asked for on the command line, else the one that the game
/// keeps in its settings (numbered in the order of the columns), else the system's.
base::TextTable::Column PlayersLanguage(const Options& options) {
    constexpr int Languages = 3;
    if (options.Language.empty()) {
        if (const int stored = engine::Prefs::GetInt("Language", -1); stored >= 0 && stored < Languages)
            return static_cast<base::TextTable::Column>(stored);
    }
    const std::string code = options.Language.empty() ? engine::Device::Language() : options.Language;
    return code == "ar"   ? base::TextTable::Arabic
           : code == "hi" ? base::TextTable::Hindi
                          : base::TextTable::English;
}

FolderError::Reason ReasonOf(std::error_code error) {
    if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
        error == std::errc::operation_not_permitted)
        return FolderError::Reason::ReadOnly;
    if (error == std::errc::no_space_on_device || error.value() == EDQUOT) return FolderError::Reason::Full;
    return FolderError::Reason::Other;
}

FolderError::Reason ReasonOf(const base::SqlError& error) {
    switch (error.GetKind()) {
        case base::SqlError::Kind::Full: return FolderError::Reason::Full;
        case base::SqlError::Kind::ReadOnly: return FolderError::Reason::ReadOnly;
        default: return FolderError::Reason::Other;
    }
}

std::string_view TextKey(FolderError::Reason reason) {
    switch (reason) {
        case FolderError::Reason::InUse: return "Data-Folder-In-Use";
        case FolderError::Reason::ReadOnly: return "Data-Folder-Read-Only";
        case FolderError::Reason::Full: return "Data-Folder-Full";
        case FolderError::Reason::Other: break;
    }
    return "Data-Folder-Failed";
}

[[noreturn]] void Refuse(const Options& options, FolderError::Reason reason,
                         const std::filesystem::path& folder, const std::string& detail) {
    const base::TextTable texts(base::AssetPath("text"));
    const std::string_view key = TextKey(reason);
    const base::TextTable::Row* row = texts.Find(key);
    if (!row) throw std::logic_error("The text table has no \"" + std::string(key) + "\".");
    throw FolderError(reason, base::Format((*row)[PlayersLanguage(options)], folder.string(), detail));
}

}  // namespace

Session::Session(Options options) : _options(std::move(options)), _world(std::make_unique<engine::World>()) {
    if (!_options.Language.empty()) engine::Device::SetLanguage(_options.Language);
    ClaimDataFolder();
    if (!_options.Link.empty()) hosted::Links::Open(_options.Link);
    Connect();
}

Session::~Session() {
    _world.reset();
    _roomConnection.reset();
    _backend.reset();
    engine::Dispatcher::Discard();
}

void Session::ClaimDataFolder() {
    const std::filesystem::path folder = std::filesystem::absolute(
        _options.DataFolder.empty() ? _temporaryFolder.emplace().Path() : _options.DataFolder);
    try {
        _folderLock.emplace(folder, "lock");
    } catch (const std::system_error& error) {
        // So that the message is in the language of the settings kept there.
        if (std::error_code missing; std::filesystem::is_directory(folder, missing))
            engine::Device::SetDataFolder(folder);
        if (error.code() == std::errc::resource_unavailable_try_again)
            Refuse(_options, FolderError::Reason::InUse, folder, {});
        Refuse(_options, ReasonOf(error.code()), folder, error.code().message());
    }
    engine::Device::SetDataFolder(folder);
    if (const std::error_code error = base::TryWriting(folder))
        Refuse(_options, ReasonOf(error), folder, error.message());
}

void Session::Connect() {
    const std::filesystem::path& folder = engine::Device::DataFolder();
    if (_options.Server.empty()) {
        // A new folder is filled in one transaction, so a failure leaves what was there as it was.
        try {
            _server = std::make_unique<server::Server>(
                server::Settings{.DataFolder = folder / "server",
                                 .Sandbox = true,
                                 .Country = _options.Country.empty() ? CountryOf(engine::Device::Language())
                                                                     : _options.Country,
                                 .PaintsSeedWhileListening = true});
        } catch (const base::SqlError& error) {
            Refuse(_options, ReasonOf(error), folder, error.what());
        } catch (const std::filesystem::filesystem_error& error) {
            Refuse(_options, ReasonOf(error.code()), folder, error.what());
        }
        // Its data lie in the game's data folder, so a disk that fills up under it is the player's to free.
        hosted::ServerDiskFull().Add(engine::Lifetime::Forever(), [] { engine::FullDisk::Noticed()(); });
    }
    _backend = std::make_unique<hosted::Backend>(
        hosted::ConnectionSettings{.ServerUrl = _server ? _server->Url() : _options.Server,
                                   .AllowPlainHttp = _options.AllowPlainHttp,
                                   .StateFolder = folder / "accounts" / StateFolderName(_options.Server),
                                   .Delay = std::chrono::milliseconds(_options.DelayMilliseconds),
                                   .Jitter = std::chrono::milliseconds(_options.JitterMilliseconds)});
    // The voice of a room's match is that room's server's to give and to relay, so it goes where the rooms
    // go.
    const auto roomsOver = [this](hosted::Connection& connection) {
        _backend->Voice.UseConnection(connection);
        return hosted::ServerTransport::Over(connection);
    };
    hosted::RoomClient::Instance().SetTransport([this, roomsOver](hosted::RoomTransport::Receiver receive) {
        return roomsOver(_backend->Connection)(std::move(receive));
    });
    hosted::RoomClient::Instance().SetTransportTo([this, roomsOver](const std::string& server) {
        try {
            auto connection = _backend->ConnectTo(server);
            hosted::RoomTransport::Factory factory = roomsOver(*connection);
            _roomConnection = std::move(connection);
            return factory;
        } catch (const std::invalid_argument& error) {
            // Back at the usual server, the join fails as sent elsewhere.
            engine::Log::Warning(std::string("[Rooms] Cannot reach the room's server: ") + error.what());
            return roomsOver(_backend->Connection);
        }
    });
}

}  // namespace launch
