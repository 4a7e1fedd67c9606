// Delivers a service's completions through the main-thread queue, and drops those still waiting
// when the service that owes them is gone.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/dispatch/main_thread_queue.hpp"

namespace tw::platform {

class CompletionChannel {
 public:
  explicit CompletionChannel(MainThreadQueue& queue) : queue_(&queue) {}
  CompletionChannel(const CompletionChannel&) = delete;
  CompletionChannel& operator=(const CompletionChannel&) = delete;

  // Runs `callback(result)` at the queue's next pump, never inside this call; an empty callback
  // is skipped.
  template <typename Result>
  void Deliver(std::function<void(const Result&)> callback, Result result) const {
    if (!callback) return;
    queue_->Post([owner = std::weak_ptr<const char>(token_), callback = std::move(callback),
                  result = std::move(result)] {
      if (!owner.expired()) callback(result);
    });
  }

  MainThreadQueue& queue() const { return *queue_; }

 private:
  MainThreadQueue* queue_;
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace tw::platform
