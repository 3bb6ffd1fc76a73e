#include "launch/Session.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "hosted/Backend.h"
#include "hosted/connection/ServerAddress.h"
#include "hosted/links/Links.h"
#include "hosted/rooms/RoomClient.h"
#include "hosted/rooms/ServerTransport.h"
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

}  // namespace

Session::Session(Options options) : _options(std::move(options)), _world(std::make_unique<engine::World>()) {
    engine::Device::SetDataFolder(_options.DataFolder.empty() ? _temporaryFolder.emplace().Path()
                                                              : _options.DataFolder);
    if (!_options.Language.empty()) engine::Device::SetLanguage(_options.Language);
    if (!_options.Link.empty()) hosted::Links::Open(_options.Link);
    Connect();
}

Session::~Session() {
    _world.reset();
    _roomConnection.reset();
    _backend.reset();
    engine::Dispatcher::Discard();
}

void Session::Connect() {
    const std::filesystem::path& folder = engine::Device::DataFolder();
    if (_options.Server.empty()) {
        _server = std::make_unique<server::Server>(server::Settings{
            .DataFolder = folder / "server",
            .Sandbox = true,
            .Country = _options.Country.empty() ? CountryOf(engine::Device::Language()) : _options.Country});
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
