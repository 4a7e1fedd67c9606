// A product of the in-app store: what the catalogue is made from and what the store tells of it.
#pragma once

#include <string>
#include <string_view>

namespace tw::platform {

// One entry of the catalogue the game gives the store: its store id and its base price.
struct StoreProductDefinition {
  std::string id;
  double price = 0;
  std::string currency;  // ISO code, such as "USD"
};

struct StoreProduct {
  std::string id;  // the store product id
  // The price as the store shows it to this player ("0,99 €"); made from the base price and
  // the currency ("USD 0.99") when the store has no text of its own.
  std::string localizedPriceString;

  // The text form of log lines: the id and the price.
  std::string ToString() const;
};

// "USD 0.99": the currency code, a space and the price with two decimals and a "." whatever the
// player's locale; the text a store shows when it has none of its own.
std::string MakePriceText(double price, std::string_view currency);

}  // namespace tw::platform
