#pragma once

#include <optional>
#include <set>
#include <string>

#include "game/foundation/Callbacks.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Instancer.h"
#include "hosted/payments/PaymentStore.h"
#include "records/FunctionReplies.h"
#include "records/Purchases.h"

namespace Pelvar {

/// The one controller of real-money purchases. It registers the game data's packs and offers with the app
/// store, starts a purchase when a screen asks for a product, has the server credit each paid one, and tells
/// the player how it went. Balances change only on the server; they come back through the stats listener.
///
/// A paid purchase stays unfinished with the store until the server has given a definite answer, so a lost
/// answer or a crash is credited at a later start. It lives across scenes and is made once the game data
/// has loaded.
///
///     Purchaser::Instance()->SuccessfulPurchaseCallback = Guard([this] { ... });
///     Purchaser::Instance()->BuyProductID("pelvar_coins_1");
class Purchaser : public InstancerPersistant<Purchaser>, public hosted::StoreListener {
public:
    static constexpr HvDebugLogger DebugLogger{"[Purchaser]:"};
    static constexpr const char* ChangeNameProduct = "pelvar_change_name";
    static constexpr const char* RemoveAdsProduct = "pelvar_remove_ads";

    /// Raised when the store has initialised and `GameStatics::AvailableIaps` is filled, so that screens
    /// that show packs can be prepared again.
    static inline Event<> Initialized;

    /// A purchase was asked for before the store was ready; it starts once it is.
    bool isTryingToBuy = false;
    /// Run when the player closes the success popup of this purchase.
    VoidCallback SuccessfulPopupCallback;
    /// Run once the server has credited this purchase.
    VoidCallback SuccessfulPurchaseCallback;
    std::string selectedProductID;
    /// Who receives a pack bought as a gift; empty for the buyer's own.
    std::string OtherPlayerId;
    /// For a special offer: its segment id, "_" and its offer id.
    std::string OtherIds;

    void Awake() override;

    /// Set the fields above first; each purchase clears them when it ends, however it ends. A screen that
    /// showed the loading panel can leave its hiding to this.
    void BuyProductID(const std::string& productId);
    bool IsInitialized() const { return m_StoreController != nullptr; }
    /// Null until the store has initialised.
    hosted::PaymentStore* StoreController() const { return m_StoreController; }
    void InitializePurchasing();
    /// Has the server credit a paid pack, once a player is signed in at home.
    void PurchaseProduct(const PurchaseInfo& info);
    /// The same for a special offer.
    void PurchaseOffer(const PurchaseInfo& info);
    /// Adds whole dollars to the total spent on this device, and logs the milestones passed.
    static void LogPurchasedEvent(int amount);
    /// Sells the account its renames.
    static void ConnectToAccount();

    void OnInitialized(hosted::PaymentStore& controller) override;
    void OnInitializeFailed(hosted::InitializationFailureReason reason) override;
    hosted::ProcessingResult ProcessPurchase(const hosted::Product& purchase) override;
    void OnPurchaseFailed(const hosted::Product& product, hosted::PurchaseFailureReason reason) override;

private:
    /// One paid purchase on its way to the server, with what its screen asked for when it was this run's.
    struct Grant {
        PurchaseInfo Info;
        /// Whose payment it was; a grant waits until they are signed in.
        std::string Buyer;
        bool IsOffer = false;
        /// Whole dollars, for the total spent.
        int Spent = 0;
        VoidCallback OnCredited;
        VoidCallback OnPopupClosed;
    };

    Step CreditWhenAtHome(Grant grant);
    void Credit(Grant grant);
    void Credited(const Grant& grant, const std::shared_ptr<PlayerInventory>& inventory);
    void CreditFailed(const Grant& grant, int code);
    /// Every field that describes the purchase under way.
    void ClearPurchase();
    static std::string SuccessMessage(const Grant& grant);
    static void ShowFailure(std::string_view name);
    /// As the gift tab shows a coin gift refused for the same reason.
    static void ShowReceiverUnavailable();

    hosted::PaymentStore* m_StoreController = nullptr;
    bool _initializing = false;
    /// The transactions whose credit is on its way.
    std::set<std::string> _crediting;
    /// The store is showing the payment of `selectedProductID`.
    bool _awaitingStore = false;
};

}  // namespace Pelvar
