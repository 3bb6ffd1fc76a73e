#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

/// Test payments. No app store is reached from a desktop: a sandbox server stands in for the store's payment
/// provider under `SandboxPath`, which other servers do not serve at all.
namespace protocol {

constexpr std::string_view SandboxPath = "/sandbox/";
/// GET, without a token: what the sandbox sells, as `SandboxCatalogue`.
constexpr std::string_view SandboxProductsAction = "products";
/// A form post with "token" and "productId", and "otherId" for a gift to another player: the player has paid,
/// and gets a `SandboxPayment`. Refusals are in `refusals::Sandbox`.
constexpr std::string_view SandboxPayAction = "pay";
/// The fields of that post.
namespace sandbox_pay {
constexpr const char* ProductId = "productId";
/// The player who is to receive the product as a gift; left out for the payer himself.
constexpr const char* ReceiverId = "otherId";
}  // namespace sandbox_pay

struct SandboxProduct {
    std::string ProductId;
    /// What the player pays, in `Currency`.
    double Price = 0;
    /// An ISO 4217 code.
    std::string Currency;

    JSON_FIELDS(ProductId, Price, Currency)
};

struct SandboxCatalogue {
    std::vector<SandboxProduct> Products;

    JSON_FIELDS(Products)
};

struct SandboxPayment {
    /// Known only to the sandbox and the payer. The payment functions credit it once, to the payer, and only
    /// with its product.
    std::string TransactionId;

    JSON_FIELDS(TransactionId)
};

}  // namespace protocol
