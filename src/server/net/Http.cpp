#include "server/net/Http.h"

namespace server {

void HttpRequest::RequireMethod(std::string_view method) const {
    if (Method != method)
        throw Refusal(status::WrongMethod, "This address takes " + std::string(method) + ".");
}

HttpResponse Respond(const HttpResponse::Step& step) {
    try {
        return step();
    } catch (const Refusal& refusal) {
        return {refusal.Status, refusal.what()};
    } catch (const std::exception& error) {
        LogError(error.what());
        return HttpResponse::Failure();
    }
}

}  // namespace server
