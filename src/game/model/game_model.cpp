// The game model's operations: stage, currencies, heroes and items, prices, cards, rewarded
// videos, and the save file.
#include "game/model/game_model.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <unordered_map>
#include <utility>

#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "game/data/data_error.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/saturate.hpp"
#include "game/model/gold_text.hpp"
#include "game/model/hero_upgrade_cost.hpp"
#include "game/model/save_fields.hpp"
#include "game/model/save_file.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::game {
namespace {

// Holds the player's progress in memory and moves it to and from one save file. Start-up loads a
// save record and restores it through a shared field table, which saving walks in the other
// direction. Changes to currencies and heroes invoke events whose handlers run inside the call, so
// values are stored before an event and looked up afresh after it. A purchase asks for a later
// save, and LateUpdate writes when one is pending; a reset writes at once.
constexpr int32_t kMinStartingHealth = 0;
constexpr int32_t kMaxStartingHealth = 100;

}  // namespace

// Start-up never reports failure: a missing or unreadable save becomes a fresh record, and play
// goes on from that.
void GameModel::Initialize(std::function<void()> onComplete,
                           std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  if (startingPlayerHealth != StartingHealth())
    engine::log::Warning("Starting player health {} is outside {}..{}; using {}",
                         startingPlayerHealth, kMinStartingHealth, kMaxStartingHealth,
                         StartingHealth());
  std::shared_ptr<GameModelSave> save = Load();
  playerHealth_ = StartingHealth();
  Apply(*save);
  if (onComplete) onComplete();
}

int32_t GameModel::StartingHealth() const {
  // The configured field itself stays as it is, so callers must use this result: 150 gives 100 and
  // -5 gives 0.
  return std::clamp(startingPlayerHealth, kMinStartingHealth, kMaxStartingHealth);
}

// With nothing on the stack the current stage id is returned and nothing changes. With 3 and then
// 4 stacked, calls give 4, 3 and then the current id.
int32_t GameModel::PopPreviousStageId() {
  if (previousStageIds_.empty()) return currentStageId_;
  int32_t last = previousStageIds_.back();
  previousStageIds_.pop_back();
  return last;
}

void GameModel::IncreaseStageIndex() {
  // Widened before adding: at 2147483647 the sum is formed in 64 bits and clamped back, where a
  // 32-bit addition would overflow.
  currentStageIndex_ = SaturateToInt32(int64_t{currentStageIndex_} + 1);
}

void GameModel::DecreaseStageIndex() {
  // The index never drops below 1, the value Reset starts from: 1 - 1 gives 0, which becomes 1.
  currentStageIndex_ = std::max(1, SaturateToInt32(int64_t{currentStageIndex_} - 1));
}

void GameModel::AddGold(int32_t value) {
  // No clamp as for gems: gold is compared and spent as mpz_class, which grows as needed.
  goldAmount_ += static_cast<long>(value);
  CurrencyChanged.Invoke();
}

void GameModel::AddGems(int32_t value) {
  // Gems are a 32-bit count; a sum beyond it stops at the end of the range.
  gemsAmount_ = SaturateToInt32(int64_t{gemsAmount_} + value);
  CurrencyChanged.Invoke();
}

int32_t GameModel::GetHeroLevel(int32_t defId) const {
  const HeroSaveData* hero = heros_.Find(defId);
  return hero ? hero->level : 1;
}

void GameModel::SetHeroLevel(int32_t defId, int32_t level) {
  HeroSaveData* hero = heros_.Find(defId);
  if (hero == nullptr) {
    HeroSaveData created;
    created.defId = defId;
    created.level = 1;
    hero = &heros_.Set(defId, std::move(created));
  }
  hero->level = level;
  // Invoked last, so handlers read the new level and nothing here uses `hero` after they may have
  // changed the table.
  HeroChanged.Invoke(defId);
}

int32_t GameModel::GetHeroItemLevel(int32_t heroDefId, int32_t itemDefId) const {
  const HeroSaveData* hero = heros_.Find(heroDefId);
  if (hero == nullptr) return 0;
  const HeroItemSaveData* item = hero->FindItem(itemDefId);
  return item ? item->level : 0;
}

