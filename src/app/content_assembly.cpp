// The application's content: which extensions exist and on which objects.
#include "app/content_assembly.hpp"

#include "common/app/app_controller.hpp"

namespace tw::app {

common::AppController& AssembleApplication(engine::World& world, const platform::ServiceSettings& services) {
  (void)services;
  engine::World::BuildScope scope(world);  // Awake runs once the whole tree exists
  engine::Object& root = world.CreateObject("App");
  auto& host = root.AddComponent<common::AppController>();
  return host;
}

}  // namespace tw::app
