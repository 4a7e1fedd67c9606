// Registering pollers and running them once a frame before the main-thread queue.
#include "platform/dispatch/service_pump.hpp"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/world.hpp"

namespace tw::platform {

PollerRegistration& PollerRegistration::operator=(PollerRegistration&& other) noexcept {
  if (this != &other) {
    Reset();
    pump_ = std::exchange(other.pump_, {});
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void PollerRegistration::Reset() {
  if (auto pump = std::exchange(pump_, {}).lock()) (*pump)->Remove(id_);
  id_ = 0;
}

ServicePump& ServicePump::Instance() { return Of(engine::World::Current()); }

ServicePump& ServicePump::Of(engine::World& world) {
  return world.services().Get<ServicePump>(
      [&world] { return std::make_unique<ServicePump>(MainThreadQueue::Of(world)); });
}

PollerRegistration ServicePump::Add(Poller poller) {
  int id = ++lastId_;
  (polling_ ? added_ : pollers_).push_back({id, std::move(poller)});
  return PollerRegistration(self_, id);
}

size_t ServicePump::PollerCount() const {
  auto live = [](const Entry& entry) { return entry.id != 0; };
  return static_cast<size_t>(std::count_if(pollers_.begin(), pollers_.end(), live) +
                             std::count_if(added_.begin(), added_.end(), live));
}

void ServicePump::Poll() {
  if (polling_) return;
  polling_ = true;
  // By index and by id: a poller may remove later ones, whose entries stay until the poll ends.
  for (size_t i = 0; i < pollers_.size(); ++i)
    if (pollers_[i].id != 0) pollers_[i].poll();
  polling_ = false;
  if (removedWhilePolling_) DropRemoved();
  if (!added_.empty()) {
    std::move(added_.begin(), added_.end(), std::back_inserter(pollers_));
    added_.clear();
  }
  queue_->Pump();
}

void ServicePump::Remove(int id) {
  // Marked first: the poller may be the one running now, and is freed only after the poll.
  for (auto* list : {&pollers_, &added_}) {
    auto found = std::find_if(list->begin(), list->end(),
                              [id](const Entry& entry) { return entry.id == id; });
    if (found != list->end()) found->id = 0;
  }
  if (polling_)
    removedWhilePolling_ = true;
  else
    DropRemoved();
}

void ServicePump::DropRemoved() {
  removedWhilePolling_ = false;
  // Taken out before they are destroyed: a poller's captures may end other registrations, and
  // the lists must be whole by then.
  std::vector<Poller> dropped;
  for (auto* list : {&pollers_, &added_}) {
    for (Entry& entry : *list)
      if (entry.id == 0) dropped.push_back(std::move(entry.poll));
    std::erase_if(*list, [](const Entry& entry) { return entry.id == 0; });
  }
}

}  // namespace tw::platform
