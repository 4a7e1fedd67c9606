// The definitions check: binding's report of what it could not bind, then the rules binding does
// not know (references between records, ranges, routes) over the bound records.
#include "game/data/definitions_validator.hpp"

#include <fmt/format.h>

#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "common/data/binding_report.hpp"
#include "common/data/json_value.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definition_paths.hpp"
#include "game/data/definitions_board_check.hpp"
#include "game/data/id_list.hpp"

namespace tw::game {
namespace {

using Json = nlohmann::ordered_json;

std::string JsonTypeName(const Json& json) {
  // The order matters, since a whole number also passes `is_number`: 3 gives "whole number", 3.5
  // gives "number", and anything else gets the library's own name for its type.
  if (json.is_number_integer()) return "whole number";
  if (json.is_number()) return "number";
  return json.type_name();
}

// Holds no data; passing a value of it lets a member template deduce the record kinds and run once
// for each by a fold.
template <typename... Rs>
struct KindList {};

// Every kind of the container, in its field order.
using AllKinds =
    KindList<GameplanDefinition, PlanPlacementDefinition, PlanObjectDefinition, StageDefinition,
             SequenceDefinition, EnemyDefinition, HeroDefinition, HeroItemDefinition,
             LevelFunctionDefinition, ChestDefinition, CurrencyDefinition, PriceCategoryDefinition,
             ShopItemDefinition, PackDefinition, ConstantDefinition>;

// The rules binding does not have, run over the bound records; binding's own problems come
// first, from its report.
class Validator {
 public:
  // Keeps references only, so the container and the report must outlive the validator.
  Validator(const DefinitionData& data, const common::BindingReport& report)
      : data_(data), report_(report) {}

  // Each check appends to the same list, so the order of calls is the order in which problems are
  // printed. A check that needs a list which was not bound returns or skips that rule, because the
  // list itself is reported by binding or by `CheckListsPresent`; this avoids one false problem
  // per record.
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
    // Moves the list out, so a validator is good for one run.
    return std::move(problems_);
  }

 private:
  void Add(std::string path, std::string message) {
    problems_.push_back({std::move(path), std::move(message)});
  }
  // A list left unbound without a word from binding had no key at all.
  template <typename... Rs>
  void CheckListsPresent(KindList<Rs...>) {
    auto check = [this](const std::string& name, bool bound) {
      // A key that was there but could not be bound already has its problem in the report, at the
      // list or below it; calling it missing as well would mislead.
      if (!bound && !report_.HasProblemAtOrBelow(PathOf(name)))
        Add(PathOf(name), "the list is missing: no record of this kind can be found");
    };
    (check(ListName<Rs>(), ListOf<Rs>() != nullptr), ...);
  }

  // ---- references between records ----

  void CheckBoards() {
    std::vector<DefinitionProblem> boards = CheckDefinitionBoards(data_);
    problems_.insert(problems_.end(), std::make_move_iterator(boards.begin()),
                     std::make_move_iterator(boards.end()));
  }

  void CheckPlanObjects() {
    // An object may be placeable on objects that come later in the list, so the ids of the whole
    // list are gathered before the first record is checked.
    const auto* objects = Bound(data_.Plan_objects);
    if (objects == nullptr) return;
    const std::string& list = ListName<PlanObjectDefinition>();
    const std::set<int32_t> objectIds = IdsOf(data_.Plan_objects);
    const std::set<int32_t> heroIds = IdsOf(data_.Heroes);
    for (size_t i = 0; i < objects->size(); ++i) {
      const PlanObjectDefinition& object = *(*objects)[i];
      CheckIdList(PathOf(list, i, "is_placeable_on_id"), object.is_placeable_on_id, objectIds,
                  "plan object");
      // `ae_id` is taken for a hero id only when `ae_type` marks a hero slot. The test of the hero
      // list tells an unbound list, where nothing can be said, from an empty one, where every hero
      // slot is reported.
      if (object.ae_type == PlanObjectDefinition::HeroSlot_AE_Type && data_.Heroes &&
          !heroIds.contains(object.ae_id))
        Add(PathOf(list, i, "ae_id"), fmt::format("hero slot names no hero (id {})", object.ae_id));
    }
  }

  void CheckIdList(const std::string& path, const std::string& text, const std::set<int32_t>& known,
                   std::string_view what) {
    // Unreadable pieces and unknown ids are reported separately from one parse, so a bad piece
    // does not hide a dangling id in the same text.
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
    // Stages name waves by `wawe_id`, not by a sequence's `def_id`. Several sequences may share
    // one `wawe_id`; the set folds them, and a single sequence is enough for the wave to exist.
    std::set<int32_t> waveIds;
    if (data_.Waves)
      for (const auto& sequence : *data_.Waves) waveIds.insert(sequence->wawe_id);
    for (size_t i = 0; i < stages->size(); ++i) {
      const StageDefinition& stage = *(*stages)[i];
      // Needs its own case: an empty text has no piece to complain about and would otherwise pass.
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
      // Holds for the last stage too: there is no value meaning "no next stage", so it must name
      // some stage of the list, and its own id is accepted.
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
      // The reference is to the enemy's `def_id`; with a bound but empty enemy list each sequence
      // is reported.
      const int32_t enemy = (*sequences)[i]->enemy_def_id;
      if (!enemyIds.contains(enemy))
        Add(PathOf(list, i, "enemy_def_id"), fmt::format("names no enemy (id {})", enemy));
    }
  }

