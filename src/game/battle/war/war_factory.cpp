// The war factory's getters: each a fresh instance that knows where it came from.
#include "game/battle/war/war_factory.hpp"

#include "game/battle/war/explosion.hpp"
#include "game/battle/war/shell.hpp"
#include "game/battle/war/shell_shadow.hpp"

namespace tw::game {

template <typename T>
T* WarFactory::Get(const std::string& templateName) {
  T* instance = CreateObjectInstance<T>(templateName);
  if (instance) instance->originFactory = this;
  return instance;
}

game::Shell* WarFactory::Shell() { return Get<game::Shell>(shellTemplate); }
game::Explosion* WarFactory::Explosion() { return Get<game::Explosion>(explosionTemplate); }
game::ShellShadow* WarFactory::ShellShadow() { return Get<game::ShellShadow>(shellShadowTemplate); }

}  // namespace tw::game
