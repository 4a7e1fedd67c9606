// The definitions check: binding's report of what it could not bind, then the rules binding does
// not know (references between records, ranges, routes) over the bound records.
#include "game/data/definitions_validator.hpp"

#include <fmt/format.h>

#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <typeindex>
#include <utility>

#include "common/data/binding_report.hpp"
#include "common/data/json_value.hpp"
#include "game/data/board_route_check.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/id_list.hpp"
#include "platform/database/json_document.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::game {
namespace {

using Json = nlohmann::ordered_json;

std::string JsonTypeName(const Json& json) {
  if (json.is_number_integer()) return "whole number";
  if (json.is_number()) return "number";
  return json.type_name();
}

template <typename... Rs>
struct KindList {};

// Every kind of the container, in its field order.
using AllKinds =
    KindList<GameplanDefinition, PlanPlacementDefinition, PlanObjectDefinition, StageDefinition,
             SequenceDefinition, EnemyDefinition, HeroDefinition, HeroItemDefinition,
             LevelFunctionDefinition, ChestDefinition, CurrencyDefinition, PriceCategoryDefinition,
             ShopItemDefinition, PackDefinition, ConstantDefinition>;

// The name of the container's list of kind R, which is also its key in the document.
template <typename R>
const std::string& ListName() {
  static const std::string name = [] {
    for (const common::FieldInfo* field : DefinitionData::TwAllFields())
      if (field->ElementType() == typeid(std::shared_ptr<R>)) return field->name();
    return std::string();
  }();
  return name;
}

// The rules binding does not have, run over the bound records; binding's own problems come
// first, from its report.
class Validator {
 public:
  Validator(const DefinitionData& data, const common::BindingReport& report)
      : data_(data), report_(report) {}

  std::vector<DefinitionProblem> Run() {
    for (const common::BindingProblem& problem : report_.problems())
      Add(problem.path, problem.message);
    CheckListsPresent(AllKinds{});
    CheckBoards();
    CheckPlanObjects();
    CheckStages();
    CheckSequences();
    CheckHeroItems();
    CheckLevelFunctions();
    CheckShopItems();
    CheckValues();
    CheckDuplicateIds(AllKinds{});
    return std::move(problems_);
  }

 private:
  void Add(std::string path, std::string message) {
    problems_.push_back({std::move(path), std::move(message)});
  }
  static std::string PathOf(std::string_view list) { return "/" + common::JsonPointerToken(list); }
  static std::string PathOf(std::string_view list, size_t index) {
    return PathOf(list) + "/" + std::to_string(index);
  }
  static std::string PathOf(std::string_view list, size_t index, std::string_view field) {
    return PathOf(list, index) + "/" + common::JsonPointerToken(field);
  }

  // A list left unbound without a word from binding had no key at all.
  template <typename... Rs>
  void CheckListsPresent(KindList<Rs...>) {
    auto check = [this](const std::string& name, bool bound) {
      if (!bound && !report_.HasProblemAtOrBelow(PathOf(name)))
        Add(PathOf(name), "the list is missing: no record of this kind can be found");
    };
    (check(ListName<Rs>(), ListOf<Rs>() != nullptr), ...);
  }

  // ---- references between records ----

  template <typename R>
  static const std::vector<std::shared_ptr<R>>* Bound(const RecordList<R>& list) {
    return list ? &*list : nullptr;
  }

  template <typename R>
  static std::set<int32_t> IdsOf(const RecordList<R>& list) {
    std::set<int32_t> ids;
    if (list)
      for (const auto& record : *list) ids.insert(record->def_id);
    return ids;
  }

