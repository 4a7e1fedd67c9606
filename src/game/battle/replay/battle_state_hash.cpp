// The state hash: values are fed in a fixed order, floats by their bits, so that two runs agree
// on it only when they agree on every value.
#include "game/battle/replay/battle_state_hash.hpp"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/transform.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/game.hpp"
#include "game/model/game_model.hpp"
#include "game/model/game_model_save.hpp"

namespace tw::game {
namespace {

// Feeds each value into one running 64-bit hash. Every step depends on the value before it, so the
// order of the calls matters as much as their arguments.
class StateHasher {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= bytes[i];
      value_ *= 0x100000001b3ull;
    }
  }
  // Each integer is widened to eight bytes first, so an int32_t and an int64_t of equal value hash
  // alike. The bytes are taken in the machine's own order.
  void Int(int64_t value) { Bytes(&value, sizeof value); }
  // Hashing the bits makes the smallest rounding difference visible, and also tells 0.0 from -0.0.
  void Float(float value) { Int(std::bit_cast<uint32_t>(value)); }
  void Text(std::string_view text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    Int(static_cast<int64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  void Point(engine::Vec3 point) {
    Float(point.x);
    Float(point.y);
    Float(point.z);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

// Adding, removing or reordering a value here changes the hash of every state with a model, so
// hashes taken before such a change no longer compare.
void HashModel(StateHasher& hash, const GameModel& model) {
  hash.Int(model.CurrentStageId());
  hash.Int(model.CurrentStageIndex());
  hash.Int(model.PlayerHealth());
  hash.Int(model.SumOfMaxStagesReached());
  // Gold is hashed as its decimal digits, so its size is not bound to 64 bits.
  hash.Text(model.GoldAmount().get_str());
  hash.Int(model.GemsAmount());
  hash.Int(static_cast<int64_t>(model.heros().size()));
  for (const auto& [heroId, hero] : model.heros()) {
    hash.Int(heroId);
    hash.Int(hero.level);
    for (const auto& item : hero.items)
      if (item) {
        hash.Int(item->defId);
        hash.Int(item->level);
      }
  }
  hash.Int(static_cast<int64_t>(model.cards().size()));
  for (const auto& entry : model.cards()) hash.Int(entry.first);
  for (int32_t stageId : model.previousStageIds()) hash.Int(stageId);
}

// Every live entity of the collection in list order: its kind, position, and an enemy's health.
void HashEntities(StateHasher& hash, const GameBehaviorCollection& entities) {
  hash.Int(static_cast<int64_t>(entities.Count()));
  for (const auto& ref : entities.behaviors) {
    const GameBehavior* entity = ref.get();
    if (!entity) {
      // A destroyed entity still in the list leaves a marker, so a list with a gap differs from
      // one where the entry was already dropped.
      hash.Int(-1);
      continue;
    }
    // The type name's spelling is up to the compiler, so hashes compare only between builds that
    // spell it alike.
    hash.Text(typeid(*entity).name());
    hash.Point(entity->transform().position());
    if (const auto* enemy = dynamic_cast<const Enemy*>(entity)) {
      hash.Float(enemy->health());
      hash.Float(enemy->maxHealth());
    }
  }
}

}  // namespace

std::string BattleStateHash(Game* battle, const GameModel* model, const engine::Random& random) {
  StateHasher hash;
  // With the generator's state included, two runs that drew a different number of random values
  // differ even before those draws affect an entity.
  for (uint32_t word : random.state()) hash.Int(word);
  // The presence flag is hashed either way, so an absent model still contributes a value of its
  // own.
  hash.Int(model != nullptr);
  if (model) HashModel(hash, *model);
  hash.Int(battle != nullptr);
  if (battle) {
    const BattleStats& stats = battle->stats();
    hash.Int(stats.spawned);
    hash.Int(stats.killed);
    hash.Int(stats.leaked);
    hash.Int(battle->activeScenario() ? battle->activeScenario()->index() : -1);
    HashEntities(hash, battle->enemies());
    HashEntities(hash, battle->nonEnemies());
  }
  return fmt::format("{:016x}", hash.value());
}

}  // namespace tw::game
