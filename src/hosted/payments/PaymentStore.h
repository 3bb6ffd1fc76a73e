#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "hosted/payments/PaymentSheet.h"
#include "hosted/payments/PendingTransactions.h"
#include "hosted/payments/StoreListener.h"

namespace hosted {

/// The app store's purchasing service, as a desktop has it: the sandbox of our own server stands in for the
/// payment provider, and a sheet marked as a test for the store's payment screen. A server without the
/// sandbox sells nothing.
///
/// The store gives each paid purchase to the listener until the game confirms it. Those still unconfirmed
/// when the game ends are kept in the data folder and delivered again after the next `Initialize`.
class PaymentStore : public engine::Object {
public:
    struct Definition {
        std::string Id;
        ProductType Type = ProductType::Consumable;
    };

    /// Asks the server what it sells; `OnInitialized` or `OnInitializeFailed` follows, in a later frame.
    /// Without a network it waits for one. The listener must stay until its `owner` goes.
    static void Initialize(StoreListener& listener, const engine::Lifetime& owner,
                           std::vector<Definition> products);
    /// Null before `OnInitialized`.
    static PaymentStore* Controller();

    /// In the order of the definitions.
    const std::vector<Product>& Products() const { return _products; }
    const Product* WithId(const std::string& productId) const;

    /// Shows the payment sheet. The outcome reaches the listener. `payload` comes back with the purchase.
    /// `receiverId` names the player who is to receive it as a gift, whom the provider refuses before the
    /// payment when nothing can reach him.
    void InitiatePurchase(const std::string& productId, std::string payload = {},
                          std::string receiverId = {});
    /// Finishes a purchase that `ProcessPurchase` left pending.
    void ConfirmPendingPurchase(const Product& purchase);

    PaymentStore(StoreListener& listener, engine::Lifetime owner, std::vector<Definition> definitions);

private:
    void RequestCatalogue();
    void FinishInitializing(const std::string& catalogue);
    void Answer(const Product& product, PaymentAnswer answer);
    void Pay(Product product);
    void Deliver(Product purchase);
    void Fail(const Product& product, PurchaseFailureReason reason);
    void FailToInitialize(InitializationFailureReason reason);
    /// The listener hears in the next frame, and not at all once it is gone.
    void Tell(std::function<void(StoreListener&)> message);

    StoreListener& _listener;
    engine::Lifetime _owner;
    std::vector<Definition> _definitions;
    std::vector<Product> _products;
    PendingTransactions _pending;
    bool _initialized = false;
    /// A payment sheet is open, or its payment on its way.
    bool _purchasing = false;
};

}  // namespace hosted
