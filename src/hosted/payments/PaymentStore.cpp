/*
 * Sells products through the server's sandbox and reports to a StoreListener. Initialize puts a
 * new store into the current world and asks for the catalogue; once that is read, Controller gives
 * the store out. A purchase goes from InitiatePurchase through the PaymentRequested event to
 * Answer and Pay, and ends in Deliver or Fail. Deliver records the purchase in _pending before the
 * listener sees it, and confirmation removes it, so an unfinished one can be offered again.
 */
#include "hosted/payments/PaymentStore.h"

#include <algorithm>

#include "base/Json.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "hosted/Backend.h"
#include "protocol/Payments.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Token.h"

namespace hosted {
namespace {

constexpr int NotFound = 404;

/// The world's store, once it has been asked for.
struct Installed {
    std::unique_ptr<PaymentStore> Store;
};

Installed& Slot() {
    return engine::World::Current().Service<Installed>();
}

}  // namespace

engine::Event<const PaymentRequest&>& PaymentRequested() {
    return engine::World::Current().Service<engine::Event<const PaymentRequest&>>();
}

void PaymentStore::Initialize(StoreListener& listener, const engine::Lifetime& owner,
                              std::vector<Definition> products) {
    // A second call destroys the earlier store, so pointers got from Controller or WithId must not
    // be kept across it.
    auto& slot = Slot().Store;
    slot = std::make_unique<PaymentStore>(listener, owner, std::move(products));
    slot->RequestCatalogue();
}

PaymentStore* PaymentStore::Controller() {
    // Stays null after a failed start too, since _initialized is set only once the catalogue
    // offers at least one defined product.
    const auto& store = Slot().Store;
    return store && store->_initialized ? store.get() : nullptr;
}

PaymentStore::PaymentStore(StoreListener& listener, engine::Lifetime owner,
                           std::vector<Definition> definitions)
    : _listener(listener),
      _owner(std::move(owner)),
      _definitions(std::move(definitions)),
      _pending(engine::Device::DataFolder() / "purchases" / "unfinished.json") {}

// The pointer leads into _products, which is filled while initializing and not changed by a
// purchase.
const Product* PaymentStore::WithId(const std::string& productId) const {
    const auto found = std::ranges::find(_products, productId, &Product::Id);
    return found == _products.end() ? nullptr : &*found;
}

void PaymentStore::RequestCatalogue() {
    Backend& backend = Backend::Instance();
    const std::string url = backend.Connection.Url(std::string(protocol::SandboxPath) +
                                                   std::string(protocol::SandboxProductsAction));
    backend.Http.Send(HttpRequest::Get(url), Guard([this](const Result<HttpReply>& reply) {
                          if (reply) return FinishInitializing(reply.Value.Body);
                          // A status other than 0 means that the server did answer, so waiting for
                          // the network would not help.
                          if (reply.Value.Status != 0)
                              return FailToInitialize(InitializationFailureReason::PurchasingUnavailable);
                          // No answer: like a phone's store, try again once there is a network.
                          Backend::Instance().Connection.ConnectedChanged.Add(*this, [this](bool connected) {
                              if (!connected) return;
                              // Removed before asking again, so later reconnections don't start
                              // further requests, and so the new attempt can register itself
                              // afresh if it gets no answer either.
                              Backend::Instance().Connection.ConnectedChanged.Remove(*this);
                              RequestCatalogue();
                          });
                      }));
}

void PaymentStore::FinishInitializing(const std::string& catalogue) {
    const auto sold = base::FromJson<protocol::SandboxCatalogue>(catalogue);
    if (!sold) return FailToInitialize(InitializationFailureReason::PurchasingUnavailable);
    // Every definition becomes a product, offered or not. With a, b and c defined and b and d on
    // sale, the list is a, b, c with only b marked as available here, and d is ignored.
    for (const Definition& definition : _definitions) {
        Product product{.Id = definition.Id, .Type = definition.Type};
        const auto offered =
            std::ranges::find(sold->Products, definition.Id, &protocol::SandboxProduct::ProductId);
        if (offered != sold->Products.end()) {
            product.AvailableToPurchase = true;
            product.LocalizedPrice = offered->Price;
            product.IsoCurrencyCode = offered->Currency;
        }
        _products.push_back(std::move(product));
    }
    // This also holds for an empty list, so a store without definitions fails to initialize.
    if (std::ranges::none_of(_products, &Product::AvailableToPurchase))
        return FailToInitialize(InitializationFailureReason::NoProductsAvailable);

    // Set before the message is queued, so the listener can already use Controller inside
    // OnInitialized.
    _initialized = true;
    Tell([this](StoreListener& listener) {
        listener.OnInitialized(*this);
        // What an earlier run left unfinished.
        for (const auto& entry : std::vector(_pending.Entries())) {
            // The loop walks a copy of the entries, because Deliver may confirm a purchase and so
            // remove it from the list. An entry whose product is no longer defined is passed over
            // and stays recorded.
            const Product* product = WithId(entry.ProductId);
            if (!product) continue;
            Product purchase = *product;
            purchase.TransactionId = entry.TransactionId;
            purchase.Payload = entry.Payload;
            Deliver(std::move(purchase));
        }
    });
}

void PaymentStore::InitiatePurchase(const std::string& productId, std::string payload,
                                    std::string receiverId) {
    const Product* found = WithId(productId);
    // An unknown id still gets a bare product, so that the failure can tell the listener which id
    // was meant.
    Product product = found ? *found : Product{.Id = productId};
    product.Payload = std::move(payload);
    product.ReceiverId = std::move(receiverId);
    if (!found || !found->AvailableToPurchase)
        return Fail(product, PurchaseFailureReason::ProductUnavailable);
    if (_purchasing) return Fail(product, PurchaseFailureReason::ExistingPurchasePending);
    if (_pending.HasProduct(productId)) {
        // A consumable is sold again only once its last sale is finished; that one is offered anew.
        Fail(product, PurchaseFailureReason::ExistingPurchasePending);
        // The failure for the new attempt is queued first, then the old sale is delivered again.
        const auto entry =
            std::ranges::find(_pending.Entries(), productId, &PendingTransactions::Entry::ProductId);
        Product purchase = *found;
        // The transaction and payload are those of the earlier sale; the payload passed in now
        // went out only with the failure.
        purchase.TransactionId = entry->TransactionId;
        purchase.Payload = entry->Payload;
        return Tell([this, purchase](StoreListener&) { Deliver(purchase); });
    }
    // Checked before the flag is set: with nobody to answer the sheet, nothing would clear it
    // again.
    if (!PaymentRequested().HasHandlers()) return Fail(product, PurchaseFailureReason::PurchasingUnavailable);

    // Set now rather than when the sheet opens, so that a second call before the next frame is
    // already refused.
    _purchasing = true;
    engine::Dispatcher::Enqueue(Life(), [this, product] {
        PaymentRequested()(
            {product, Guard([this, product](PaymentAnswer answer) { Answer(product, answer); })});
    });
}

void PaymentStore::Answer(const Product& product, PaymentAnswer answer) {
    switch (answer) {
        case PaymentAnswer::Pay: return Pay(product);
        case PaymentAnswer::Cancel: return Fail(product, PurchaseFailureReason::UserCancelled);
        case PaymentAnswer::Decline: return Fail(product, PurchaseFailureReason::PaymentDeclined);
    }
}

// Fetches a token and then posts the payment. The product travels by value through both callbacks,
// since the caller's copy is gone by the time they run. Without a token nothing is posted.
void PaymentStore::Pay(Product product) {
    Backend::Instance().Auth.GetToken(
        false, Guard([this, product](const Result<std::string>& token) {
            if (!token) return Fail(product, PurchaseFailureReason::PurchasingUnavailable);
            Backend& backend = Backend::Instance();
            const std::string url = backend.Connection.Url(std::string(protocol::SandboxPath) +
                                                           std::string(protocol::SandboxPayAction));
            protocol::FormFields fields{{protocol::functions::Token, token.Value},
                                        {protocol::sandbox_pay::ProductId, product.Id}};
            if (!product.ReceiverId.empty())
                fields.emplace_back(protocol::sandbox_pay::ReceiverId, product.ReceiverId);
            backend.Http.Send(
                HttpRequest::PostForm(url, fields), Guard([this, product](const Result<HttpReply>& reply) {
                    // Cleared before Deliver, so the listener may start the next purchase from
                    // within ProcessPurchase.
                    _purchasing = false;
                    // A reply that can't be parsed, or that has an empty transaction id, counts as
                    // no payment.
                    const auto payment =
                        reply ? base::FromJson<protocol::SandboxPayment>(reply.Value.Body) : std::nullopt;
                    if (payment && !payment->TransactionId.empty()) {
                        Product purchase = product;
                        purchase.TransactionId = payment->TransactionId;
                        return Deliver(std::move(purchase));
                    }
                    // Also reached after a successful reply without a usable payment: a 200 with
                    // an empty transaction id ends as Unknown. With no answer at all the status is
                    // 0, which gives PurchasingUnavailable.
                    const int status = reply.Value.Status;
                    Fail(product, status == protocol::refusals::Sandbox::UnknownProduct
                                      ? PurchaseFailureReason::ProductUnavailable
                                  : status == protocol::refusals::Sandbox::AlreadyBought
                                      ? PurchaseFailureReason::AlreadyOwned
                                  : status == protocol::refusals::Sandbox::ReceiverUnavailable
                                      ? PurchaseFailureReason::ReceiverUnavailable
                                  : status == 0 || status == NotFound
                                      ? PurchaseFailureReason::PurchasingUnavailable
                                      : PurchaseFailureReason::Unknown);
                }));
        }));
}

// Takes new purchases as well as repeated ones, so it first looks for the transaction and records
// it only if it is new. Pay calls it directly and not through Tell, which is why it checks the
// owner itself.
void PaymentStore::Deliver(Product purchase) {
    const bool known =
        std::ranges::find(_pending.Entries(), purchase.TransactionId,
                          &PendingTransactions::Entry::TransactionId) != _pending.Entries().end();
    // A failed write is only logged. The player has paid, so the listener still gets the purchase
    // in this run.
    if (!known && !_pending.Add({purchase.Id, purchase.TransactionId, purchase.Payload})) {
        engine::Log::Error("Payments: a paid purchase could not be kept on disk: " + purchase.TransactionId);
    }
    // With the listener's owner gone, the recorded purchase simply stays for a later Initialize.
    if (!_owner) return;
    // Any other result leaves the entry in _pending until the game calls ConfirmPendingPurchase.
    if (_listener.ProcessPurchase(purchase) == ProcessingResult::Complete) ConfirmPendingPurchase(purchase);
}

void PaymentStore::ConfirmPendingPurchase(const Product& purchase) {
    _pending.Remove(purchase.TransactionId);
}

void PaymentStore::Fail(const Product& product, PurchaseFailureReason reason) {
    // An attempt refused because another is pending must not clear the flag, which may belong to
    // that other one.
    if (reason != PurchaseFailureReason::ExistingPurchasePending) _purchasing = false;
    // Both values are captured by copy, because callers pass local products that are gone when the
    // message runs.
    Tell([product, reason](StoreListener& listener) { listener.OnPurchaseFailed(product, reason); });
}

void PaymentStore::FailToInitialize(InitializationFailureReason reason) {
    Tell([reason](StoreListener& listener) { listener.OnInitializeFailed(reason); });
}

void PaymentStore::Tell(std::function<void(StoreListener&)> message) {
    // Two lifetimes are at play: Life ties the queued task to this store, and _owner tells whether
    // the listener may still be called when the task runs.
    engine::Dispatcher::Enqueue(Life(), [this, message = std::move(message)] {
        if (_owner) message(_listener);
    });
}

}  // namespace hosted
