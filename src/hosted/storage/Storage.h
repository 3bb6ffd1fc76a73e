#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "hosted/auth/Auth.h"

namespace hosted {

/// The server's files, with the signed-in player's rights. A path is names joined by "/", from the root.
class Storage : public engine::Object {
public:
    Storage(Connection& connection, Http& http, Auth& auth);

    /// Answers with the file's bytes. A missing file, and one longer than `maxBytes`, are failures.
    void Download(const std::string& path, std::size_t maxBytes, Callback<std::string> onDone);
    void DownloadToFile(const std::string& path, const std::filesystem::path& destination, Callback<> onDone);
    /// Answers with the stored file's path, by which time a picture's thumbnail exists.
    void Upload(const std::string& path, std::string bytes, Callback<std::string> onDone);
    void Delete(const std::string& path, Callback<> onDone);

private:
    void Send(const std::string& path, HttpRequest request, Callback<std::string> onDone);

    Connection& _connection;
    Http& _http;
    Auth& _auth;
};

}  // namespace hosted
