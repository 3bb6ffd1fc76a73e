/*
 * Turns the outcome of a step into a response, so that its callers need not handle the usual
 * failures themselves. A refusal's own text goes to the client and is not logged; other errors are
 * logged, and the client gets a fixed text.
 */
#include "server/net/Http.h"

#include <cerrno>
#include <system_error>

#include "base/SqlConnection.h"
#include "protocol/Refusals.h"

namespace server {

void HttpRequest::RequireMethod(std::string_view method) const {
    if (Method != method)
        throw Refusal(status::WrongMethod, "This address takes " + std::string(method) + ".");
}

HttpResponse HttpResponse::DiskFull() {
    return {protocol::refusals::Storage::DiskFull,
            "The server's disk is full, so nothing was changed. Try again once there is room."};
}

// The handler for `std::exception` must stay last, or it would take the system errors as well.
// What does not derive from it passes through to the caller.
HttpResponse Respond(const HttpResponse::Step& step) {
    try {
        return step();
    } catch (const Refusal& refusal) {
        return {refusal.Status, refusal.what()};
    } catch (const base::SqlError& error) {
        LogError(error.what());
        return error.GetKind() == base::SqlError::Kind::Full ? HttpResponse::DiskFull()
                                                             : HttpResponse::Failure();
    } catch (const std::system_error& error) {
        LogError(error.what());
        // A used-up disk quota counts as a full disk; `std::errc` has no name for it, so the raw
        // code is compared.
        const bool full = error.code() == std::errc::no_space_on_device || error.code().value() == EDQUOT;
        return full ? HttpResponse::DiskFull() : HttpResponse::Failure();
    } catch (const std::exception& error) {
        LogError(error.what());
        return HttpResponse::Failure();
    }
}

}  // namespace server
