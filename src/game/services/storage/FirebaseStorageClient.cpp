/*
 * Moves files between the game and the server's storage and answers through callbacks. A request
 * builds a `Transfer`, whose `IsAllowed` checks the path and the sign-in, and whose `Run` tests
 * the connection, sends the request and sorts the answer. Downloads are stacked: a sprite is asked
 * for as an image and an image as bytes, so the sprites in memory are tried first, then the files
 * of `StorageCache`, then the server. The same failure callback is handed down through these
 * layers. Picture uploads end in `PutBytesAtLocation`.
 */
#include "game/services/storage/FirebaseStorageClient.h"

#include <fmt/format.h>

#include <thread>

#include "base/Utf8.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "engine/core/World.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/services/manager/Later.h"
#include "game/services/manager/OnlineManagerSettings.h"
#include "game/services/storage/GenericCache.h"
#include "game/services/storage/StorageCache.h"
#include "protocol/Storage.h"

namespace Pelvar {

namespace {

using DownloadState = FirebaseStorageClient::DownloadState;
using FailedCallback = FirebaseStorageClient::StorageRequestFailedCallback;

HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[FirebaseStorageClient]:"};

hosted::Storage& Storage() {
    return hosted::Backend::Instance().Storage;
}

GenericCache<Sprite>& SpriteCache() {
    return World::Current().Service<GenericCache<Sprite>>();
}

// `IsAllowed` calls this on every request that gets past its path check, so both loggers take
// their levels from the settings anew each time.
void Init() {
    const auto& settings = OnlineManagerSettings::Instance();
    DebugLogger.LoggingLevel = LoggingLevelFor(settings.EnableStorageDebugLogging);
    StorageCache::DebugLogger.LoggingLevel = LoggingLevelFor(settings.EnableStorageCacheDebugLogging);
    FirebaseManager::ForceInit();
}

// "a.jpg" with version "3" becomes "a#3.jpg". An empty version, or a path without ".jpg", leaves
// the path as it is. The result names cache entries only; the server is asked for the plain path.
std::string VersionedPath(const std::string& path, const std::string& version) {
    return version.empty() ? path : base::ReplaceAll(path, ".jpg", "#" + version + ".jpg");
}

std::string Join(std::string_view folder, const std::string& name) {
    return base::ReplaceAll(fmt::format("{}/{}", folder, name), "\\", "/");
}

// Uploads and deletions offer a failure callback without a state, while `Transfer` needs one that
// takes it.
FailedCallback WithoutDetail(VoidCallback onFailed) {
    return [onFailed](DownloadState) { Call(onFailed); };
}

/// The steps that every request to the server shares.
struct Transfer {
    // A view, though copies of the transfer outlive the call that made it. The name must therefore
    // be a string literal, as it is in each request here.
    std::string_view Name;
    std::string Path;
    FailedCallback OnFailed;

    void Log(std::string_view text) const { DebugLogger.Log(fmt::format(":{} : {}", Name, text)); }

    // The callback is put off with `CallLater`, so a caller whose request is refused at once still
    // gets its answer after the call has returned.
    void Fail(DownloadState state, std::string_view error) const {
        DebugLogger.LogError(fmt::format(":{} : {}", Name, error));
        CallLater(OnFailed, state);
    }

    // When this returns false, the failure has already been reported, so the caller just returns.
    // The path is checked before `Init`, and the sign-in after it. A missing sign-in is logged as
    // an ordinary line, not as an error.
    bool IsAllowed(bool mustBeAuthenticated) const {
        if (Path.empty()) {
            Fail(DownloadState::InvalidUrl, "File path can not be null or empty.");
            return false;
        }
        Init();
        if (mustBeAuthenticated && !FirebaseManager::IsAuthenticated()) {
            Log("User is not authenticated.");
            CallLater(OnFailed, DownloadState::AccessDenied);
            return false;
        }
        return true;
    }

