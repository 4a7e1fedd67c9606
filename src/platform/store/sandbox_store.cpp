// The sandbox store's catalogue, its purchases and its confirmation dialog.
#include "platform/store/sandbox_store.hpp"

#include <cmath>
#include <utility>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "platform/sandbox/sandbox_screen.hpp"

namespace tw::platform {

// Sells a catalogue with no real store behind it: SetCatalog builds the products, and Purchase
// checks a request and ends it by the outcome setting, at once or through a dialog. While the
// dialog is open, pending_ holds the product until a button, or a later Purchase that finds the
// dialog gone, calls Answer. Complete and Fail log the result and raise its event. SetCatalog has
// to run first, or a purchase fails as PurchasingUnavailable.
SandboxStore::SandboxStore(engine::World& world, SandboxStoreSettings settings)
    : world_(world), settings_(std::move(settings)) {}

// A purchase still waiting in the dialog raises no event here, because Answer is not called.
SandboxStore::~SandboxStore() {
  // A store replaced while its dialog is open takes the dialog with it; at the world's end the
  // objects are already gone and this does nothing.
  CloseDialog();
}

// Replaces the whole list. An empty list still counts as a catalogue, so later purchases fail as
// ProductUnavailable instead of PurchasingUnavailable.
void SandboxStore::SetCatalog(const std::vector<StoreProductDefinition>& products) {
  catalogSet_ = true;
  products_.clear();
  for (const StoreProductDefinition& definition : products) {
    if (definition.id.empty()) {
      engine::log::Error("Sandbox store: a catalogue product without an id is left out");
      continue;
    }
    // The finite check also catches NaN, which a bare "< 0" would let through. A price of 0 is
    // accepted.
    if (!std::isfinite(definition.price) || definition.price < 0) {
      engine::log::Error("Sandbox store: product \"{}\" has no usable price ({}); it is left out",
                         definition.id, definition.price);
      continue;
    }
    // Only products already accepted in this call are searched: with "a" at -1 followed by "a" at
    // 2, the second one is kept.
    if (FindProduct(definition.id)) {
      engine::log::Error("Sandbox store: product \"{}\" is listed twice; the first is kept",
                         definition.id);
      continue;
    }
    auto text = settings_.prices.find(definition.id);
    products_.push_back(
        {definition.id, text != settings_.prices.end()
                            ? text->second
                            : MakePriceText(definition.price, definition.currency)});
  }
}

// The pointer leads into products_, so it must not be kept across a SetCatalog.
const StoreProduct* SandboxStore::FindProduct(std::string_view id) const {
  for (const StoreProduct& product : products_)
    if (product.id == id) return &product;
  return nullptr;
}

engine::Object* SandboxStore::dialog() const {
  engine::Object* open = dialog_.get();
  return open && !open->isDestroyed() ? open : nullptr;
}

void SandboxStore::Purchase(std::string_view productId) {
  // A dialog that something else took away can no longer be answered: it counts as cancelled.
  if (pending_ && !dialog()) {
    engine::log::Warning("Sandbox store: the dialog of {} is gone; the purchase is cancelled",
                         pending_->ToString());
    // Raises the old purchase's failure first. Its handler may start a purchase of its own, and
    // then the pending check below refuses this one.
    Answer(false);
  }
  const StoreProduct* product = FindProduct(productId);
  // Gives the failure event a product to carry when the id is not in the catalogue; its price text
  // stays empty. It lives only until this call returns.
  StoreProduct unknown{std::string(productId), {}};
  const StoreProduct& subject = product ? *product : unknown;
  if (!catalogSet_) return Fail(subject, PurchaseFailureReason::PurchasingUnavailable);
  if (pending_) return Fail(subject, PurchaseFailureReason::ExistingPurchasePending);
  if (!product) return Fail(subject, PurchaseFailureReason::ProductUnavailable);
  switch (settings_.outcome.kind) {
    case SandboxStoreOutcome::Kind::Ask:
      pending_ = *product;
      OpenDialog(*pending_);
      return;
    case SandboxStoreOutcome::Kind::Complete:
      return Complete(*product);
    case SandboxStoreOutcome::Kind::Fail:
      return Fail(*product, settings_.outcome.reason);
  }
}

void SandboxStore::Complete(const StoreProduct& product) {
  engine::log::Info("Sandbox store: purchase of {} completed", product.ToString());
  PurchaseCompleted.Invoke(product);
}

void SandboxStore::Fail(const StoreProduct& product, PurchaseFailureReason reason) {
  // Logged before the event, so this line comes ahead of whatever the handlers log.
  engine::log::Info("Sandbox store: purchase of {} failed: {}", product.ToString(),
                    PurchaseFailureReasonName(reason));
  PurchaseFailed.Invoke(product, reason);
}

void SandboxStore::Answer(bool buy) {
  if (!pending_) return;
  // Cleared before the event, so that a handler may start the next purchase at once.
  StoreProduct product = std::move(*pending_);
  pending_.reset();
  // Closed before the event too: a dialog that a handler opens for the next purchase would
  // otherwise be the one closed here.
  CloseDialog();
  if (buy)
    Complete(product);
  else
    Fail(product, PurchaseFailureReason::UserCancelled);
}

void SandboxStore::OpenDialog(const StoreProduct& product) {
  using engine::Vec2;
  engine::World::BuildScope scope(world_);
  engine::Object& root = CreateSandboxCanvas(world_, "SandboxStoreDialog", SandboxColors::kDim);
  engine::Object& panel = AddSandboxElement(root, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 700});
  panel.AddComponent<engine::ui::Image>().SetColor(SandboxColors::kPanel);

  AddSandboxLabel(AddSandboxElement(panel, "Title", {0.5f, 1}, {0, -50}, {820, 90}), kDialogTitle,
                  64, SandboxColors::kPanelText);
  AddSandboxLabel(AddSandboxElement(panel, "Product", {0.5f, 1}, {0, -170}, {820, 150}), product.id,
                  50, SandboxColors::kPanelText);
  AddSandboxLabel(AddSandboxElement(panel, "Price", {0.5f, 1}, {0, -320}, {820, 80}),
                  product.localizedPriceString, 50, SandboxColors::kPanelText);
  AddSandboxLabel(AddSandboxElement(panel, "Note", {0.5f, 1}, {0, -405}, {820, 70}),
                  "A test purchase: nothing is charged.", 36, SandboxColors::kNote);

  engine::ui::Button& cancel = AddSandboxButton(
      panel, "Cancel", kCancelCaption, SandboxColors::kNeutral, {0, 0}, {60, 50}, {360, 130});
  engine::ui::Button& buy = AddSandboxButton(panel, "Buy", kBuyCaption, SandboxColors::kConfirm,
                                             {1, 0}, {-60, 50}, {360, 130});
  // Both handlers capture this store. CloseDialog clears them, and the destructor calls it, so
  // they do not outlive the store.
  cancel.onClick().Add([this] { Answer(false); });
  buy.onClick().Add([this] { Answer(true); });
  dialog_ = &root;
  buy_ = &buy;
  cancel_ = &cancel;
}

// Does nothing when no dialog is open, and copes with a root or button that has already gone.
void SandboxStore::CloseDialog() {
  // The buttons stay clickable until the end of the frame: they must not answer twice.
  for (engine::ui::Button* button : {buy_.get(), cancel_.get()})
    if (button) button->onClick().Clear();
  if (engine::Object* open = dialog()) world_.Destroy(*open);
  dialog_.reset();
  buy_.reset();
  cancel_.reset();
}

}  // namespace tw::platform
