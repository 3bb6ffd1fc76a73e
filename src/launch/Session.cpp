#include "launch/Session.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "hosted/links/Links.h"

namespace launch {

Session::Session(Options options) : _options(std::move(options)), _world(std::make_unique<engine::World>()) {
    if (!_options.DataFolder.empty()) engine::Device::SetDataFolder(_options.DataFolder);
    if (!_options.Language.empty()) engine::Device::SetLanguage(_options.Language);
    if (!_options.Link.empty()) hosted::Links::Open(_options.Link);
}

Session::~Session() = default;

}  // namespace launch
