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
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  // Safe inside Invoke: the handler is skipped from now on and its slot freed once the
  // outermost Invoke has returned.
  void Remove(HandlerId id) {
    if (id == 0) return;
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == handlers_.end()) return;
    if (invoking_ > 0) {
      it->id = 0;
      removedWhileInvoking_ = true;
    } else {
      handlers_.erase(it);
    }
  }

  void Clear() {
    if (invoking_ == 0) {
      handlers_.clear();
      return;
    }
    for (auto& entry : handlers_) entry.id = 0;
    removedWhileInvoking_ = true;
  }
  bool HasHandlers() const { return HandlerCount() > 0; }
  size_t HandlerCount() const {
    return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                             [](const Entry& e) { return e.id != 0; }));
  }

  // Runs every handler present when the call starts and not removed before its turn; handlers
  // added meanwhile wait for the next call. Nothing is copied.
  void Invoke(Args... args) const {
    size_t count = handlers_.size();
    ++invoking_;
    struct Done {
      const Event& event;
      ~Done() {
        if (--event.invoking_ == 0 && event.removedWhileInvoking_) event.Compact();
      }
    } done{*this};
    for (size_t i = 0; i < count; ++i) {
      // Index access: a handler may add handlers and so move the storage.
      if (handlers_[i].id != 0) handlers_[i].handler(args...);
    }
  }

 private:
  struct Entry {
    HandlerId id;  // 0 once removed during an Invoke
    Handler handler;
  };

  void Compact() const {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    removedWhileInvoking_ = false;
  }

  // Mutable: Invoke is const for its callers, yet frees removed slots once it has returned.
  mutable std::vector<Entry> handlers_;
  HandlerId lastId_ = 0;
  mutable int invoking_ = 0;
  mutable bool removedWhileInvoking_ = false;
};

}  // namespace tw::engine