  void CheckHeroItems() {
    const auto* items = Bound(data_.Hero_items);
    if (items == nullptr || !data_.Heroes) return;
    const std::string& list = ListName<HeroItemDefinition>();
    // Items point to their hero by name, not by id, so renaming a hero breaks its items unless
    // their `hero_name` changes with it.
    std::set<std::string> heroNames;
    for (const auto& hero : *data_.Heroes) heroNames.insert(hero->name);
    std::map<std::pair<std::string, int32_t>, size_t> slots;
    for (size_t i = 0; i < items->size(); ++i) {
      const HeroItemDefinition& item = *(*items)[i];
      if (!heroNames.contains(item.hero_name)) {
        Add(PathOf(list, i, "hero_name"), fmt::format("names no hero (\"{}\")", item.hero_name));
        // An item of an unknown hero is left out of the slot map, so it gets this one problem and
        // no second one about its slot.
        continue;
      }
      // The first item keeps the pair of hero and slot. If records 0 and 4 are both for hero
      // "mage", slot 1, record 4 is reported and names item 0; the same item in slot 2 would pass.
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
    // Maps each stat to its first record, which is the one used; the two steps below rely on that.
    std::map<std::string, size_t> firstOfStat;
    for (size_t i = 0; i < functions->size(); ++i) {
      auto [first, inserted] = firstOfStat.try_emplace((*functions)[i]->stat, i);
      if (!inserted)
        Add(PathOf(list, i, "stat"),
            fmt::format("\"{}\" is already computed by record {}; this one is never used",
                        first->first, first->second));
    }
    // A missing function has no record to point at, so the problem sits at the list's path. An
    // empty list gives three problems, one per stat.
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
      // Looks only at the first record of the stat, since later ones are already reported as
      // unused. A stat with no record is skipped here, having been reported just above.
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
      // Price 0 passes without a lookup; what such an offer needs instead is checked in
      // `CheckRewardedVideos`.
      if (price != 0 && !prices.contains(price))
        Add(PathOf(list, i, "price_id"), fmt::format("names no price category (id {})", price));
    }
  }

  // ---- values the game cannot play with ----

  // One problem per record of kind R whose `member` fails `ok`, at that field's path.
  template <typename R, typename V, typename Ok>
  void RequireOfEach(V R::*member, std::string_view field, Ok ok, std::string_view rule) {
    // Only the type R is known here, so the list is found through `ListOf` rather than by naming a
    // field of the container. An unbound list yields no problem.
    const auto* records = ListOf<R>();
    if (records == nullptr) return;
    for (size_t i = 0; i < records->size(); ++i) {
      const V& value = (*records)[i].get()->*member;
      if (ok(value)) continue;
      // Texts are quoted so that an empty or blank value can be seen in the message. A number is
      // printed bare: an `amount` of -2 gives "is -2; must not be negative".
      if constexpr (std::is_same_v<V, std::string>)
        Add(PathOf(ListName<R>(), i, field), fmt::format("is \"{}\"; {}", value, rule));
      else
        Add(PathOf(ListName<R>(), i, field), fmt::format("is {}; {}", value, rule));
    }
  }

