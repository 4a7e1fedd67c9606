// The once-a-frame entry point of the platform services: polls every registered service, then
// pumps the main-thread queue so that their completions run at this frame boundary.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dispatch/main_thread_queue.hpp"

namespace tw::engine {
class World;
}

namespace tw::platform {

class ServicePump;

// Keeps a poller registered while it lives; moving it moves the registration. It may outlive
// its pump: then it has nothing left to remove.
class PollerRegistration {
 public:
  PollerRegistration() = default;
  PollerRegistration(std::weak_ptr<ServicePump*> pump, int id) : pump_(std::move(pump)), id_(id) {}
  PollerRegistration(PollerRegistration&& other) noexcept { *this = std::move(other); }
  PollerRegistration& operator=(PollerRegistration&& other) noexcept;
  PollerRegistration(const PollerRegistration&) = delete;
  PollerRegistration& operator=(const PollerRegistration&) = delete;
  ~PollerRegistration() { Reset(); }

  void Reset();
  bool active() const { return id_ != 0 && !pump_.expired(); }

 private:
  std::weak_ptr<ServicePump*> pump_;
  int id_ = 0;
};

class ServicePump {
 public:
  using Poller = std::function<void()>;

  // The pump of the current world, which the program's frame loop polls; main thread only.
  static ServicePump& Instance();
  // The pump of `world`, made on first use over that world's queue; main thread only.
  static ServicePump& Of(engine::World& world);

  explicit ServicePump(MainThreadQueue& queue) : queue_(&queue) {}
  ServicePump(const ServicePump&) = delete;
  ServicePump& operator=(const ServicePump&) = delete;

  // Pollers run in the order they were added; one added during a poll first runs at the next.
  [[nodiscard]] PollerRegistration Add(Poller poller);
  size_t PollerCount() const;

  // Main thread only. Pollers may add or remove pollers (their own too) while they run; a
  // removed poller is not called again and is dropped once the poll is over. A steady frame
  // (no poller added or removed) allocates nothing. A poll from inside a poller returns at once.
  void Poll();

  MainThreadQueue& queue() const { return *queue_; }

 private:
  friend class PollerRegistration;
  struct Entry {
    int id;  // 0 once removed
    Poller poll;
  };
  void Remove(int id);
  void DropRemoved();

  MainThreadQueue* queue_;
  std::vector<Entry> pollers_;
  // Added while polling; joins the list when the poll is over, so the list never moves under a
  // running poller.
  std::vector<Entry> added_;
  bool polling_ = false;
  bool removedWhilePolling_ = false;
  int lastId_ = 0;
  // Registrations reach the pump through this, and find it gone once the pump is destroyed.
  std::shared_ptr<ServicePump*> self_ = std::make_shared<ServicePump*>(this);
};

}  // namespace tw::platform
