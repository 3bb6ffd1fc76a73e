#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Picture.h"
#include "server/net/Http.h"
#include "server/store/Store.h"

namespace server {

/// The pictures under `protocol::FilesPath`, as the game uploads, downloads and deletes them.
class Files {
public:
    explicit Files(Store& store) : _store(store) {}

    HttpResponse Handle(std::string_view escapedPath, const HttpRequest& request);
    /// Everything that the user has uploaded.
    void RemoveAllOf(const std::string& userId);
    /// A picture as the user's upload to that path would store it: each path with its bytes, the thumbnail's
    /// first. Needs no store, so it may be made on any thread.
    static std::vector<std::pair<std::string, std::string>> Encode(const std::string& userId,
                                                                   const std::string& path,
                                                                   const base::Picture& picture);
    /// Stores what `Encode` made.
    void Put(const std::vector<std::pair<std::string, std::string>>& encoded);

private:
    HttpResponse Download(const std::string& path, const std::string& token);
    HttpResponse Upload(const std::string& path, const HttpRequest& request);
    HttpResponse Delete(const std::string& path, const std::string& token);
    std::string RequireUser(const std::string& token);

    Store& _store;
};

}  // namespace server