  void CheckBoards() {
    const auto* gameplans = Bound(data_.Gameplans);
    const auto* placements = Bound(data_.Plan_placements);
    if (gameplans == nullptr) return;
    if (gameplans->empty())
      Add(PathOf(ListName<GameplanDefinition>()), "holds no gameplan: no board can be built");
    const std::set<int32_t> planObjects = IdsOf(data_.Plan_objects);
    const std::string& placementList = ListName<PlanPlacementDefinition>();
    if (placements != nullptr && data_.Plan_objects) {
      for (size_t i = 0; i < placements->size(); ++i) {
        const int32_t id = (*placements)[i]->plan_object_def_id;
        if (!planObjects.contains(id))
          Add(PathOf(placementList, i, "plan_object_def_id"),
              fmt::format("names no plan object (id {})", id));
      }
    }
    for (size_t g = 0; g < gameplans->size(); ++g) CheckBoard(g, *(*gameplans)[g], placements);
  }

  void CheckBoard(size_t index, const GameplanDefinition& plan,
                  const std::vector<std::shared_ptr<PlanPlacementDefinition>>* placements) {
    const std::string& list = ListName<GameplanDefinition>();
    if (!plan.HasValidSize()) {
      Add(PathOf(list, index),
          fmt::format("has size {} x {}; a board needs 1 to {} cells", plan.size_x, plan.size_y,
                      GameplanDefinition::kMaxCells));
      return;
    }
    if (placements == nullptr) return;
    const std::string& placementList = ListName<PlanPlacementDefinition>();
    // The placement that first took each cell, to name it when another one lands there.
    std::vector<std::optional<size_t>> taken(static_cast<size_t>(plan.size_x) *
                                             static_cast<size_t>(plan.size_y));
    // Routes are searched only on a board whose every cell has exactly one placement.
    bool complete = true;
    for (size_t i = 0; i < placements->size(); ++i) {
      const PlanPlacementDefinition& placement = *(*placements)[i];
      if (placement.x < 0 || placement.x >= plan.size_x || placement.y < 0 ||
          placement.y >= plan.size_y) {
        Add(PathOf(placementList, i),
            fmt::format("x {}, y {} lies outside gameplan {} of {} x {}", placement.x, placement.y,
                        plan.def_id, plan.size_x, plan.size_y));
        complete = false;
        continue;
      }
      auto& cell = taken[static_cast<size_t>(placement.x) +
                         static_cast<size_t>(placement.y) * static_cast<size_t>(plan.size_x)];
      if (cell) {
        Add(PathOf(placementList, i),
            fmt::format("cell x {}, y {} already holds placement {}; this one replaces it",
                        placement.x, placement.y, *cell));
        complete = false;
      } else {
        cell = i;
      }
    }
    for (int32_t y = 0; y < plan.size_y; ++y)
      for (int32_t x = 0; x < plan.size_x; ++x)
        if (!taken[static_cast<size_t>(x) +
                   static_cast<size_t>(y) * static_cast<size_t>(plan.size_x)]) {
          Add(PathOf(list, index), fmt::format("cell x {}, y {} has no plan object", x, y));
          complete = false;
        }
    if (complete) CheckRoutes(index, plan, *placements);
  }

  // Only a board whose every cell holds a known plan object can be searched.
  void CheckRoutes(size_t index, const GameplanDefinition& plan,
                   const std::vector<std::shared_ptr<PlanPlacementDefinition>>& placements) {
    const auto* objects = Bound(data_.Plan_objects);
    if (objects == nullptr) return;
    const std::set<int32_t> known = IdsOf(data_.Plan_objects);
    std::vector<int32_t> cells(static_cast<size_t>(plan.size_x) * static_cast<size_t>(plan.size_y));
    for (const auto& placement : placements) {
      if (!known.contains(placement->plan_object_def_id)) return;
      cells[static_cast<size_t>(placement->x) +
            static_cast<size_t>(placement->y) * static_cast<size_t>(plan.size_x)] =
          placement->plan_object_def_id;
    }
    for (BoardRouteProblem& problem : CheckBoardRoutes({plan, cells, placements, *objects})) {
      switch (problem.where) {
        case BoardRouteProblem::Where::Gameplan:
          Add(PathOf(ListName<GameplanDefinition>(), index), std::move(problem.message));
          break;
        case BoardRouteProblem::Where::Placement:
          Add(PathOf(ListName<PlanPlacementDefinition>(), problem.index),
              std::move(problem.message));
          break;
        case BoardRouteProblem::Where::PlanObjectPlaceableOn:
          Add(PathOf(ListName<PlanObjectDefinition>(), problem.index, "is_placeable_on_id"),
              std::move(problem.message));
          break;
      }
    }
  }

