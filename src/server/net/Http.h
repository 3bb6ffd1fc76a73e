#pragma once

#include <functional>
#include <string>

#include "base/Json.h"
#include "server/Refusal.h"

namespace server {

struct HttpRequest {
    std::string Method;
    /// Still escaped, and without the query.
    std::string Path;
    std::string BearerToken;
    std::string IdempotencyKey;
    std::string Body;
    /// Who sent it, for the limits on each client: the connection's address, or the last one that the trusted
    /// proxy put in X-Forwarded-For. An IPv6 address stands for its /64 network, as one host may have all of
    /// it. Empty for a request made inside the process.
    std::string ClientAddress;

    /// Refuses any other.
    void RequireMethod(std::string_view method) const;
};

struct HttpResponse {
    using Step = std::function<HttpResponse()>;

    int Status = status::Ok;
    std::string Body;
    std::string ContentType = "text/plain; charset=utf-8";
    /// When set, this is not the response yet. It runs on a worker thread, where it must touch nothing
    /// shared, and returns the step that makes the response back on the store's thread.
    std::function<Step()> SlowWork;
    /// Whose slow work it is: an account, or an address where nobody is signed in. Each has one worker at a
    /// time, so that nobody's pictures hold up everyone else's. Empty for work made inside the process.
    std::string SlowWorkOwner;
    /// The account whose token the request carried, once checked: the network counts each account's
    /// requests at once (`CallsInFlight`).
    std::string Caller;

    static HttpResponse Json(const auto& value) {
        return {status::Ok, base::ToJson(value), "application/json"};
    }
    /// For a failure that is the server's own.
    static HttpResponse Failure() { return {status::InternalError, "The server could not do this."}; }
    /// For a write that failed for want of room, and changed nothing.
    static HttpResponse DiskFull();
    static HttpResponse After(std::string owner, std::function<Step()> slowWork) {
        return {.SlowWork = std::move(slowWork), .SlowWorkOwner = std::move(owner)};
    }
};

/// The step's response, or the one that stands for what it threw.
HttpResponse Respond(const HttpResponse::Step& step);

}  // namespace server