void GameModel::SetHeroItemLevel(int32_t heroDefId, int32_t itemDefId, int32_t itemLevel) {
  // A missing hero is recorded at level 1 first, so HeroChanged is raised twice: here for the hero
  // and below for the item.
  if (!heros_.Contains(heroDefId)) SetHeroLevel(heroDefId, 1);
  // A HeroChanged handler may have recorded other heroes, so look the hero up afresh.
  HeroSaveData* hero = heros_.Find(heroDefId);
  if (hero == nullptr) return;
  HeroItemSaveData* item = hero->FindItem(itemDefId);
  if (item == nullptr) {
    auto created = std::make_shared<HeroItemSaveData>();
    created->defId = itemDefId;
    hero->items.push_back(created);
    // The raw pointer outlives `created` because the list holds its own share of the item.
    item = created.get();
  }
  item->level = itemLevel;
  HeroChanged.Invoke(heroDefId);
}

// Null means that hero levels cannot be bought: the 32-bit price becomes the largest int32 and the
// exact price becomes none.
const LevelFunctionDefinition* GameModel::UpgradeCostFunction() const {
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  return upgradeCostFunction_.Get(
      definitions ? definitions->GetDefinitions<LevelFunctionDefinition>() : nullptr, [] {
        LogDataError("no level function with stat \"{}\"; hero levels cannot be bought",
                     LevelFunctionDefinition::Stat_hero_upgrade_cost);
      });
}

int32_t GameModel::GetHeroUpgradeCost(int32_t heroDefId, int32_t levelsAmount) const {
  if (levelsAmount <= 0) return 0;
  const LevelFunctionDefinition* function = UpgradeCostFunction();
  // The maximum rather than 0, so a missing function never looks like a free upgrade.
  if (function == nullptr) return std::numeric_limits<int32_t>::max();
  return HeroUpgradeCost(*function, GetHeroLevel(heroDefId), levelsAmount);
}

// The purchase is checked and paid with this price, since a sum above 2147483647 does not fit the
// 32-bit one.
std::optional<mpz_class> GameModel::GetExactHeroUpgradeCost(int32_t heroDefId,
                                                            int32_t levelsAmount) const {
  const LevelFunctionDefinition* function = UpgradeCostFunction();
  if (function == nullptr) return std::nullopt;
  return mpz_class(
      static_cast<long>(HeroUpgradeCostSum(*function, GetHeroLevel(heroDefId), levelsAmount)));
}

bool GameModel::CanUpdateHero(int32_t heroDefId, int32_t levelsAmount) const {
  std::optional<mpz_class> cost = GetExactHeroUpgradeCost(heroDefId, levelsAmount);
  // Without a cost function the optional is empty and the answer is no, however much gold there
  // is.
  return cost && goldAmount_ >= *cost;
}

void GameModel::UpdateHeroLevel(int32_t heroDefId, int32_t increment) {
  // Levels are only ever bought upwards; a count of 0 or less would be free or a refund.
  if (increment <= 0 || !CanUpdateHero(heroDefId, increment)) return;
  // The whole price in one spend, taken at the level before the purchase.
  goldAmount_ -= *GetExactHeroUpgradeCost(heroDefId, increment);
  // Handlers run with the gold already reduced and the level still old. The next line reads the
  // level again, so the increment is added to whatever they leave.
  CurrencyChanged.Invoke();
  SetHeroLevel(heroDefId, SaturateToInt32(int64_t{GetHeroLevel(heroDefId)} + increment));
  SaveSoon();
}

void GameModel::CardPlaced(std::shared_ptr<CardData> cardData) {
  if (!cardData) {
    engine::log::Warning("A placed card without card data is not recorded");
    return;
  }
  // Read before the move below, which leaves `cardData` null.
  const int32_t defId = cardData->def_id;
  CardSaveData card;
  card.data = std::move(cardData);
  cards_.Set(defId, std::move(card));
}

