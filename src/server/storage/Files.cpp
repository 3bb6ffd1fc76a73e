/*
 * Serves pictures over HTTP: the path is decoded and checked first, then the request's method
 * decides between upload, deletion and download. Writing is confined to the caller's own avatar
 * and album, because uploads and deletions both pass through ThumbnailOfOwn, which refuses other
 * paths and names the place of the thumbnail. An upload checks the user and the path at once,
 * decodes and encodes the picture in a later step, and stores it with its thumbnail in the step
 * after that. The storage behind it is chosen anew for each operation, so the object holds nothing
 * but a reference to the store.
 */
#include "server/storage/Files.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Picture.h"
#include "base/Utf8.h"
#include "protocol/Form.h"
#include "protocol/Storage.h"
#include "records/ProfileData.h"
#include "server/accounts/Bans.h"
#include "server/accounts/Sessions.h"
#include "server/storage/Pictures.h"

namespace server {
namespace {

namespace storage = protocol::storage;

// In bytes, counted after percent-decoding.
constexpr std::size_t LongestPath = 240;
/// The most that the game downloads.
constexpr std::size_t LargestStoredPicture = 1 << 20;
constexpr int MostAlbumPictures = 50;
constexpr int ThumbnailQuality = 85;

/// A path that cannot lead outside the folder: plain names, none of them starting with a dot.
std::string CheckedPath(std::string_view escaped) {
    const std::string path = protocol::PercentDecode(escaped).value_or("");
    // The test for ASCII comes before isalnum, so the bytes of other letters are refused whatever
    // the locale would make of them.
    const auto isName = [](const std::string& name) {
        return !name.empty() && name.front() != '.' && std::ranges::all_of(name, [](unsigned char c) {
            return (c < 0x80 && std::isalnum(c)) ||
                   std::string_view("-_.@ ").find(char(c)) != std::string_view::npos;
        });
    };
    if (path.size() > LongestPath || !std::ranges::all_of(base::Split(path, '/'), isName)) {
        throw Refusal(status::BadRequest, "This is not the path of a file.");
    }
    return path;
}

// Where the thumbnail of a picture is stored, and the side in pixels that it is fitted within.
struct Thumbnail {
    std::string Path;
    int Side = 0;
};

/// The thumbnail of a picture that the user may write; any other path is refused.
Thumbnail ThumbnailOfOwn(const std::string& userId, const std::string& path) {
    if (path == fmt::format("{}/{}.jpg", storage::Avatars, userId))
        return {fmt::format("{}/{}{}.jpg", storage::Avatars, storage::AvatarThumbnailPrefix, userId), 256};
    // With the album "Albums/ID/" and the path "Albums/ID/17.jpg", the name is "17.jpg", and
    // without its last four characters the id to check is "17".
    if (const std::string album = fmt::format("{}/{}/", storage::Albums, userId); path.starts_with(album)) {
        const std::string name = path.substr(album.size());
        if (name.ends_with(".jpg") && Pelvar::IsAlbumPictureId(name.substr(0, name.size() - 4)))
            return {album + storage::AlbumThumbnailPrefix + name, 128};
    }
    // Upload and Delete have no other check of ownership, so they must get past this before they
    // write or remove anything.
    throw Refusal(status::Forbidden, "Permission denied.");
}

// With 49 pictures counted a new path is accepted, with 50 it is refused. Replacing a picture that
// exists is allowed even then, as it adds none.
void CheckRoomFor(Pictures& pictures, const std::string& path) {
    const std::string album = path.substr(0, path.rfind('/'));
    if (pictures.CountIn(album) >= MostAlbumPictures && !pictures.Exists(path))
        throw Refusal(status::TooLarge, "The album is full.");
}

/// Shrunk until the game can download it.
std::string Downloadable(std::string bytes, const base::Picture& picture) {
    // Tries 1920, 960, 480 and so on, each time from the decoded original, so that the losses of
    // JPEG do not add up. Bytes that are small enough already are kept as they came, even those of
    // a PNG under a ".jpg" path.
    for (int side = 1920; bytes.size() > LargestStoredPicture; side /= 2)
        bytes = picture.FittedWithin(side).EncodeJpeg();
    return bytes;
}

}  // namespace

HttpResponse Files::Handle(std::string_view escapedPath, const HttpRequest& request) {
    const std::string path = CheckedPath(escapedPath);
    if (request.Method == "PUT") return Upload(path, request);
    if (request.Method == "DELETE") return Delete(path, request.BearerToken);
    request.RequireMethod("GET");
    return Download(path, request.BearerToken);
}

// ThumbnailOfOwn cannot refuse here, as the avatar's path is built from the same user id. The
// thumbnails of the album lie under its folder and go with it.
void Files::RemoveAllOf(const std::string& userId) {
    const auto pictures = Pictures::Of(_store);
    const std::string avatar = fmt::format("{}/{}.jpg", storage::Avatars, userId);
    for (const std::string& path :
         {avatar, ThumbnailOfOwn(userId, avatar).Path, fmt::format("{}/{}", storage::Albums, userId)})
        pictures->RemoveAll(path);
}

std::vector<std::pair<std::string, std::string>> Files::Encode(const std::string& userId,
                                                               const std::string& path,
                                                               const base::Picture& picture) {
    // Throws for a path that is not the user's own, before anything is encoded.
    const Thumbnail thumbnail = ThumbnailOfOwn(userId, path);
    return {{thumbnail.Path, picture.FittedWithin(thumbnail.Side).EncodeJpeg(ThumbnailQuality)},
            {path, picture.EncodeJpeg()}};
}

// Opens no transaction and checks neither the account nor the room in the album, so a caller who
// needs these must see to them.
void Files::Put(const std::vector<std::pair<std::string, std::string>>& encoded) {
    const auto pictures = Pictures::Of(_store);
    for (const auto& [path, bytes] : encoded) pictures->Write(path, bytes);
}

HttpResponse Files::Download(const std::string& path, const std::string& token) {
    // News and tournament pictures need no token; for others any signed-in user will do, not just
    // the owner. The slash in the prefix keeps out folders whose names merely begin alike.
    if (!path.starts_with(fmt::format("{}/", storage::News)) &&
        !path.starts_with(fmt::format("{}/", storage::Tournaments)))
        RequireUser(token);
    auto bytes = Pictures::Of(_store)->Read(path);
    if (!bytes) throw Refusal(status::NotFound, "There is no such file.");
    // The type is told from the first bytes, because an uploaded PNG may be stored under a ".jpg"
    // path.
    const char* type = bytes->starts_with("\x89PNG") ? "image/png" : "image/jpeg";
    return {status::Ok, std::move(*bytes), type};
}

HttpResponse Files::Upload(const std::string& path, const HttpRequest& request) {
    const std::string userId = RequireUser(request.BearerToken);
    Bans(_store).RefuseIfBanned(userId);
    const Thumbnail thumbnail = ThumbnailOfOwn(userId, path);
    // The step captures a copy of this object, so it depends on the lifetime of the store but not
    // on that of the object. It only decodes and encodes; the store is used in the step that it
    // returns.
    HttpResponse later =
        HttpResponse::After(userId, [files = *this, path, thumbnail, request]() -> HttpResponse::Step {
            const auto picture = base::Picture::Decode(request.Body);
            if (!picture)
                throw Refusal(status::BadRequest,
                              "The file is not a whole PNG or JPEG picture of at most 16 megapixels.");
            // Both pictures are encoded while the captures are made, before the transaction opens.
            // Capturing files by name, together with mutable, gives a copy that is not const,
            // which RequireUser needs.
            return [=, whole = Downloadable(request.Body, *picture),
                    small = picture->FittedWithin(thumbnail.Side).EncodeJpeg(ThumbnailQuality),
                    files = files]() mutable {
                // One transaction, so that another server cannot fill the album meanwhile, and the thumbnail
                // never stays without its picture in the database.
                files._store.Transact([&] {
                    // The account may have been deleted meanwhile.
                    files.RequireUser(request.BearerToken);
                    const auto pictures = Pictures::Of(files._store);
                    // Only albums have a limit, since a user has a single avatar path.
                    if (path.starts_with(fmt::format("{}/", storage::Albums))) CheckRoomFor(*pictures, path);
                    pictures->Write(thumbnail.Path, small);
                    pictures->Write(path, whole);
                });
                return HttpResponse{status::Ok, path};
            };
        });
    later.Caller = userId;
    return later;
}

HttpResponse Files::Delete(const std::string& path, const std::string& token) {
    _store.Transact([&] {
        const auto pictures = Pictures::Of(_store);
        // Whether there was a thumbnail does not matter; only a missing picture is reported as not
        // found.
        pictures->Remove(ThumbnailOfOwn(RequireUser(token), path).Path);
        if (!pictures->Remove(path)) throw Refusal(status::NotFound, "There is no such file.");
    });
    return {};
}

std::string Files::RequireUser(const std::string& token) {
    return Sessions(_store).RequireUser(Sessions::Kind::Token, token);
}

}  // namespace server
