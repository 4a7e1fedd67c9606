// The world's per-callback lists of components: visited by index in the order components joined,
// removal leaves a hole that is skipped and closed once the frame is over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw::engine {

class Component;

// The per-frame calls a component class overrides; only those are made, so a component that
// the battle drives through its own collections costs the frame loop nothing.
enum class FrameCallback : uint8_t { Update, LateUpdate, OnGUI };
inline constexpr size_t kFrameCallbackCount = 3;

// The calls whose overriding the engine tracks: the frame callbacks, and the two of destruction,
// so that destroying passive parts costs no calls either.
enum class Callback : uint8_t { Update, LateUpdate, OnGUI, OnDisable, OnDestroy };
using CallbackMask = uint8_t;
constexpr CallbackMask CallbackBit(Callback callback) {
  return static_cast<CallbackMask>(1u << static_cast<unsigned>(callback));
}
inline constexpr CallbackMask kAllCallbacks = 0b11111;

class ComponentList {
 public:
  // `slot` is the index into Component::listIndex_ where this list keeps its position.
  explicit ComponentList(size_t slot) : slot_(slot) {}

  void Add(Component& component);
  void Remove(Component& component);
  bool Contains(const Component& component) const;

  // Entries may be null (removed during the frame); entries added meanwhile are appended.
  size_t size() const { return items_.size(); }
  Component* operator[](size_t index) const { return items_[index]; }

  // Closes the holes, keeping the order; the cost is linear in the list, paid only when
  // something was removed.
  void Compact();
  // Empties the list (its storage stays for the next frame).
  void Clear();

 private:
  std::vector<Component*> items_;
  size_t slot_;
  size_t holes_ = 0;
};

}  // namespace tw::engine
