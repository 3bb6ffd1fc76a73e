/*
 * Delivers avatars and album pictures, either from what the game already has or from Firebase
 * storage. The public functions choose a log name and a path prefix; GetAvatar and GetAlbumImage
 * settle the cases that need no download and leave the others to Download::Start. Results settled
 * without a download are called back before the public function returns, whereas Download passes
 * its results on through CallLater, so a caller must be ready for both.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/manager/Later.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "hosted/crash/CrashLog.h"
#include "protocol/Storage.h"
#include "records/AvatarDescriptor.h"
#include "records/ProfileData.h"

namespace Pelvar {

namespace storage = protocol::storage;

namespace {

using SpriteResult = PelvarCloudMethods::SpriteResult;
using DownloadState = FirebaseStorageClient::DownloadState;

/// Ids come from other players, and must name nothing but one file or folder.
bool IsPlainName(std::string_view id) {
    // "Ab-9_" passes; an empty id, "a/b" and ".." do not. The lambda takes unsigned char because
    // std::isalnum is undefined for the negative values that bytes above 127 have where char is
    // signed.
    return !id.empty() &&
           std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

struct Download {
    // Only a view, and it is copied into callbacks that outlive the call, so it must point at
    // lasting text such as the literals used below.
    std::string_view Operation;
    SpriteResult OnSuccess;
    VoidCallback OnFailed;

    // The path is already joined and has slashes of its own, so the caller must check the parts
    // and pass the verdict in isSafe. The text in what serves the log only.
    void Start(const std::string& path, bool isSafe, const std::string& version,
               const std::string& what) const {
        // Copies the whole Download, since the caller's one is a temporary that may be gone when
        // the storage client answers.
        const auto fail = [*this, what](DownloadState state) {
            PelvarCloudMethods::DebugLogger.Log(
                fmt::format("[PelvarCloudMethods]::{} : Failed to load user {}, error:{}.", Operation, what,
                            ToString(state)));
            CallLater(OnFailed);
        };
        // A refused path never reaches the storage client, yet it is logged and reported like a
        // failed download.
        if (!isSafe) return fail(DownloadState::InvalidUrl);
        FirebaseStorageClient::GetSpriteFromLocation(
            path, version, [onSuccess = OnSuccess](const Sprite& sprite) { CallLater(onSuccess, sprite); },
            fail);
    }
};

// Without the pop-up UI there is no picker to ask, so every number gives the default avatar.
Sprite BuiltInAvatar(int number) {
    const auto popUps = GenericPopUpUi::Instance();
    return popUps ? popUps->DefaultAvatarPicker->Picture(number) : FeedbackManager::DefaultProfileAvatar();
}

void GetAvatar(const Download& download, const std::string& pathPrefix, const std::string& avatarName,
               const std::string& userId, const SpriteResult& onPreSuccess) {
    const AvatarDescriptor descriptor(avatarName);
    const auto kind = descriptor.Kind();
    // No recognisable kind counts as success with the default picture, and the preview callback is
    // skipped.
    if (!kind) return Call(download.OnSuccess, FeedbackManager::DefaultProfileAvatar());

    // A missing number becomes -1 and so shares the failure branch with negative ones.
    const int number = descriptor.AvatarNumber().value_or(-1);
    if (number < 0) {
        hosted::CrashLog::LogException(
            fmt::format("[PelvarCloudMethods]:: {} : index parsing failed", download.Operation));
        return Call(download.OnFailed);
    }
    const auto builtIn = BuiltInAvatar(number);
    // For a built-in avatar, preview and result are the same picture, in that order. Otherwise it
    // stands in until the download ends.
    Call(onPreSuccess, builtIn);
    if (kind == AvatarDescriptor::Picture::BuiltIn) return Call(download.OnSuccess, builtIn);
    // The path depends on the user alone, "u1" ending in "u1.jpg", so a new picture keeps its path
    // and the descriptor's version is what tells the two apart.
    download.Start(pathPrefix + userId + ".jpg", IsPlainName(userId), descriptor.Version(),
                   "avatar, avatarName=" + avatarName);
}

void GetAlbumImage(const Download& download, std::string_view namePrefix, const std::string& imageName,
                   const std::string& userId) {
    // Having no picture is a success with the default thumbnail, for the full size too.
    if (imageName.empty() || imageName == AvatarDescriptor::NoPicture) {
        return Call(download.OnSuccess, FeedbackManager::DefaultThumbnail());
    }
    // User "u1" and image "p7" without a prefix give "u1/p7.jpg" under the albums folder. Both
    // names come into the path, so both are checked.
    download.Start(fmt::format("{}/{}/{}{}.jpg", storage::Albums, userId, namePrefix, imageName),
                   IsPlainName(userId) && IsAlbumPictureId(imageName), "0",
                   fmt::format("album image, userId={}, imageName={}", userId, imageName));
}

}  // namespace

void PelvarCloudMethods::GetUserAvatar(const std::string& avatarName, const std::string& userId,
                                       SpriteResult onSuccess, SpriteResult onPreSuccess,
                                       VoidCallback onFailed) {
    GetAvatar({"GetUserAvatar", onSuccess, onFailed},
              fmt::format("{}/{}", storage::Avatars, storage::AvatarThumbnailPrefix), avatarName, userId,
              onPreSuccess);
}

void PelvarCloudMethods::GetUserAvatar(const std::string& avatarName, const std::string& userId,
                                       SpriteWithUserResult onSuccess, SpriteWithUserResult onPreSuccess,
                                       VoidCallback onFailed) {
    // Wraps even an empty callback in a non-empty one, so it is the inner Call that meets the
    // empty one. The user id is copied, as the wrapper may run after this function has returned.
    const auto tagged = [&](SpriteWithUserResult callback) -> SpriteResult {
        return [callback, userId](const Sprite& sprite) { Call(callback, sprite, userId); };
    };
    // The wrapped callbacks are of type SpriteResult, which selects the other overload rather than
    // this one again.
    GetUserAvatar(avatarName, userId, tagged(onSuccess), tagged(onPreSuccess), onFailed);
}

void PelvarCloudMethods::GetFullUserAvatar(const std::string& avatarName, const std::string& userId,
                                           SpriteResult onSuccess, SpriteResult onPreSuccess,
                                           VoidCallback onFailed) {
    GetAvatar({"GetFullUserAvatar", onSuccess, onFailed}, fmt::format("{}/", storage::Avatars), avatarName,
              userId, onPreSuccess);
}

void PelvarCloudMethods::GetUserAlbumImage(const std::string& imageName, const std::string& userId,
                                           SpriteResult onSuccess, VoidCallback onFailed) {
    GetAlbumImage({"GetUserAlbumImage", onSuccess, onFailed}, storage::AlbumThumbnailPrefix, imageName,
                  userId);
}

void PelvarCloudMethods::GetFullUserAlbumImage(const std::string& imageName, const std::string& userId,
                                               SpriteResult onSuccess, VoidCallback onFailed) {
    GetAlbumImage({"GetFullUserAlbumImage", onSuccess, onFailed}, "", imageName, userId);
}

}  // namespace Pelvar