  void CheckPlanObjects() {
    const auto* objects = Bound(data_.Plan_objects);
    if (objects == nullptr) return;
    const std::string& list = ListName<PlanObjectDefinition>();
    const std::set<int32_t> objectIds = IdsOf(data_.Plan_objects);
    const std::set<int32_t> heroIds = IdsOf(data_.Heroes);
    for (size_t i = 0; i < objects->size(); ++i) {
      const PlanObjectDefinition& object = *(*objects)[i];
      CheckIdList(PathOf(list, i, "is_placeable_on_id"), object.is_placeable_on_id, objectIds,
                  "plan object");
      if (object.ae_type == PlanObjectDefinition::HeroSlot_AE_Type && data_.Heroes &&
          !heroIds.contains(object.ae_id))
        Add(PathOf(list, i, "ae_id"), fmt::format("hero slot names no hero (id {})", object.ae_id));
    }
  }

  void CheckIdList(const std::string& path, const std::string& text, const std::set<int32_t>& known,
                   std::string_view what) {
    const IdListParse parsed = ParseIdList(text);
    for (const std::string& piece : parsed.unreadable)
      Add(path, fmt::format("\"{}\" has the piece \"{}\", which is not an integer", text, piece));
    for (int32_t id : parsed.ids)
      if (!known.contains(id)) Add(path, fmt::format("names no {} (id {})", what, id));
  }

  void CheckStages() {
    const auto* stages = Bound(data_.Stages);
    if (stages == nullptr) return;
    const std::string& list = ListName<StageDefinition>();
    const std::set<int32_t> stageIds = IdsOf(data_.Stages);
    std::set<int32_t> waveIds;
    if (data_.Waves)
      for (const auto& sequence : *data_.Waves) waveIds.insert(sequence->wawe_id);
    for (size_t i = 0; i < stages->size(); ++i) {
      const StageDefinition& stage = *(*stages)[i];
      if (stage.waves.empty()) {
        Add(PathOf(list, i, "waves"), "is empty: the stage cannot begin");
      } else {
        const IdListParse parsed = ParseIdList(stage.waves);
        for (const std::string& piece : parsed.unreadable)
          Add(PathOf(list, i, "waves"),
              fmt::format(
                  "\"{}\" has the piece \"{}\", which is not a wave id; the stage cannot begin",
                  stage.waves, piece));
        if (data_.Waves)
          for (int32_t wave : parsed.ids)
            if (!waveIds.contains(wave))
              Add(PathOf(list, i, "waves"),
                  fmt::format("wave {} has no sequences (no record of {} has wawe_id {})", wave,
                              ListName<SequenceDefinition>(), wave));
      }
      if (!stageIds.contains(stage.next_stage_def_id))
        Add(PathOf(list, i, "next_stage_def_id"),
            fmt::format("names no stage (id {})", stage.next_stage_def_id));
    }
  }

  void CheckSequences() {
    const auto* sequences = Bound(data_.Waves);
    if (sequences == nullptr || !data_.Enemies) return;
    const std::string& list = ListName<SequenceDefinition>();
    const std::set<int32_t> enemyIds = IdsOf(data_.Enemies);
    for (size_t i = 0; i < sequences->size(); ++i) {
      const int32_t enemy = (*sequences)[i]->enemy_def_id;
      if (!enemyIds.contains(enemy))
        Add(PathOf(list, i, "enemy_def_id"), fmt::format("names no enemy (id {})", enemy));
    }
  }