  void CheckValues() {
    // These three build the tests handed to `RequireOfEach`. Each keeps its limit by value, so the
    // test stays valid after the call that made it; `above` excludes the limit and `atLeast`
    // includes it.
    auto above = [](auto limit) { return [limit](auto value) { return value > limit; }; };
    auto atLeast = [](auto limit) { return [limit](auto value) { return value >= limit; }; };
    auto oneOf = [](std::initializer_list<std::string_view> texts) {
      // The set copies the views, not the characters, so the texts given must outlive the test, as
      // the constants of the record classes do. The comparison is exact, including upper and lower
      // case.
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
    // Both ends are allowed: 0 never and 1 always are valid chances, while 25 meant as a
    // percentage is reported.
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
          // Tries the text as a format with one argument, the way to find errors before it is
          // shown. "{0} hits harder" passes; "{1}" throws because there is no second argument, and
          // so does a lone "{". `fmt::runtime` is needed because the text is not known when
          // compiling.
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
    // The remaining rules compare two fields or several records, which `RequireOfEach` cannot do
    // with its one member per record.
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
      // Both fields decide together: a cool-down of 0 is fine for an offer with a store price and
      // a problem only with `price_id` 0. The list of price categories is not needed, so this runs
      // even when that one is unbound.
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
      // The first category keeps the name, and each later one with it is reported against that
      // first record, not against its nearest neighbour.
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
    // Gathers the heroes that have a slot 1 item, then looks for heroes outside the set. A hero
    // with items only in other slots is reported, and with a bound but empty item list every hero
    // is.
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
    // Here an empty gameplan list is passed over, while an empty stage list below does get its
    // problem.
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
    // Decided when compiling: for these three kinds the lookup code below is not even
    // instantiated. A kind that starts to be looked up by `def_id` must be taken out of this
    // condition.
    if constexpr (std::is_same_v<R, PlanPlacementDefinition> ||
                  std::is_same_v<R, SequenceDefinition> ||
                  std::is_same_v<R, LevelFunctionDefinition>) {
      return;
    } else {
      const auto* records = ListOf<R>();
      if (records == nullptr) return;
      std::map<int32_t, size_t> first;
      for (size_t i = 0; i < records->size(); ++i) {
        // With the ids 7, 8, 7 the record at index 2 is reported and names record 0. A third 7
        // would name record 0 as well.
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
    // Finds the field by the kind's list name, so the name must match a field that really holds
    // `RecordList<R>`; the type passed to `Pointer` comes from R, not from the field.
    const common::FieldInfo* field = DefinitionData::TwAllFields().Find(ListName<R>());
    const auto* list = field ? field->Pointer<RecordList<R>>(data_) : nullptr;
    // An unknown field and an unbound list both give null. A bound list without records is not
    // null, so callers can tell missing from empty.
    return list && *list ? &**list : nullptr;
  }

  const DefinitionData& data_;
  const common::BindingReport& report_;
  std::vector<DefinitionProblem> problems_;
};

}  // namespace

std::string ToString(const DefinitionProblem& problem) {
  // A problem at the root has an empty path and is shown as "/", so a line never starts with the
  // colon.
  return (problem.path.empty() ? std::string("/") : problem.path) + ": " + problem.message;
}

namespace {

// The record field ("/Heroes/3/skill_id") a deeper path lies in, which is what an editor fixes.
std::string RecordFieldOf(const std::string& path) {
  // Moves from slash to slash, at most three times. In "/Heroes/3/skill_id/0" `end` goes 0, 7, 9,
  // 18, and the first 18 characters are "/Heroes/3/skill_id". A shorter path such as "/Heroes/3"
  // reaches npos and is returned whole; the test for npos stops the loop before `end + 1` would
  // wrap to 0 and search from the start again.
  size_t end = 0;
  for (int token = 0; token < 3 && end != std::string::npos; ++token) end = path.find('/', end + 1);
  return path.substr(0, end);
}

}  // namespace

// The common end of both ways in: the start-up check passes the loaded container with its
// `loadReport`, and `ValidateDefinitions` passes one it has just bound. The report must belong to
// that same binding, or lists would be called missing wrongly.
std::vector<DefinitionProblem> CheckBoundDefinitions(const DefinitionData& data,
                                                     const common::BindingReport& report) {
  return Validator(data, report).Run();
}

// Goes from JSON to a snapshot, from the snapshot to bound records, and then to the rules. Paths
// start at the definitions node, as "/Heroes/3/skill_id".
std::vector<DefinitionProblem> ValidateDefinitions(const nlohmann::ordered_json& definitions) {
  if (!definitions.is_object())
    return {{"", "the definitions must be an object holding one list per record kind, found " +
                     JsonTypeName(definitions)}};
  common::Snapshot snapshot;
  try {
    snapshot = common::SnapshotFromJson(definitions);
  } catch (const common::JsonValueError& error) {
    // A node that cannot become a snapshot ends the check with this single problem, since there
    // are no records to run the rules on. The path is cut back to the record's field.
    return {{RecordFieldOf(error.path()),
             std::string("cannot be read as definitions: ") + error.what()}};
  }
  // The game binds the same node with the report echoing to the log; the check keeps it quiet.
  auto data = std::make_shared<DefinitionData>();
  common::BindingReport report(common::BindingReport::Echo::Off);
  // Must come before the check: binding fills both the records and the report that the validator
  // reads.
  data->BindFromSnapshot(snapshot, report);
  return CheckBoundDefinitions(*data, report);
}

std::vector<DefinitionProblem> ValidateDefinitionsNode(const nlohmann::ordered_json& definitions,
                                                       std::string_view documentId) {
  // Built the same way as in the start-up check, so both print the same path for the same problem.
  const std::string prefix = "/" + common::JsonPointerToken(documentId);
  std::vector<DefinitionProblem> problems = ValidateDefinitions(definitions);
  // With the id "Definitions", "/Heroes/3/skill_id" becomes "/Definitions/Heroes/3/skill_id", and
  // a problem of the whole node, whose path is empty, becomes "/Definitions".
  for (auto& problem : problems) problem.path = prefix + problem.path;
  return problems;
}

}  // namespace tw::game
