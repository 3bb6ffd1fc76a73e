#pragma once

#include <string>
#include <string_view>

#include "server/net/Http.h"
#include "server/store/Store.h"

namespace server {

/// Stands in for an app store's payment provider on a server started with `Settings::Sandbox`: a signed-in
/// player "pays" for a product of the catalogue, and gets a transaction id that the payment functions then
/// credit. Without the sandbox none of its addresses exist.
class Sandbox {
public:
    explicit Sandbox(Store& store) : _store(store) {}

    /// `action` follows `protocol::SandboxPath`.
    HttpResponse Handle(std::string_view action, const HttpRequest& request);

    /// Refuses, unless the sandbox issued the transaction to this user for this product.
    static void RequireIssued(Store& store, const std::string& transactionId, const std::string& userId,
                              const std::string& productId);

private:
    HttpResponse Products();
    HttpResponse Pay(const HttpRequest& request);

    Store& _store;
};

}  // namespace server
