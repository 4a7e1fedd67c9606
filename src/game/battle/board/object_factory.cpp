// The factory's own scene and the reclaiming of instances.
#include "game/battle/board/object_factory.hpp"

namespace tw::game {

engine::Scene& ObjectFactory::scene() {
  if (!scene_) scene_ = &world_.GetOrCreateScene(name_);
  return *scene_;
}

void ObjectFactory::Reclaim(engine::Component& instance) { world_.Destroy(instance.object()); }

}  // namespace tw::game
