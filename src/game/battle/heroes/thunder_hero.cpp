// The thunder hero's blast.
#include "game/battle/heroes/thunder_hero.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/game.hpp"
#include "game/battle/war/explosion.hpp"

namespace tw::game {

void ThunderHero::Fire(TargetPoint& /*target*/) {
  const float damage = RollDamage();
  // A hero without a body blasts from its own position.
  const engine::Vec3 centre = body ? body->position() : transform().position();
  Game* battle = Game::Of(world());
  // Without a battle the explosion is null too, so the block below can use battle unchecked.
  if (Explosion* explosion = battle ? battle->SpawnExplosion() : nullptr) {
    explosion->Initialize(centre, targetingRange, damage);
    if (!blastArt.empty() && explosion->renderer) {
      explosion->renderer->SetSprite(blastArt);
      explosion->tint = blastTint;
    }
    // Nothing walks off the board: the blast is drawn where it can hit.
    if (GameBoard* board = battle->board.get()) {
      engine::Vec3 origin = board->transform().position();
      // The board's position serves as its lower corner: a 5 × 8 board at (2, 1) clips the blast
      // to (2, 1) through (7, 9).
      explosion->clipMin = origin.xy();
      explosion->clipMax = origin.xy() + engine::Vec2{static_cast<float>(board->size().x),
                                                      static_cast<float>(board->size().y)};
    }
  }
  // Sound and attack animation do not depend on the explosion having been spawned.
  if (battle) battle->PlaySound("thunder");
  ShowAttack();
}

}  // namespace tw::game
