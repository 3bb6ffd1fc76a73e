/*
 * Declares the requests for files on the server: downloads as bytes, picture, sprite or file, and
 * uploads and deletions. Downloads report a failure with a `DownloadState`; uploads and deletions
 * only say that they failed. Callbacks for failure may be left out, and by default a request
 * demands a signed-in player and, where there is a cache, uses it.
 */
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "base/Picture.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The server's files. Outcomes come in a later frame, except for a sprite that is already in memory.
/// A version, where there is one, goes into a cached ".jpg" file's name, so a new version is fetched anew.
struct FirebaseStorageClient {
    // 1,048,576 bytes. The limit goes with each download made for bytes, and so for pictures and
    // sprites too, but not with `GetFileFromLocation`.
    static constexpr std::size_t MaxAlloweddSize = 1024 * 1024;

    // `ToString` uses these values as indexes, so the order must match its table.
    // `DownloadComplete` is never given to a failure callback.
    enum class DownloadState {
        DownloadComplete,
        DownloadFailed,
        InvalidUrl,
        AccessDenied,
        NoInternetConnection
    };

    using GetBytesCallback = std::function<void(const std::string& bytes)>;
    using GetImageResultCallback = std::function<void(const base::Picture& image)>;
    using GetSpriteResultCallback = std::function<void(const Sprite& sprite)>;
    using GetSpriteWithUserResultCallback =
        std::function<void(const Sprite& sprite, const std::string& userId)>;
    using StorageRequestFailedCallback = std::function<void(DownloadState state)>;
    using UploadResultCallback = std::function<void(const std::string& storedPath)>;

    // With `useCache` false the cache on the device is neither read nor written. `InvalidUrl`
    // covers both an empty path and a file without content.
    static void GetBytesFromLocation(const std::string& filePath, const std::string& versionNumber,
                                     GetBytesCallback onSuccess, StorageRequestFailedCallback onFailed = {},
                                     bool useCache = true, bool mustBeAuthenticated = true);
    /// A picture has the size of its file.
    static void GetImageFromLocation(const std::string& imagePath, const std::string& versionNumber,
                                     GetImageResultCallback onSuccess,
                                     StorageRequestFailedCallback onFailed = {}, bool useCache = true,
                                     bool mustBeAuthenticated = true);
    // Looks in memory, then on the device, then on the server. `onSuccess` may run before this
    // returns, so whatever it uses must be ready before the call.
    static void GetSpriteFromLocation(const std::string& imagePath, const std::string& versionNumber,
                                      GetSpriteResultCallback onSuccess,
                                      StorageRequestFailedCallback onFailed = {}, bool useCache = true,
                                      bool mustBeAuthenticated = true);
    static void GetFileFromLocation(const std::string& filePath, const std::filesystem::path& destinationPath,
                                    StringCallback onSuccess, StorageRequestFailedCallback onFailed = {},
                                    bool mustBeAuthenticated = true);

    // Takes the bytes by value, because they must last until the connection is tested; a caller
    // done with them can move them in. Empty bytes are a failure.
    static void PutBytesAtLocation(const std::string& location, std::string bytes,
                                   UploadResultCallback onSuccess, VoidCallback onFailed = {},
                                   bool mustBeAuthenticated = true);
    /// As JPEG, under "Thumbs/".
    static void UploadImage(const std::string& nameWithExtension, const base::Picture& image,
                            UploadResultCallback onSuccess, VoidCallback onFailed = {},
                            bool mustBeAuthenticated = true);
    /// As JPEG, under "Albums/".
    static void UploadAlbumImage(const std::string& nameWithExtension, const base::Picture& image,
                                 UploadResultCallback onSuccess, VoidCallback onFailed = {},
                                 bool mustBeAuthenticated = true);
    static void DeleteAlbumImage(const std::string& nameWithExtension, VoidCallback onSuccess,
                                 VoidCallback onFailed = {}, bool mustBeAuthenticated = true);
};

std::string_view ToString(FirebaseStorageClient::DownloadState state);

}  // namespace Pelvar
