// The desktop's stand-in for a platform store: sells the catalogue it is given, with price texts
// from the settings, and ends each purchase as the settings say: in a small dialog that says it
// is a sandbox and asks the player, or at once.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/store/in_app_store.hpp"

namespace tw::engine {
class Object;
}

namespace tw::platform {

class SandboxStore : public InAppStore {
 public:
  SandboxStore(engine::World& world, SandboxStoreSettings settings);
  ~SandboxStore() override;
  SandboxStore(const SandboxStore&) = delete;
  SandboxStore& operator=(const SandboxStore&) = delete;

  // Each product's price text is its [store.prices] entry, else MakePriceText of its price and
  // currency. Products without an id, with a price that is negative or not a number, or with an
  // id seen before are left out, each with an error line naming it.
  void SetCatalog(const std::vector<StoreProductDefinition>& products) override;
  const StoreProduct* FindProduct(std::string_view id) const override;
  // In this order: no catalogue yet → PurchasingUnavailable; another purchase waiting in the
  // dialog → ExistingPurchasePending; an id outside the catalogue → ProductUnavailable. Then the
  // outcome setting: "ask" opens the dialog ("Buy" completes, "Cancel" fails with
  // UserCancelled), "complete" completes and a reason's name fails with it, both before this
  // returns. Every event is raised on the main thread.
  void Purchase(std::string_view productId) override;

  const SandboxStoreSettings& settings() const { return settings_; }
  bool purchasePending() const { return pending_.has_value(); }
  // The open dialog's root object and its buttons, or null when none is open.
  engine::Object* dialog() const;
  engine::ui::Button* buyButton() const { return buy_.get(); }
  engine::ui::Button* cancelButton() const { return cancel_.get(); }

  // The dialog's texts.
  static constexpr const char* kDialogTitle = "Sandbox store";
  static constexpr const char* kBuyCaption = "Buy";
  static constexpr const char* kCancelCaption = "Cancel";

 private:
  void OpenDialog(const StoreProduct& product);
  void CloseDialog();
  // The player's answer in the dialog.
  void Answer(bool buy);
  void Complete(const StoreProduct& product);
  void Fail(const StoreProduct& product, PurchaseFailureReason reason);

  engine::World& world_;
  SandboxStoreSettings settings_;
  bool catalogSet_ = false;
  std::vector<StoreProduct> products_;
  std::optional<StoreProduct> pending_;  // a copy: the catalogue may change meanwhile
  engine::Ref<engine::Object> dialog_;
  engine::Ref<engine::ui::Button> buy_, cancel_;
};

}  // namespace tw::platform
