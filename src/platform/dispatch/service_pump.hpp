// The once-a-frame entry point of the platform services: polls every registered service, then
// pumps the main-thread queue so that their completions run at this frame boundary.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/dispatch/main_thread_queue.hpp"

namespace tw::platform {

class ServicePump;

// Keeps a poller registered while it lives; moving it moves the registration.
class PollerRegistration {
 public:
  PollerRegistration() = default;
  PollerRegistration(ServicePump& pump, int id) : pump_(&pump), id_(id) {}
  PollerRegistration(PollerRegistration&& other) noexcept { *this = std::move(other); }
  PollerRegistration& operator=(PollerRegistration&& other) noexcept;
  PollerRegistration(const PollerRegistration&) = delete;
  PollerRegistration& operator=(const PollerRegistration&) = delete;
  ~PollerRegistration() { Reset(); }

  void Reset();
  bool active() const { return pump_ != nullptr; }

 private:
  ServicePump* pump_ = nullptr;
  int id_ = 0;
};

class ServicePump {
 public:
  using Poller = std::function<void()>;

  // The pump the engine's frame loop calls once a frame.
  static ServicePump& Instance();

  explicit ServicePump(MainThreadQueue& queue = MainThreadQueue::Instance()) : queue_(&queue) {}
  ServicePump(const ServicePump&) = delete;
  ServicePump& operator=(const ServicePump&) = delete;

  // Pollers run in the order they were added.
  [[nodiscard]] PollerRegistration Add(Poller poller);
  size_t PollerCount() const { return pollers_.size(); }

  // Main thread only. Pollers may add or remove pollers (their own too) while they run.
  void Poll();

  MainThreadQueue& queue() const { return *queue_; }

 private:
  friend class PollerRegistration;
  void Remove(int id);
  bool IsRegistered(int id) const;

  MainThreadQueue* queue_;
  std::vector<std::pair<int, Poller>> pollers_;
  int lastId_ = 0;
};

}  // namespace tw::platform
