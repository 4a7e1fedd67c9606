// Registering pollers and running them once a frame before the main-thread queue.
#include "platform/dispatch/service_pump.hpp"

#include <algorithm>

namespace tw::platform {

PollerRegistration& PollerRegistration::operator=(PollerRegistration&& other) noexcept {
  if (this != &other) {
    Reset();
    pump_ = std::exchange(other.pump_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void PollerRegistration::Reset() {
  if (pump_ != nullptr) std::exchange(pump_, nullptr)->Remove(id_);
}

ServicePump& ServicePump::Instance() {
  static ServicePump pump;
  return pump;
}

PollerRegistration ServicePump::Add(Poller poller) {
  int id = ++lastId_;
  pollers_.emplace_back(id, std::move(poller));
  return PollerRegistration(*this, id);
}

void ServicePump::Poll() {
  // A copy, because a poller may destroy a service and with it another poller.
  auto pollers = pollers_;
  for (auto& [id, poller] : pollers) {
    if (IsRegistered(id)) poller();
  }
  queue_->Pump();
}

void ServicePump::Remove(int id) {
  std::erase_if(pollers_, [id](const auto& entry) { return entry.first == id; });
}

bool ServicePump::IsRegistered(int id) const {
  return std::any_of(pollers_.begin(), pollers_.end(),
                     [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tw::platform
