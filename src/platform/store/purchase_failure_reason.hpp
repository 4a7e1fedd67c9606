// Why the in-app store could not complete a purchase, with the names the store gives the reasons.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tw::platform {

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

// Every reason, in declaration order.
inline constexpr std::array<PurchaseFailureReason, 8> kPurchaseFailureReasons = {
    PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
    PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
    PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
    PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown};

// "PurchasingUnavailable", "UserCancelled", …: the reason's name as shown to the player.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
// The reason of that exact name (case matters); none for any other text.
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);

}  // namespace tw::platform
