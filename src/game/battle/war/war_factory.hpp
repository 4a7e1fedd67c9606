// Makes shells, shell shadows and explosions from their templates, in a scene of its own.
#pragma once

#include <string>

#include "game/battle/board/object_factory.hpp"

namespace tw::game {

class Explosion;
class Shell;
class ShellShadow;

class WarFactory : public ObjectFactory {
 public:
  using ObjectFactory::ObjectFactory;

  std::string shellTemplate;
  std::string explosionTemplate;
  std::string shellShadowTemplate;

  // A fresh entity of its template with this factory as its origin; null (logged) when the
  // template is missing or its root is of another kind.
  game::Shell* Shell();
  game::Explosion* Explosion();
  game::ShellShadow* ShellShadow();

 private:
  template <typename T>
  T* Get(const std::string& templateName);
};

}  // namespace tw::game
