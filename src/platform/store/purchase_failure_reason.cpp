// The failure reasons' names, both ways.
#include "platform/store/purchase_failure_reason.hpp"

namespace tw::platform {

// Turns failure reasons into names and back with a single switch: parsing compares the text with
// the name of each reason in kPurchaseFailureReasons. A new reason therefore needs a case here and
// an entry in that array.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  // Reached only by a value that is no enumerator, such as 8 cast to the type.
  return "Unknown";
}

std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
  // The text "Unknown" matches the reason Unknown; unrecognised text gives nullopt instead.
  for (PurchaseFailureReason reason : kPurchaseFailureReasons)
    if (PurchaseFailureReasonName(reason) == name) return reason;
  return std::nullopt;
}

}  // namespace tw::platform
