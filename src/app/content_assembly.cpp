// The application's content: which extensions exist, on which objects, with which settings.
#include "app/content_assembly.hpp"

#include <fmt/format.h>

#include <tw/build_info.hpp>

#include "app/card_content.hpp"
#include "app/hud_content.hpp"
#include "app/shop_content.hpp"
#include "app/ui_content.hpp"
#include "common/ads/mediation_ads_manager.hpp"
#include "common/app/app_controller.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "common/event_tracking/event_tracking_manager.hpp"
#include "common/notifications/local_notifications_manager.hpp"
#include "common/preferences/player_preferences.hpp"
#include "common/sounds/sounds_manager.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/application.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/resources.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/model/application_control_extension.hpp"
#include "game/model/game_manager.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/debug_hud_extension.hpp"
#include "game/ui/loading_extension.hpp"
#include "platform/ads/sandbox_ad_sdk.hpp"
#include "platform/database/hosted_services_factory.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/store/sandbox_store.hpp"

namespace tw::app {
namespace {

template <typename T>
T& AddExtension(engine::Object& parent, const char* name) {
  return parent.CreateChild(name).AddComponent<T>();
}

// The named sounds of the game, one audio source each under the sounds manager.
void AddSounds(common::SoundsManager& sounds) {
  for (const char* name :
       {"button_click", "coin", "gem", "hero_level_up", "laser", "shell_launch", "explosion",
        "thunder", "enemy_hit", "victory", "defeat", "enemy_death", "leak"}) {
    auto& source = sounds.object().CreateChild(name).AddComponent<engine::AudioSource>();
    source.clip = fmt::format("sounds/{}.wav", name);
    sounds._audioSources.Set(name, engine::Ref<engine::AudioSource>(&source));
  }
  // Every tap on a usable button clicks.
  engine::ui::UiSystem::Of(sounds.world())
      .onButtonTapped()
      .Add([manager = engine::Ref<common::SoundsManager>(&sounds)] {
        if (common::SoundsManager* live = manager.get()) live->PlaySound("button_click");
      });
}

}  // namespace

void ApplyProductSettings() {
  engine::Application::SetVersion(build::kVersion);
  engine::Application::SetIdentifier(kPackageIdentifier);
  engine::Application::SetDataFolderNames(kProductName, "tilewarden");
  engine::Resources::SetRoot(build::kContentDir);
}

common::AppController& AssembleApplication(engine::World& world,
                                           const platform::ServiceSettings& services,
                                           const BattleOptions& battle,
                                           const platform::SandboxSettings& sandbox) {
  // The desktop's stand-ins for the platform store and the ad SDK, before anything looks them up.
  platform::InAppStore::Install(world,
                                std::make_unique<platform::SandboxStore>(world, sandbox.store));
  platform::AdSdk::Install(world, std::make_unique<platform::SandboxAdSdk>(world, sandbox.ads));
  engine::World::BuildScope scope(world);  // Awake runs once the whole tree exists
  engine::Object& root = world.CreateObject("App");
  auto& host = root.AddComponent<common::AppController>();
  RegisterUiTemplates(world);
  RegisterCardTemplates(world);

  // The UI comes first, so that the loading screen shows while everything else starts.
  AddExtension<common::UIManager>(root, "UIManager").loadingScreenTemplate = kLoadingScreenTemplate;
  BuildPopupCanvas(root);
  // Before anything that can fail, so that every start failure reaches the player.
  AddExtension<game::LoadingExtension>(root, "LoadingExtension");

  // The game's extensions come before the backends, so that the dependency sort walks them
  // first and each brings its backend just before itself: local backend, game model (the save is
  // read before anything can fail on the network), definitions backend, version check,
  // definitions registry. The battle controller, which depends on all three, comes last.
  engine::Object& game = root.CreateChild("Game");
  AddExtension<game::GameModel>(game, "GameModel");
  AddExtension<game::GameManager>(game, "GameManager");
  AddExtension<game::DefinitionsManager>(game, "DefinitionsManager");
  game::Game& controller = AssembleBattle(world, game, battle);
  // The speed the player chose last, unless the command line gives one.
  if (battle.speedFromPreferences)
    if (auto speed = common::PlayerPreferences::Of(world).playSpeed())
      controller.playSpeed = *speed;
  BuildCards(*BuildHud(root, controller).cardsRow, controller);
  // Once the battle runs: saving at quit, and the debug window that drives the battle.
  AddExtension<game::ApplicationControlExtension>(game, "ApplicationControlExtension");
  AddExtension<game::DebugHudExtension>(game, "DebugHudExtension");
  // The store's purchases are credited from the start; its catalogue follows the definitions.
  AddPurchases(game);
  ConnectStoreCatalog(host);

  engine::Object& backends = root.CreateChild("Backends");
  AddExtension<common::LocalBackendManager>(backends, "LocalBackendManager");
  auto& definitions =
      AddExtension<game::DefinitionsBackendManager>(backends, "DefinitionsBackendManager");
  definitions.SetServices(platform::CreateHostedServices(
      services, engine::Application::DeviceIdentifier(), platform::ServicePump::Of(world)));
  game::DefinitionData::SetDocumentId(services.definitionsDocumentId);
  AddSounds(AddExtension<common::SoundsManager>(root, "SoundsManager"));
  AddExtension<common::LocalNotificationsManager>(root, "LocalNotificationsManager");
  // Ready for game code; the game itself sends no events.
  AddExtension<common::EventTrackingManager>(root, "EventTrackingManager")
      .Configure(services.events, services.limits, &platform::ServicePump::Of(world));
  AddExtension<common::MediationAdsManager>(root, "MediationAdsManager");
  return host;
}

}  // namespace tw::app
