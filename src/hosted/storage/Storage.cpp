/*
 * Turns file operations into HTTP requests to the server. Each of them goes through `Send`, which
 * builds the address, asks `Auth` for a token, and only then sends the request. The reply's body
 * or error comes back through the callback.
 */
#include "hosted/storage/Storage.h"

#include "base/Files.h"
#include "protocol/Routes.h"

namespace hosted {

Storage::Storage(Connection& connection, Http& http, Auth& auth)
    : _connection(connection), _http(http), _auth(auth) {}

void Storage::Download(const std::string& path, std::size_t maxBytes, Callback<std::string> onDone) {
    Send(path, {.MaxReplyBytes = maxBytes}, std::move(onDone));
}

void Storage::DownloadToFile(const std::string& path, const std::filesystem::path& destination,
                             Callback<> onDone) {
    Send(path, {}, [destination, onDone](const Result<std::string>& bytes) {
        Result<> result{.Error = bytes.Error};
        // Reached only with a complete download, so a failed one leaves an existing file at the
        // destination as it was.
        if (bytes && !base::WriteFileAtomically(destination, bytes.Value)) {
            result.Error = "Cannot write " + destination.string();
        }
        engine::Call(onDone, result);
    });
}

void Storage::Upload(const std::string& path, std::string bytes, Callback<std::string> onDone) {
    Send(path,
         {.Method = "PUT",
          .Headers = {{"Content-Type", "application/octet-stream"}},
          .Body = std::move(bytes)},
         std::move(onDone));
}

void Storage::Delete(const std::string& path, Callback<> onDone) {
    Send(path, {.Method = "DELETE"}, [onDone](const Result<std::string>& reply) {
        // The reply's body is dropped; only its error matters to the caller.
        engine::Call(onDone, Result<>{.Error = reply.Error});
    });
}

// The path "a/b" goes out as the single segment "a%2Fb". The request is moved into the token
// callback and from there into `Http`, so an upload's bytes are not copied on the way.
void Storage::Send(const std::string& path, HttpRequest request, Callback<std::string> onDone) {
    // Slashes are escaped too, so that nothing on the way resolves a ".." into another address.
    request.Url = _connection.Url(protocol::FilesPath) + protocol::PercentEncode(path);
    // Without a token the request still goes out: some folders are open to anyone.
    _auth.GetToken(
        false, [this, request = std::move(request), onDone](const Result<std::string>& token) mutable {
            if (token) request.Headers.emplace_back("Authorization", "Bearer " + token.Value);
            _http.Send(std::move(request), [onDone](const Result<HttpReply>& reply) {
                engine::Call(onDone, Result<std::string>{reply ? reply.Value.Body : "", reply.Error});
            });
        });
}

}  // namespace hosted
