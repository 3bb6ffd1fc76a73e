#pragma once

#include <string>
#include <vector>

#include "records/JDateTime.h"

// The private part of an account.
namespace Pelvar {

enum class EmailVerficationStatus { Unknown, Unverified, Pending, Confirmed };

/// One linked sign-in identity.
struct EmailInfo {
    std::string EmailAddress;
    std::string ProviderId;
    std::string ProviderUserId;
    std::string DisplayName;
    std::string ProfileImgUrl;
    EmailVerficationStatus VerificationStatus = EmailVerficationStatus::Unknown;

    JSON_FIELDS(EmailAddress, ProviderId, ProviderUserId, DisplayName, ProfileImgUrl, VerificationStatus)
};

struct DeviceInfo {
    std::string DeviceId;
    std::string DeviceModel;
    std::string DeviceName;
    std::string OsVersion;
    int GraphicsDeviceId = 0;
    int GraphicsVendorId = 0;
    std::string GraphicsApiVersion;
    JDateTime LastLogin;

    JSON_FIELDS(DeviceId, DeviceModel, DeviceName, OsVersion, GraphicsDeviceId, GraphicsVendorId,
                GraphicsApiVersion, LastLogin)
};

struct PlayerDeviceInfo {
    std::vector<DeviceInfo> Devices;

    /// Adds the device; of one that is known, only the last login changes.
    void Update(const DeviceInfo& device);

    JSON_FIELDS(Devices)
};

namespace DataModels {

struct PlayerInfo {
    std::string PlayerName;
    std::vector<EmailInfo> EmailAddresses;
    JDateTime TimeCreated;
    JDateTime LastLogin;
    std::vector<std::string> Tags;
    PlayerDeviceInfo PlayerDevices;
    std::string GameVersion;
    /// The push subscription of the last device.
    std::string OneSignalId;

    /// Notes a sign-in from that device, at the device's `LastLogin`.
    void UpdateData(const DeviceInfo& device, std::string gameVersion, std::string pushSubscriptionId);

    JSON_FIELDS(PlayerName, EmailAddresses, TimeCreated, LastLogin, Tags, PlayerDevices, GameVersion,
                OneSignalId)
};

}  // namespace DataModels
}  // namespace Pelvar
