/*
 * Records a sign-in on an account: `UpdateData` passes the device to `PlayerDeviceInfo::Update`,
 * which looks it up by id so that it is listed once, then overwrites the account's last login,
 * version and push subscription.
 */
#include "records/AccountInfo.h"

#include "records/FindBy.h"

namespace Pelvar {

void PlayerDeviceInfo::Update(const DeviceInfo& device) {
    if (DeviceInfo* known = FindBy(Devices, &DeviceInfo::DeviceId, device.DeviceId)) {
        known->LastLogin = device.LastLogin;
    } else {
        Devices.push_back(device);
    }
}

void DataModels::PlayerInfo::UpdateData(const DeviceInfo& device, std::string gameVersion,
                                        std::string pushSubscriptionId) {
    PlayerDevices.Update(device);
    LastLogin = device.LastLogin;
    GameVersion = std::move(gameVersion);
    OneSignalId = std::move(pushSubscriptionId);
}

}  // namespace Pelvar