  void CheckHeroItems() {
    const auto* items = Bound(data_.Hero_items);
    if (items == nullptr || !data_.Heroes) return;
    const std::string& list = ListName<HeroItemDefinition>();
    std::set<std::string> heroNames;
    for (const auto& hero : *data_.Heroes) heroNames.insert(hero->name);
    std::map<std::pair<std::string, int32_t>, size_t> slots;
    for (size_t i = 0; i < items->size(); ++i) {
      const HeroItemDefinition& item = *(*items)[i];
      if (!heroNames.contains(item.hero_name)) {
        Add(PathOf(list, i, "hero_name"), fmt::format("names no hero (\"{}\")", item.hero_name));
        continue;
      }
      auto [first, inserted] = slots.try_emplace({item.hero_name, item.item_slot}, i);
      if (!inserted)
        Add(PathOf(list, i, "item_slot"),
            fmt::format("hero \"{}\" already has item {} in slot {}; this one is ignored",
                        item.hero_name, first->second, item.item_slot));
    }
  }

  void CheckLevelFunctions() {
    const auto* functions = Bound(data_.Level_functions);
    if (functions == nullptr) return;
    const std::string& list = ListName<LevelFunctionDefinition>();
    std::map<std::string, size_t> firstOfStat;
    for (size_t i = 0; i < functions->size(); ++i) {
      auto [first, inserted] = firstOfStat.try_emplace((*functions)[i]->stat, i);
      if (!inserted)
        Add(PathOf(list, i, "stat"),
            fmt::format("\"{}\" is already computed by record {}; this one is never used",
                        first->first, first->second));
    }
    for (std::string_view stat :
         {LevelFunctionDefinition::Stat_damage, LevelFunctionDefinition::Stat_enemy_HP,
          LevelFunctionDefinition::Stat_hero_upgrade_cost})
      if (!firstOfStat.contains(std::string(stat)))
        Add(PathOf(list), fmt::format("has no level function \"{}\"", stat));
    // The upgrade cost always runs over hero levels, whatever its x says.
    const std::pair<std::string_view, std::string_view> runsOver[] = {
        {LevelFunctionDefinition::Stat_damage, LevelFunctionDefinition::X_hero_level},
        {LevelFunctionDefinition::Stat_enemy_HP, LevelFunctionDefinition::X_stage}};
    for (auto [stat, x] : runsOver) {
      auto first = firstOfStat.find(std::string(stat));
      if (first != firstOfStat.end() && (*functions)[first->second]->x != x)
        Add(PathOf(list, first->second, "x"),
            fmt::format("\"{}\" runs over \"{}\"; it must run over \"{}\"", stat,
                        (*functions)[first->second]->x, x));
    }
  }

  void CheckShopItems() {
    const auto* items = Bound(data_.Shop_items);
    if (items == nullptr || !data_.Price_categories) return;
    const std::string& list = ListName<ShopItemDefinition>();
    const std::set<int32_t> prices = IdsOf(data_.Price_categories);
    for (size_t i = 0; i < items->size(); ++i) {
      // 0 marks an offer the store does not sell, such as a rewarded video.
      const int32_t price = (*items)[i]->price_id;
      if (price != 0 && !prices.contains(price))
        Add(PathOf(list, i, "price_id"), fmt::format("names no price category (id {})", price));
    }
  }

  // ---- values the game cannot play with ----

  // One problem per record of kind R whose `member` fails `ok`, at that field's path.
  template <typename R, typename V, typename Ok>
  void RequireOfEach(V R::*member, std::string_view field, Ok ok, std::string_view rule) {
    const auto* records = ListOf<R>();
    if (records == nullptr) return;
    for (size_t i = 0; i < records->size(); ++i) {
      const V& value = (*records)[i].get()->*member;
      if (ok(value)) continue;
      if constexpr (std::is_same_v<V, std::string>)
        Add(PathOf(ListName<R>(), i, field), fmt::format("is \"{}\"; {}", value, rule));
      else
        Add(PathOf(ListName<R>(), i, field), fmt::format("is {}; {}", value, rule));
    }
  }

