#pragma once

#include "hosted/payments/Product.h"

namespace hosted {

class PaymentStore;

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    /// Sold once, and bought already; nothing was paid.
    AlreadyOwned,
    /// A gift for a player who can be given nothing; nothing was paid.
    ReceiverUnavailable,
    Unknown
};

/// `Pending` keeps the transaction until `PaymentStore::ConfirmPendingPurchase`; until then it is delivered
/// again at each start.
enum class ProcessingResult { Complete, Pending };

/// What the game hears from the store, always on the main thread and never inside the call that caused it.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    /// A paid purchase: new, or left unfinished by an earlier run.
    virtual ProcessingResult ProcessPurchase(const Product& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(PaymentStore& controller) = 0;
};

}  // namespace hosted
