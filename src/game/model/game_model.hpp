// The player's progress while the game runs: currencies, stage, health, hero and item levels,
// placed cards and rewarded-video times; prices hero levels and keeps the save file.
#pragma once

#include <gmpxx.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/app/app_extension.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "common/data/ordered_map.hpp"
#include "engine/event.hpp"
#include "game/data/card_data.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/data/level_function_lookup.hpp"
#include "game/data/player_progress.hpp"
#include "game/model/card_save_data.hpp"
#include "game/model/game_model_save.hpp"
#include "game/type_module.hpp"

namespace tw::game {

struct SaveFields;

class GameModel : public common::AppExtension, public IPlayerProgress {
  TW_REGISTER_CLASS(GameModel, common::AppExtension, IPlayerProgress)
  // The saved fields read and set the progress they stand for.
  friend struct SaveFields;

 public:
  // Ordered only; the model reads its own file.
  TW_EXTENSION_DEPENDENCIES(common::AppExtension, common::LocalBackendManager)

  using HeroSaveData = game::HeroSaveData;
  using HeroItemSaveData = game::HeroItemSaveData;
  using CardSaveData = game::CardSaveData;
  using GameModelSave = game::GameModelSave;

  // Settings, set with the content. Health outside 0..100 is clamped; 0 disables defeat.
  int32_t startingPlayerHealth = 10;
  std::string filePath = "Zorbel_local";

  // After every change of gold or gems.
  engine::Event<> CurrencyChanged;
  // After every change of a hero's level or item levels, with the hero's def_id.
  engine::Event<int32_t> HeroChanged;

  // Restores the progress from the save file; always completes.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  int32_t CurrentBoardId() const { return 1; }
  int32_t CurrentStageId() const { return currentStageId_; }
  int32_t CurrentStageIndex() const override { return currentStageIndex_; }
  int32_t PlayerHealth() const { return playerHealth_; }
  int32_t StartingHealth() const;
  int32_t SumOfMaxStagesReached() const override { return sumOfMaxStagesReached_; }
  const mpz_class& GoldAmount() const { return goldAmount_; }
  int32_t GemsAmount() const { return gemsAmount_; }

  void SetPlayerHealth(int32_t value) { playerHealth_ = value; }
  void SetCurrentStageId(int32_t value) { currentStageId_ = value; }
  void PushToPreviousStageIds(int32_t stageId) { previousStageIds_.push_back(stageId); }
  // The last pushed id, or the current stage id when none is left.
  int32_t PopPreviousStageId();
  void IncreaseStageIndex();
  // Never below 1.
  void DecreaseStageIndex();

  // Negative amounts spend; callers check the balance first.
  void AddGold(int32_t value);
  void AddGems(int32_t value);

  int32_t GetHeroLevel(int32_t defId) const override;
  void SetHeroLevel(int32_t defId, int32_t level);
  int32_t GetHeroItemLevel(int32_t heroDefId, int32_t itemDefId) const override;
  void SetHeroItemLevel(int32_t heroDefId, int32_t itemDefId, int32_t itemLevel);

  // The gold price of `levelsAmount` levels from the hero's current level, saturating at
  // INT32_MAX. Without a "hero_upgrade_cost" level function it is INT32_MAX and no level can be
  // bought.
  int32_t GetHeroUpgradeCost(int32_t heroDefId, int32_t levelsAmount) const;
  // Purchases compare and charge the exact price, so a price beyond 32 bits is never sold for
  // less than the levels cost one by one.
  bool CanUpdateHero(int32_t heroDefId, int32_t levelsAmount) const;
  // The exact gold that buying `levelsAmount` levels from the hero's current level charges, for
  // showing a price that is what is taken; none without a "hero_upgrade_cost" level function.
  std::optional<mpz_class> GetExactHeroUpgradeCost(int32_t heroDefId, int32_t levelsAmount) const;
  // Buys `increment` levels (more than 0) when the gold suffices; otherwise does nothing.
  void UpdateHeroLevel(int32_t heroDefId, int32_t increment);

  // A card placed again replaces its earlier record in place.
  void CardPlaced(std::shared_ptr<CardData> cardData);
  std::vector<std::shared_ptr<CardData>> GetCardsByEffectType1(const std::string& value) const;

  // Times are UTC tick counts (100 ns since the start of year 1); 0 when never watched.
  int64_t GetAdPlayed(int32_t shopItemDefId) const;
  void AdPlayedAt(int32_t shopItemDefId, int64_t time);
  // The same reward on the steady clock, which setting the wall clock back cannot move, so a
  // cool-down never lasts longer than it should; none when not watched since the game started.
  std::optional<std::chrono::steady_clock::time_point> GetAdPlayedSteady(
      int32_t shopItemDefId) const;
  void AdPlayedAtSteady(int32_t shopItemDefId, std::chrono::steady_clock::time_point time);

  // Writes the save file; a failure is logged and changes nothing.
  void Save();
  // Saves at the end of this frame, once however often it is asked: what the player buys is
  // kept even when a phone ends the game without a quit.
  void SaveSoon() { savePending_ = true; }
  bool savePending() const { return savePending_; }
  // A new run from the first stage that keeps gems and items, then saves.
  void Reset();

  const common::OrderedMap<int32_t, HeroSaveData>& heros() const { return heros_; }
  const common::OrderedMap<int32_t, CardSaveData>& cards() const { return cards_; }
  const common::OrderedMap<int32_t, int64_t>& adsPlayed() const { return adsPlayed_; }
  const std::vector<int32_t>& previousStageIds() const { return previousStageIds_; }

  // filePath and ".data" in the persistent data folder.
  std::filesystem::path SaveFilePath() const;

 protected:
  // A save asked for with SaveSoon happens here, after the frame's purchases.
  void LateUpdate() override;

 private:
  // The stored record, or a new one when there is no file or it cannot be read; an unreadable
  // file is kept aside under a new name so that the next save does not destroy it.
  std::shared_ptr<GameModelSave> Load();
  void KeepUnreadableSaveAside(const std::filesystem::path& path);
  // A save read except for some fields: each is logged, and the file is kept aside as it was.
  void KeepSaveWithBadFieldsAside(const std::filesystem::path& path, const std::string& text,
                                  const std::vector<std::string>& badFields);
  void Apply(const GameModelSave& save);
  void ApplyHeroes(const std::vector<std::shared_ptr<HeroSaveData>>& heroes);
  void ApplyItems(int32_t heroDefId, const std::vector<std::shared_ptr<HeroItemSaveData>>& items);
  std::shared_ptr<GameModelSave> MakeSave() const;
  std::vector<std::shared_ptr<HeroSaveData>> CopyHeroesForSave() const;
  // Null, logged once as a data error, while the definitions have no such function.
  const LevelFunctionDefinition* UpgradeCostFunction() const;

  int32_t currentStageId_ = 0;
  int32_t currentStageIndex_ = 0;
  int32_t playerHealth_ = 0;
  int32_t sumOfMaxStagesReached_ = 0;
  mpz_class goldAmount_ = 0;
  int32_t gemsAmount_ = 0;
  common::OrderedMap<int32_t, HeroSaveData> heros_;
  common::OrderedMap<int32_t, CardSaveData> cards_;
  common::OrderedMap<int32_t, int64_t> adsPlayed_;
  bool savePending_ = false;
  common::OrderedMap<int32_t, std::chrono::steady_clock::time_point> adsPlayedSteady_;
  std::vector<int32_t> previousStageIds_;
  LevelFunctionLookup upgradeCostFunction_{LevelFunctionDefinition::Stat_hero_upgrade_cost};
};

}  // namespace tw::game
