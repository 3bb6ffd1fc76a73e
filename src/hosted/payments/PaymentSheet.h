#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "hosted/payments/Product.h"

namespace hosted {

enum class PaymentAnswer { Pay, Cancel, Decline };

struct PaymentRequest {
    Product Item;
    /// To be called once.
    std::function<void(PaymentAnswer)> Answer;
};

/// Whoever shows the test payment sheet listens here. Without a listener no purchase can start.
engine::Event<const PaymentRequest&>& PaymentRequested();

}  // namespace hosted