  void CheckValues() {
    auto above = [](auto limit) { return [limit](auto value) { return value > limit; }; };
    auto atLeast = [](auto limit) { return [limit](auto value) { return value >= limit; }; };
    auto oneOf = [](std::initializer_list<std::string_view> texts) {
      return [set = std::set<std::string_view>(texts)](const std::string& value) {
        return set.contains(value);
      };
    };
    RequireOfEach(&EnemyDefinition::hp_base, "hp_base", above(0.0f),
                  "must be above 0: the enemy would die as it appears");
    RequireOfEach(&EnemyDefinition::speed, "speed", above(0.0f),
                  "must be above 0: the enemy would never reach the exit");
    RequireOfEach(&HeroDefinition::attack_range, "attack_range", atLeast(1),
                  "must be at least 1: the hero would reach no tile");
    RequireOfEach(
        &HeroDefinition::critical_chance, "critical_chance",
        [](float chance) { return chance >= 0 && chance <= 1; }, "is a chance: from 0 to 1");
    RequireOfEach(&HeroDefinition::type, "type",
                  oneOf({HeroDefinition::Type_Melee, HeroDefinition::Type_Ranged}),
                  "must be \"melee\" or \"ranged\"");
    RequireOfEach(&HeroDefinition::cls, "cls",
                  oneOf({HeroDefinition::Class_Warrior, HeroDefinition::Class_Assassin,
                         HeroDefinition::Class_Hunter, HeroDefinition::Class_Mage,
                         HeroDefinition::Class_Buffer, HeroDefinition::Class_Support}),
                  "is not a hero class");
    RequireOfEach(&SequenceDefinition::amount, "amount", atLeast(0), "must not be negative");
    RequireOfEach(&SequenceDefinition::cooldown, "cooldown", atLeast(0.0f), "must not be negative");
    RequireOfEach(&StageDefinition::gem_reward, "gem_reward", atLeast(0), "must not be negative");
    RequireOfEach(&HeroItemDefinition::levelup_gem_price, "levelup_gem_price", above(0),
                  "must be above 0: an item level would cost nothing");
    RequireOfEach(
        &HeroItemDefinition::item_description, "item_description",
        [](const std::string& text) {
          try {
            (void)fmt::format(fmt::runtime(text), "hero");
            return true;
          } catch (const fmt::format_error&) {
            return false;
          }
        },
        "cannot be shown: its only placeholder may be {0}, the hero's name");
    RequireOfEach(&ShopItemDefinition::reward_amount, "reward_amount", above(0),
                  "must be above 0: the offer would give nothing");
    CheckRewardedVideos();
    CheckProductIds();
    CheckHeroesHaveABattleItem();
    CheckStartingRecords();
  }

  // An offer without a store price (price_id 0) is a rewarded video, which needs a cool-down.
  void CheckRewardedVideos() {
    const auto* items = Bound(data_.Shop_items);
    if (items == nullptr) return;
    for (size_t i = 0; i < items->size(); ++i) {
      const ShopItemDefinition& item = *(*items)[i];
      if (item.price_id == 0 && item.cooldown <= 0)
        Add(PathOf(ListName<ShopItemDefinition>(), i, "cooldown"),
            fmt::format("is {}; a rewarded video (price_id 0) needs a cool-down above 0",
                        item.cooldown));
    }
  }

  // The store finds a price category by its product id.
  void CheckProductIds() {
    const auto* categories = Bound(data_.Price_categories);
    if (categories == nullptr) return;
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < categories->size(); ++i) {
      auto [kept, inserted] = first.try_emplace((*categories)[i]->name, i);
      if (!inserted)
        Add(PathOf(ListName<PriceCategoryDefinition>(), i, "name"),
            fmt::format("product id \"{}\" is already the name of record {}", kept->first,
                        kept->second));
    }
  }

