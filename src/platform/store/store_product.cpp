// The products' text forms and the price text made from a base price.
#include "platform/store/store_product.hpp"

#include <fmt/format.h>

namespace tw::platform {

std::string MakePriceText(double price, std::string_view currency) {
  // fmt ignores the locale unless asked, so the decimal point is always ".".
  return fmt::format("{} {:.2f}", currency, price);
}

std::string StoreProduct::ToString() const {
  return fmt::format("{} ({})", id, localizedPriceString);
}

}  // namespace tw::platform
