// The application's content: which extensions exist, on which objects, with which settings.
#include "app/content_assembly.hpp"

#include "common/app/app_controller.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "engine/application.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/model/game_manager.hpp"
#include "game/model/game_model.hpp"
#include "platform/database/hosted_services_factory.hpp"

namespace tw::app {
namespace {

template <typename T>
T& AddExtension(engine::Object& parent, const char* name) {
  return parent.CreateChild(name).AddComponent<T>();
}

}  // namespace

common::AppController& AssembleApplication(engine::World& world, const platform::ServiceSettings& services) {
  engine::World::BuildScope scope(world);  // Awake runs once the whole tree exists
  engine::Object& root = world.CreateObject("App");
  auto& host = root.AddComponent<common::AppController>();

  engine::Object& backends = root.CreateChild("Backends");
  AddExtension<common::LocalBackendManager>(backends, "LocalBackendManager");
  auto& definitions = AddExtension<game::DefinitionsBackendManager>(backends, "DefinitionsBackendManager");
  definitions.SetServices(platform::CreateHostedServices(services, engine::Application::DeviceIdentifier()));
  game::DefinitionData::SetDocumentId(services.definitionsDocumentId);

  engine::Object& game = root.CreateChild("Game");
  AddExtension<game::DefinitionsManager>(game, "DefinitionsManager");
  AddExtension<game::GameManager>(game, "GameManager");
  AddExtension<game::GameModel>(game, "GameModel");
  return host;
}

}  // namespace tw::app