  // Battles read each hero's item in slot 1.
  void CheckHeroesHaveABattleItem() {
    const auto* heroes = Bound(data_.Heroes);
    if (heroes == nullptr || !data_.Hero_items) return;
    std::set<std::string> withItem;
    for (const auto& item : *data_.Hero_items)
      if (item->item_slot == 1) withItem.insert(item->hero_name);
    for (size_t i = 0; i < heroes->size(); ++i)
      if (!withItem.contains((*heroes)[i]->name))
        Add(PathOf(ListName<HeroDefinition>(), i, "name"),
            fmt::format("hero \"{}\" has no item in slot 1, the one battles read",
                        (*heroes)[i]->name));
  }

  // Every run plays gameplan 1 and begins at stage 1.
  void CheckStartingRecords() {
    const auto* gameplans = Bound(data_.Gameplans);
    if (gameplans != nullptr && !gameplans->empty() && !IdsOf(data_.Gameplans).contains(1))
      Add(PathOf(ListName<GameplanDefinition>()), "has no gameplan 1, the board every run plays");
    const auto* stages = Bound(data_.Stages);
    if (stages != nullptr && !IdsOf(data_.Stages).contains(1))
      Add(PathOf(ListName<StageDefinition>()), "has no stage 1, where every run begins");
  }

  // Lookups by def_id find the first record; a second record with the id is never found.
  // Placements and sequences are never looked up by id, and level functions go by stat.
  template <typename... Rs>
  void CheckDuplicateIds(KindList<Rs...>) {
    (CheckDuplicateIdsOf<Rs>(), ...);
  }

  template <typename R>
  void CheckDuplicateIdsOf() {
    if constexpr (std::is_same_v<R, PlanPlacementDefinition> ||
                  std::is_same_v<R, SequenceDefinition> ||
                  std::is_same_v<R, LevelFunctionDefinition>) {
      return;
    } else {
      const auto* records = ListOf<R>();
      if (records == nullptr) return;
      std::map<int32_t, size_t> first;
      for (size_t i = 0; i < records->size(); ++i) {
        auto [kept, inserted] = first.try_emplace((*records)[i]->def_id, i);
        if (!inserted)
          Add(PathOf(ListName<R>(), i, "def_id"),
              fmt::format("{} is already the id of record {}; lookups never find this one",
                          kept->first, kept->second));
      }
    }
  }

  template <typename R>
  const std::vector<std::shared_ptr<R>>* ListOf() const {
    const common::FieldInfo* field = DefinitionData::TwAllFields().Find(ListName<R>());
    const auto* list = field ? field->Pointer<RecordList<R>>(data_) : nullptr;
    return list && *list ? &**list : nullptr;
  }

  const DefinitionData& data_;
  const common::BindingReport& report_;
  std::vector<DefinitionProblem> problems_;
};

}  // namespace

std::string ToString(const DefinitionProblem& problem) {
  return (problem.path.empty() ? std::string("/") : problem.path) + ": " + problem.message;
}

namespace {

// The record field ("/Heroes/3/skill_id") a deeper path lies in, which is what an editor fixes.
std::string RecordFieldOf(const std::string& path) {
  size_t end = 0;
  for (int token = 0; token < 3 && end != std::string::npos; ++token) end = path.find('/', end + 1);
  return path.substr(0, end);
}

}  // namespace

std::vector<DefinitionProblem> CheckBoundDefinitions(const DefinitionData& data,
                                                     const common::BindingReport& report) {
  return Validator(data, report).Run();
}