    /// Runs `send` if there is a connection, with a callback that passes a success on to `onDone`.
    template <class T>
    void Run(std::string_view doing, std::function<void(hosted::Callback<T>)> send,
             std::function<void(const T&)> onDone) const {
        // Takes copies of the transfer and of `onDone`, because the request's own local variables
        // are gone when the answer comes.
        const auto onAnswer = [*this, onDone](const hosted::Result<T>& result) {
            if (!result) {
                return Fail(DownloadState::DownloadFailed,
                            fmt::format("Request is faulted, filePath: {}, error:{}", Path, result.Error));
            }
            Log(fmt::format("Request completed, filePath: {}.", Path));
            Call(onDone, result.Value);
        };
        Log("Checking for internet connection.");
        // `send` runs only inside this callback, so whatever it needs must be captured by value.
        // Offline, nothing is sent and the state is `NoInternetConnection`.
        ConnectivityTest::CheckInternetConnection([*this, doing, send, onAnswer](bool online) {
            if (!online) {
                return Fail(DownloadState::NoInternetConnection,
                            "No internet connection available, Invoking onFailed...");
            }
            Log(fmt::format("{} at filePath: {}.", doing, Path));
            send(onAnswer);
        });
    }
};

}  // namespace

// The names stand in the order of the enum and are picked by its number, so `InvalidUrl`, with the
// value 2, gives the third. A state added to the enum needs its name at the same place.
std::string_view ToString(DownloadState state) {
    constexpr std::string_view names[] = {"DownloadComplete", "DownloadFailed", "InvalidUrl", "AccessDenied",
                                          "NoInternetConnection"};
    return names[static_cast<int>(state)];
}

void FirebaseStorageClient::GetBytesFromLocation(const std::string& filePath,
                                                 const std::string& versionNumber, GetBytesCallback onSuccess,
                                                 FailedCallback onFailed, bool useCache,
                                                 bool mustBeAuthenticated) {
    const Transfer transfer{"GetBytesFromLocation", filePath, onFailed};
    if (!transfer.IsAllowed(mustBeAuthenticated)) return;

    const auto cached = VersionedPath(filePath, versionNumber);
    // A hit in the cache needs no connection, but it comes after `IsAllowed`, so the sign-in is
    // still required if the caller asked for it.
    if (useCache && StorageCache::Exists(cached)) {
        transfer.Log("Getting requested bytes from cache...");
        const auto bytes = StorageCache::GetBytesFromLocation(cached);
        // A cached file that is empty or can't be read does not end the request; it falls through
        // to the download, which writes the file again.
        if (bytes && !bytes->empty()) return CallLater(onSuccess, *bytes);
    }
    transfer.Run<std::string>(
        "Sending a Get request for data",
        [filePath](auto onAnswer) { Storage().Download(filePath, MaxAlloweddSize, onAnswer); },
        [=](const std::string& bytes) {
            // An answer without bytes counts as a failure and is not cached.
            if (bytes.empty()) return transfer.Fail(DownloadState::InvalidUrl, filePath + " is empty.");
            // Written before `onSuccess` runs, so that `GetImageFromLocation` can remove the file
            // if its bytes turn out not to be a picture.
            if (useCache) StorageCache::WriteBytesToFile(bytes, cached);
            Call(onSuccess, bytes);
        });
}

void FirebaseStorageClient::GetImageFromLocation(const std::string& imagePath,
                                                 const std::string& versionNumber,
                                                 GetImageResultCallback onSuccess, FailedCallback onFailed,
                                                 bool useCache, bool mustBeAuthenticated) {
    // Runs from the dispatcher once decoding is over. No picture means `DownloadFailed`, even
    // though the bytes themselves arrived.
    const auto decoded = [=](const std::optional<base::Picture>& picture) {
        if (picture) return Call(onSuccess, *picture);
        // Left in the cache, a broken file would never be fetched again.
        StorageCache::Remove(VersionedPath(imagePath, versionNumber));
        Transfer{"GetImageFromLocation", imagePath, onFailed}.Fail(DownloadState::DownloadFailed,
                                                                   imagePath + " is not a picture.");
    };
    // A photograph takes milliseconds to decode, which the frame that it comes in cannot spare.
    const auto decode = [decoded](const std::string& bytes) {
        // The picture is decoded in the capture list of the inner lambda, so on this thread,
        // before it is enqueued; only its body, the call to `decoded`, is left to the dispatcher.
        // The bytes are copied, since the reference ends with the callback while the detached
        // thread goes on.
        std::thread([decoded, bytes, due = engine::PendingWork()] {
            engine::Dispatcher::Enqueue(
                [decoded, picture = base::Picture::Decode(bytes)] { decoded(picture); });
        }).detach();
    };
    GetBytesFromLocation(imagePath, versionNumber, decode, onFailed, useCache, mustBeAuthenticated);
}

void FirebaseStorageClient::GetSpriteFromLocation(const std::string& imagePath,
                                                  const std::string& versionNumber,
                                                  GetSpriteResultCallback onSuccess, FailedCallback onFailed,
                                                  bool useCache, bool mustBeAuthenticated) {
    const auto cached = VersionedPath(imagePath, versionNumber);
    // The one answer given during the call itself. It also comes before the checks of path and
    // sign-in, which belong to `GetBytesFromLocation`.
    if (useCache && SpriteCache().Exists(cached)) return Call(onSuccess, SpriteCache().GetItem(cached));
    const auto keep = [cached, onSuccess](const base::Picture& picture) {
        const auto sprite = Sprite::FromPixels(picture.Width, picture.Height, picture.Pixels);
        // Added even when `useCache` is false, which only stops the lookup above. If the id is
        // already there, the cache keeps its older sprite and this caller gets the new one.
        SpriteCache().AddItem(cached, sprite);
        Call(onSuccess, sprite);
    };
    GetImageFromLocation(imagePath, versionNumber, keep, onFailed, useCache, mustBeAuthenticated);
}

void FirebaseStorageClient::GetFileFromLocation(const std::string& filePath,
                                                const std::filesystem::path& destinationPath,
                                                StringCallback onSuccess, FailedCallback onFailed,
                                                bool mustBeAuthenticated) {
    const Transfer transfer{"GetFileFromLocation", filePath, onFailed};
    if (!transfer.IsAllowed(mustBeAuthenticated)) return;
    // Goes past `StorageCache`: the file is written to the caller's destination, and success hands
    // back that path. The server's answer carries no value, hence the `monostate`.
    transfer.Run<std::monostate>(
        "Sending a Get request for data",
        [=](auto onAnswer) { Storage().DownloadToFile(filePath, destinationPath, onAnswer); },
        [=](auto) { Call(onSuccess, destinationPath.string()); });
}

void FirebaseStorageClient::PutBytesAtLocation(const std::string& location, std::string bytes,
                                               UploadResultCallback onSuccess, VoidCallback onFailed,
                                               bool mustBeAuthenticated) {
    const Transfer transfer{"PutBytesAtLocation", location, WithoutDetail(onFailed)};
    // Checked before `IsAllowed`, so empty data is refused without initialising anything, and only
    // one failure is reported.
    if (bytes.empty()) return transfer.Fail(DownloadState::DownloadFailed, "Data bytes is null or empty.");
    if (!transfer.IsAllowed(mustBeAuthenticated)) return;
    // The bytes are moved into the sending lambda, which keeps them until the connection test has
    // answered.
    transfer.Run<std::string>(
        "Putting bytes",
        [location, bytes = std::move(bytes)](auto onAnswer) { Storage().Upload(location, bytes, onAnswer); },
        onSuccess);
}

void FirebaseStorageClient::UploadImage(const std::string& nameWithExtension, const base::Picture& image,
                                        UploadResultCallback onSuccess, VoidCallback onFailed,
                                        bool mustBeAuthenticated) {
    PutBytesAtLocation(Join(protocol::storage::Avatars, nameWithExtension), image.EncodeJpeg(), onSuccess,
                       onFailed, mustBeAuthenticated);
}

void FirebaseStorageClient::UploadAlbumImage(const std::string& nameWithExtension, const base::Picture& image,
                                             UploadResultCallback onSuccess, VoidCallback onFailed,
                                             bool mustBeAuthenticated) {
    PutBytesAtLocation(Join(protocol::storage::Albums, nameWithExtension), image.EncodeJpeg(), onSuccess,
                       onFailed, mustBeAuthenticated);
}

void FirebaseStorageClient::DeleteAlbumImage(const std::string& nameWithExtension, VoidCallback onSuccess,
                                             VoidCallback onFailed, bool mustBeAuthenticated) {
    // `Join` puts the name into the same folder as `UploadAlbumImage` does, so the name given for
    // the upload also finds the file here. The lambda below takes the joined path from the
    // transfer.
    const Transfer transfer{"DeleteAlbumImage", Join(protocol::storage::Albums, nameWithExtension),
                            WithoutDetail(onFailed)};
    if (!transfer.IsAllowed(mustBeAuthenticated)) return;
    transfer.Run<std::monostate>(
        "Deleting", [path = transfer.Path](auto onAnswer) { Storage().Delete(path, onAnswer); },
        [onSuccess](auto) { Call(onSuccess); });
}

}  // namespace Pelvar
