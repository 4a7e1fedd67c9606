// Multicast events: handlers are added and removed one by one and run synchronously in order.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tw::engine {

// Identifies one added handler, so that removing it removes exactly that handler.
using HandlerId = int;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  HandlerId Add(Handler handler) {
    HandlerId id = ++lastId_;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }

  void Remove(HandlerId id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    handlers_.end());
  }

  void Clear() { handlers_.clear(); }
  bool HasHandlers() const { return !handlers_.empty(); }
  size_t HandlerCount() const { return handlers_.size(); }

  // Runs every handler present when the call starts; handlers may add or remove handlers.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& [id, handler] : snapshot) {
      if (IsPresent(id)) handler(args...);
    }
  }

 private:
  bool IsPresent(HandlerId id) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [id](const auto& entry) { return entry.first == id; });
  }

  std::vector<std::pair<HandlerId, Handler>> handlers_;
  HandlerId lastId_ = 0;
};

}  // namespace tw::engine
