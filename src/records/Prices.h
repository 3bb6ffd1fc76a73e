#pragma once

#include <optional>
#include <string>
#include <string_view>

// How real-money prices are charged and shown, on the device and by the sandbox that takes test payments.
namespace Pelvar {

/// A price as the app store gives it, in the player's currency.
struct StorePrice {
    double Amount = 0;
    /// An ISO 4217 code.
    std::string Currency;
};

/// The catalogue gives round prices; the store charges a cent less, in dollars.
double ChargedDollars(float cataloguePrice);
/// The ISO 4217 code of those dollars.
inline constexpr std::string_view ChargedCurrency = "USD";

/// "USD 4.99": the store's price as every screen writes it.
std::string PriceText(const StorePrice& price);
/// "$4.99" for a catalogue price of 5. With `localizedCurrency`, the store's price after its currency code
/// instead, such as "EUR 4.49"; while the store does not know the product, what it charges for it,
/// "USD 4.99".
std::string PriceText(float cataloguePrice, const std::optional<StorePrice>& storePrice,
                      bool localizedCurrency);

}  // namespace Pelvar
