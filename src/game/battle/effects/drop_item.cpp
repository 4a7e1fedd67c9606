// A drop item's flight.
#include "game/battle/effects/drop_item.hpp"

#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace tw::game {

// Sets the start and end of a flight that GameUpdate then works out afresh from the total age,
// halfway at 0.25 of 0.5 s.
void DropItem::Initialize(engine::Vec3 from, engine::Vec3 to) {
  positionFrom = from;
  positionTo = to;
  transform().SetPosition(from);
}

bool DropItem::GameUpdate() {
  age += world().time().deltaTime();
  engine::Vec3 position = positionFrom + (positionTo - positionFrom) * (age / duration);
  if ((positionTo - position).Length() <= kArrivalDistance) {
    // Recycle gives up this object, so nothing may use it afterwards.
    Recycle();
    return false;
  }
  transform().SetPosition(position);
  return true;
}

}  // namespace tw::game
