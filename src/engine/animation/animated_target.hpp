// Where an animated property lands on an object: its Transform, or the first component that
// implements a target interface, resolved once and then read and written by value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_targets.hpp"
#include "engine/ref.hpp"

namespace tw::engine {

class Component;
class Object;

// Properties that are read and written together (the three axes of a position, the four
// channels of a colour).
enum class PropertyGroup : uint8_t { Position, Scale, Rotation, Color, Alpha };

PropertyGroup GroupOf(AnimatedProperty property);
// The property's place among the values of its group (x, y, z; r, g, b, a; 0 for one value).
int ChannelOf(AnimatedProperty property);

// A group's values as floats; colour channels as 0..1.
using GroupValues = std::array<float, 4>;

// The child of `root` at a '/'-joined path ("" is `root` itself); null when a name is missing.
Object* FindByPath(Object& root, std::string_view path);

class AnimatedTarget {
 public:
  // Empty when the object has no place for the group: colour needs a ColorTarget and alpha an
  // AlphaTarget; position goes to a PositionTarget when there is one, otherwise to the Transform.
  static std::optional<AnimatedTarget> Resolve(Object& object, PropertyGroup group);

  PropertyGroup group() const { return group_; }
  Object* object() const { return object_.get(); }
  // False once the object, or the component that takes the values, has been destroyed: a
  // target that is gone is never written through.
  bool alive() const { return live() != nullptr; }
  // The object, resolved once for a read and a write; null when alive() is false.
  Object* live() const;

  GroupValues Read() const { return Read(*object_); }
  void Write(const GroupValues& values) const { Write(*object_, values); }
  // The same, on the object that live() returned.
  GroupValues Read(Object& object) const;
  void Write(Object& object, const GroupValues& values) const;

 private:
  AnimatedTarget(Object& object, PropertyGroup group) : object_(&object), group_(group) {}

  PositionTarget* position() const { return static_cast<PositionTarget*>(place_); }
  ColorTarget* color() const { return static_cast<ColorTarget*>(place_); }
  AlphaTarget* alpha() const { return static_cast<AlphaTarget*>(place_); }

  Ref<Object> object_;
  Ref<Component> component_;
  // The interface of the group (PositionTarget, ColorTarget or AlphaTarget), or null when the
  // values go to the Transform: one pointer, so that the records outputs keep stay small.
  void* place_ = nullptr;
  PropertyGroup group_;
};

}  // namespace tw::engine
