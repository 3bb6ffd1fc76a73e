/*
 * Turns a round catalogue price into the amount charged and its text, preferring the store's own
 * price where localized text is wanted.
 */
#include "records/Prices.h"

#include <fmt/format.h>

#include <cmath>

namespace Pelvar {

double ChargedDollars(float cataloguePrice) {
    // Rounding to whole cents clears binary leftovers: 5 becomes 499 cents, then 4.99.
    return std::round((static_cast<double>(cataloguePrice) - 0.01) * 100) / 100;
}

std::string PriceText(const StorePrice& price) {
    return fmt::format("{} {:.2f}", price.Currency, price.Amount);
}

std::string PriceText(float cataloguePrice, const std::optional<StorePrice>& storePrice,
                      bool localizedCurrency) {
    if (localizedCurrency) {
        return PriceText(
            storePrice.value_or(StorePrice{ChargedDollars(cataloguePrice), std::string(ChargedCurrency)}));
    }
    return fmt::format("${:.2f}", cataloguePrice - 0.01f);
}

}  // namespace Pelvar
