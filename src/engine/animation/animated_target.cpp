// Resolving, reading and writing the places that animated properties land on.
#include "engine/animation/animated_target.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"

namespace tw::engine {
namespace {

// The first component of the object that implements Interface.
template <typename Interface>
Interface* FindTarget(const Object& object, Ref<Component>& owner) {
  // Component order decides when several implement the interface. The owner is stored next to the
  // interface pointer because only the Ref can tell later that the component was destroyed.
  for (const auto& component : object.components()) {
    if (auto* target = dynamic_cast<Interface*>(component.get())) {
      owner = component.get();
      return target;
    }
  }
  return nullptr;
}

// Clamping comes first, so overshooting values cannot wrap around in the byte: 1.2 gives 255 and
// -0.1 gives 0. In between it rounds to the nearest step, so 0.5 (127.5) becomes 128.
uint8_t ColorChannel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

float ChannelValue(uint8_t channel) { return static_cast<float>(channel) / 255.0f; }

GroupValues FromVec(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 ToVec(const GroupValues& values) { return {values[0], values[1], values[2]}; }

}  // namespace

// There is no default case; Alpha leaves the switch and takes the return at the end.
PropertyGroup GroupOf(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ:
      return PropertyGroup::Position;
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ:
      return PropertyGroup::Scale;
    case AnimatedProperty::RotationZ:
      return PropertyGroup::Rotation;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA:
      return PropertyGroup::Color;
    case AnimatedProperty::Alpha:
      break;
  }
  return PropertyGroup::Alpha;
}

int ChannelOf(AnimatedProperty property) {
  // Counts from the group's first enumerator, so the members of a group must stay adjacent and in
  // channel order in AnimatedProperty: ColorB minus ColorR is 2, the third value.
  auto offset = [property](AnimatedProperty first) {
    return static_cast<int>(property) - static_cast<int>(first);
  };
  switch (GroupOf(property)) {
    case PropertyGroup::Position:
      return offset(AnimatedProperty::PositionX);
    case PropertyGroup::Scale:
      return offset(AnimatedProperty::ScaleX);
    case PropertyGroup::Color:
      return offset(AnimatedProperty::ColorR);
    case PropertyGroup::Rotation:
    case PropertyGroup::Alpha:
      break;
  }
  return 0;
}

// Takes one name per round: "Panel/Icon" looks up "Panel", then "Icon" below it, after which the
// path is empty and the loop ends. A missing name makes current null, which ends the loop as well.
Object* FindByPath(Object& root, std::string_view path) {
  Object* current = &root;
  while (current && !path.empty()) {
    size_t slash = path.find('/');
    current = current->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current;
}

std::optional<AnimatedTarget> AnimatedTarget::Resolve(Object& object, PropertyGroup group) {
  AnimatedTarget target(object, group);
  switch (group) {
    case PropertyGroup::Position:
      // The pointer is stored as void* and must be cast back to exactly the interface type it was
      // found as. The group picks that type here and again in Read and Write, so the three have to
      // agree.
      target.place_ = FindTarget<PositionTarget>(object, target.component_);
      break;
    case PropertyGroup::Color:
      target.place_ = FindTarget<ColorTarget>(object, target.component_);
      // Colour and alpha have no counterpart on the Transform, so without a component there is no
      // target; a null place_ is acceptable for position only because Read and Write then use the
      // Transform.
      if (!target.place_) return std::nullopt;
      break;
    case PropertyGroup::Alpha:
      target.place_ = FindTarget<AlphaTarget>(object, target.component_);
      if (!target.place_) return std::nullopt;
      break;
    case PropertyGroup::Scale:
    case PropertyGroup::Rotation:
      break;
  }
  return target;
}

Object* AnimatedTarget::live() const {
  Object* object = object_.get();
  // place_ is a plain pointer that would dangle once its component is destroyed, even while the
  // object lives on. Targets on the Transform have no place_ and depend on the object alone.
  if (object && place_ && !component_) return nullptr;
  return object;
}

// Expects the object that live() returned. color() and alpha() are used without a null check
// because Resolve gives no target for those groups when the component is missing.
GroupValues AnimatedTarget::Read(Object& object) const {
  const Transform& transform = object.transform();
  switch (group_) {
    case PropertyGroup::Position:
      return FromVec(position() ? position()->animatedPosition() : transform.localPosition());
    case PropertyGroup::Scale:
      return FromVec(transform.localScale());
    case PropertyGroup::Rotation:
      return {transform.localRotation(), 0, 0, 0};
    case PropertyGroup::Color: {
      Color c = color()->animatedColor();
      return {ChannelValue(c.r), ChannelValue(c.g), ChannelValue(c.b), ChannelValue(c.a)};
    }
    case PropertyGroup::Alpha:
      break;
  }
  return {alpha()->animatedAlpha(), 0, 0, 0};
}

// Uses the same slots as Read, so a value that was read can be written back: three for position
// and scale, four for colour, and only the first for rotation and alpha. The remaining slots are
// ignored.
void AnimatedTarget::Write(Object& object, const GroupValues& values) const {
  Transform& transform = object.transform();
  switch (group_) {
    case PropertyGroup::Position:
      if (position())
        position()->SetAnimatedPosition(ToVec(values));
      else
        transform.SetLocalPosition(ToVec(values));
      return;
    case PropertyGroup::Scale:
      transform.SetLocalScale(ToVec(values));
      return;
    case PropertyGroup::Rotation:
      transform.SetLocalRotation(values[0]);
      return;
    case PropertyGroup::Color:
      color()->SetAnimatedColor({ColorChannel(values[0]), ColorChannel(values[1]),
                                 ColorChannel(values[2]), ColorChannel(values[3])});
      return;
    case PropertyGroup::Alpha:
      alpha()->SetAnimatedAlpha(values[0]);
      return;
  }
}

}  // namespace tw::engine