// Matches the whole text exactly, and the result shares the card data with the model instead of
// copying it.
std::vector<std::shared_ptr<CardData>> GameModel::GetCardsByEffectType1(
    const std::string& value) const {
  std::vector<std::shared_ptr<CardData>> found;
  for (const auto& [defId, card] : cards_)
    if (card.data && card.data->effect_1_type == value) found.push_back(card.data);
  return found;
}

// A recorded time of 0 reads the same as no record; the steady variant tells the two apart with an
// empty optional.
int64_t GameModel::GetAdPlayed(int32_t shopItemDefId) const {
  const int64_t* time = adsPlayed_.Find(shopItemDefId);
  return time ? *time : 0;
}

void GameModel::AdPlayedAt(int32_t shopItemDefId, int64_t time) {
  adsPlayed_.Set(shopItemDefId, time);
}

std::optional<std::chrono::steady_clock::time_point> GameModel::GetAdPlayedSteady(
    int32_t shopItemDefId) const {
  const auto* time = adsPlayedSteady_.Find(shopItemDefId);
  return time ? std::optional(*time) : std::nullopt;
}

void GameModel::AdPlayedAtSteady(int32_t shopItemDefId,
                                 std::chrono::steady_clock::time_point time) {
  adsPlayedSteady_.Set(shopItemDefId, time);
}

std::filesystem::path GameModel::SaveFilePath() const {
  // The platform's user folder ends in a separator already; joining as paths never doubles it.
  return engine::Application::PersistentDataPath() / (filePath + ".data");
}

// The table's entries differ in type, hence the generic lambda. Each entry stores its own member,
// so a newly saved field needs an entry there and no change here.
std::shared_ptr<GameModelSave> GameModel::MakeSave() const {
  auto save = std::make_shared<GameModelSave>();
  SaveFields::ForEach(
      [this, &save](const auto& field) { field.store(*this, (*save).*field.member); });
  return save;
}

std::vector<std::shared_ptr<HeroSaveData>> GameModel::CopyHeroesForSave() const {
  // Copies throughout: the record never shares anything with the live model.
  std::vector<std::shared_ptr<HeroSaveData>> heroes;
  for (const auto& [defId, hero] : heros_) heroes.push_back(SaveFields::CopyEntry(hero));
  return heroes;
}

void GameModel::LateUpdate() {
  // One write answers all the requests made since the last save, because Save clears the flag.
  if (savePending_) Save();
}

void GameModel::Save() {
  // Cleared before the write, so a write that fails is logged once and not repeated on every
  // LateUpdate.
  savePending_ = false;
  try {
    platform::WriteFileAtomically(SaveFilePath(), SaveFileText(*MakeSave()));
  } catch (const std::exception& error) {
    engine::log::Error("Error while saving game model: {}", error.what());
  }
}

std::shared_ptr<GameModelSave> GameModel::Load() {
  // Declared outside the try so the handler can name the file. It stays empty when building the
  // path throws, and then nothing is set aside.
  std::filesystem::path path;
  try {
    path = SaveFilePath();
    std::error_code ignored;
    // No file is the ordinary first start: a fresh record, with no error logged.
    if (!std::filesystem::exists(path, ignored)) return std::make_shared<GameModelSave>();
    std::string text = platform::ReadWholeFile(path);
    std::vector<std::string> badFields;
    std::shared_ptr<GameModelSave> save = ReadSaveFileText(text, &badFields);
    if (!badFields.empty()) KeepSaveWithBadFieldsAside(path, text, badFields);
    return save;
  } catch (const std::exception& error) {
    engine::log::Error("Error while loading game save: {}: {}", path.string(), error.what());
  }
  // Reached only after an exception. Setting the file aside keeps the next save from overwriting
  // it.
  KeepUnreadableSaveAside(path);
  return std::make_shared<GameModelSave>();
}

