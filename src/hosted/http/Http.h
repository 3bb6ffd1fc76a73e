#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "hosted/connection/Connection.h"
#include "protocol/Form.h"

namespace hosted {

struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    protocol::FormFields Headers;
    std::string Body;
    /// 0 waits without a limit.
    std::chrono::milliseconds Timeout = std::chrono::seconds(60);
    /// A longer reply is a failure.
    std::size_t MaxReplyBytes = 8 << 20;

    static HttpRequest Get(std::string url);
    static HttpRequest PostForm(std::string url, const protocol::FormFields& fields);
};

struct HttpReply {
    /// 0 when no answer came.
    int Status = 0;
    std::string Body;
};

/// Web requests, to our server or any other. Certificates are verified, and redirects are not followed.
class Http : public engine::Object {
public:
    explicit Http(Connection& connection);
    /// Gives requests still on the wire a moment to finish; their callbacks do not run.
    ~Http() override;

    /// A network failure, a time-out and a status of 400 or above are errors; the last still fills `Value`.
    /// A request may reach the server twice: when a reused connection closes without an answer, it is sent
    /// again on a fresh one, headers and all. A post that must act once carries an idempotency key.
    /// The request always runs to its end, so guard the callback. Database listeners hear what a function
    /// changed before its callback runs.
    void Send(HttpRequest request, Callback<HttpReply> onDone);

private:
    class Worker;

    Connection& _connection;
    std::unique_ptr<Worker> _worker;
};

}  // namespace hosted
