#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/ui/back/BackLock.h"
#include "hosted/payments/PaymentSheet.h"

namespace Pelvar {

/// Stands where the app store's payment screen would, and says that it is a test: the player pays, cancels
/// or has the payment declined.
class PaymentSheet : public InstancerPersistant<PaymentSheet> {
public:
    void Awake() override;
    void Update() override;

private:
    void Show(const hosted::PaymentRequest& request);
    void Answer(hosted::PaymentAnswer answer);

    Element<Node> _holder{this, "Payment"};
    Element<Node> _body{this, "PaymentBody"};
    Element<Label> _product{this, "PaymentProduct"};
    Element<Label> _price{this, "PaymentPrice"};
    Element<Button> _pay{this, "PaymentPay"};
    Element<Button> _cancel{this, "PaymentCancel"};
    Element<Button> _decline{this, "PaymentDecline"};
    std::optional<hosted::PaymentRequest> _request;
    BackLock _backLock;
};

}  // namespace Pelvar