std::vector<DefinitionProblem> ValidateDefinitions(const nlohmann::ordered_json& definitions) {
  if (!definitions.is_object())
    return {{"", "the definitions must be an object holding one list per record kind, found " +
                     JsonTypeName(definitions)}};
  common::Snapshot snapshot;
  try {
    snapshot = common::SnapshotFromJson(definitions);
  } catch (const common::JsonValueError& error) {
    return {{RecordFieldOf(error.path()),
             std::string("cannot be read as definitions: ") + error.what()}};
  }
  // The game binds the same node with the report echoing to the log; the check keeps it quiet.
  auto data = std::make_shared<DefinitionData>();
  common::BindingReport report(common::BindingReport::Echo::Off);
  data->BindFromSnapshot(snapshot, report);
  return CheckBoundDefinitions(*data, report);
}

std::vector<DefinitionProblem> ValidateDefinitionsNode(const nlohmann::ordered_json& definitions,
                                                       std::string_view documentId) {
  const std::string prefix = "/" + common::JsonPointerToken(documentId);
  std::vector<DefinitionProblem> problems = ValidateDefinitions(definitions);
  for (auto& problem : problems) problem.path = prefix + problem.path;
  return problems;
}

namespace {

// "1", "1.2.0": numbers joined by single dots.
bool IsDottedVersion(std::string_view text) {
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// The version check reads "Config" before the definitions load; without it start-up stops.
std::optional<DefinitionProblem> ConfigProblem(const Json& root) {
  auto config = root.find("Config");
  if (config == root.end())
    return DefinitionProblem{"/Config",
                             "is missing: start-up stops with \"Document Config not found.\""};
  auto version = config->find("App_Version");
  if (!config->is_object() || version == config->end() || !version->is_string())
    return DefinitionProblem{"/Config/App_Version",
                             "must be the dotted version text of the latest published build"};
  const std::string& text = version->get_ref<const std::string&>();
  if (!IsDottedVersion(text))
    return DefinitionProblem{"/Config/App_Version",
                             fmt::format("\"{}\" is not a dotted version such as \"1.2.0\": the "
                                         "version check never offers an update",
                                         text)};
  return std::nullopt;
}

}  // namespace

std::vector<DefinitionProblem> ValidateDatabase(const nlohmann::ordered_json& root,
                                                std::string_view documentId) {
  if (!root.is_object())
    return {{"", "the database must be an object of nodes, found " + JsonTypeName(root)}};
  std::vector<DefinitionProblem> problems;
  if (auto config = ConfigProblem(root)) problems.push_back(std::move(*config));
  auto node = root.find(std::string(documentId));
  if (node == root.end()) {
    problems.push_back({"", fmt::format("has no definitions node \"{}\"", documentId)});
    return problems;
  }
  std::vector<DefinitionProblem> definitions = ValidateDefinitionsNode(*node, documentId);
  problems.insert(problems.end(), std::make_move_iterator(definitions.begin()),
                  std::make_move_iterator(definitions.end()));
  return problems;
}

std::vector<DefinitionProblem> ValidateDefinitionsFile(const std::filesystem::path& file,
                                                       std::string_view documentId) {
  std::string text;
  try {
    text = platform::ReadWholeFile(file);
  } catch (const platform::StorageError& error) {
    return {{"", fmt::format("cannot read {}: {}", file.string(), error.what())}};
  }
  Json root;
  try {
    root = platform::ParseWholeJson(text);
  } catch (const platform::JsonTextError& error) {
    return {{"", fmt::format("{} is not valid JSON: {}", file.string(), error.what())}};
  }
  if (root.is_object() && root.contains(std::string(documentId)))
    return ValidateDatabase(root, documentId);
  if (root.is_object()) {
    for (const common::FieldInfo* field : DefinitionData::TwAllFields())
      if (root.contains(field->name())) return ValidateDefinitions(root);
  }
  return {{"", fmt::format("{} holds neither a database with the definitions node \"{}\" nor a "
                           "definitions node",
                           file.string(), documentId)}};
}

}  // namespace tw::game