void GameModel::KeepSaveWithBadFieldsAside(const std::filesystem::path& path,
                                           const std::string& text,
                                           const std::vector<std::string>& badFields) {
  for (const std::string& field : badFields)
    engine::log::Error("Error while loading game save: {}: {}; that field starts anew",
                       path.string(), field);
  // Set aside before the path is written again from the text in memory; the other way round, the
  // rewritten file would be the one set aside.
  KeepUnreadableSaveAside(path);
  // The rest of the progress was read: it stays at the save path until the next save.
  try {
    platform::WriteFileAtomically(path, text);
  } catch (const std::exception& error) {
    engine::log::Error("Error while saving game model: {}", error.what());
  }
}

void GameModel::KeepUnreadableSaveAside(const std::filesystem::path& path) {
  if (path.empty()) return;
  try {
    std::filesystem::path keptAs = platform::KeepAside(path);
    engine::log::Warning("The unreadable game save {} is kept as {}", path.string(),
                         keptAs.string());
  } catch (const std::exception& error) {
    engine::log::Error("The unreadable game save {} could not be kept aside: {}", path.string(),
                       error.what());
  }
}

void GameModel::Apply(const GameModelSave& save) {
  SaveFields::ForEach([this, &save](const auto& field) {
    // An entry without a restore function is skipped, so a field can be saved without being
    // applied on load.
    if (field.restore) field.restore(*this, save.*field.member);
  });
}

void GameModel::ApplyHeroes(const std::vector<std::shared_ptr<HeroSaveData>>& heroes) {
  for (const auto& hero : heroes) {
    if (!hero) continue;
    // Must come before the items, since ApplyItems returns early for a hero without a record. A
    // hero listed twice ends at the later level.
    SetHeroLevel(hero->defId, hero->level);
    ApplyItems(hero->defId, hero->items);
  }
}

void GameModel::ApplyItems(int32_t heroDefId,
                           const std::vector<std::shared_ptr<HeroItemSaveData>>& items) {
  HeroSaveData* hero = heros_.Find(heroDefId);
  if (hero == nullptr || items.empty()) return;
  // As SetHeroItemLevel one by one (a repeated item keeps its first place and its last level),
  // with the items found by id: a hostile save with a million items loads in linear time.
  std::unordered_map<int32_t, HeroItemSaveData*> byId;
  for (const auto& item : hero->items)
    if (item) byId.try_emplace(item->defId, item.get());
  for (const auto& saved : items) {
    if (!saved) continue;
    // An unknown id gets a null slot, which the reference lets the block below fill. Saved levels
    // 2 and then 5 for item 7 create it once and leave it at 5.
    HeroItemSaveData*& item = byId[saved->defId];
    if (item == nullptr) {
      auto created = std::make_shared<HeroItemSaveData>();
      created->defId = saved->defId;
      hero->items.push_back(created);
      item = created.get();
    }
    item->level = saved->level;
  }
  // One event covers the whole list, where setting the items singly would raise one for each.
  HeroChanged.Invoke(heroDefId);
}

void GameModel::Reset() {
  // Kept before the index returns to 1, because the sum needs the index reached: a sum of 20 and
  // an index of 8 give 28.
  const int32_t reachedIndex = currentStageIndex_;
  currentStageId_ = 1;
  currentStageIndex_ = 1;
  sumOfMaxStagesReached_ = SaturateToInt32(int64_t{sumOfMaxStagesReached_} + reachedIndex);
  // The stack holds stages of the run that ends here; a defeat in the new run must not jump
  // back into it.
  previousStageIds_.clear();
  goldAmount_ = 0;
  // Adds nothing; it raises the CurrencyChanged event that the plain assignment does not.
  AddGold(0);
  // The ids are copied first because SetHeroLevel runs handlers that may record heroes while the
  // table would still be iterated.
  std::vector<int32_t> heroIds;
  for (const auto& [defId, hero] : heros_) heroIds.push_back(defId);
  // Only hero levels go back to 1; their items, the gems and the placed cards are left as they
  // are.
  for (int32_t defId : heroIds) SetHeroLevel(defId, 1);
  Save();
}

}  // namespace tw::game
