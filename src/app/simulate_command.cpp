// The simulate command: start-up, then stages played frame by frame, watched through the battle
// controller's stage-end event.
#include "app/simulate_command.hpp"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/content_assembly.hpp"
#include "app/program.hpp"
#include "app/resource_report.hpp"
#include "app/service_setup.hpp"
#include "app/stage_start.hpp"
#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/model/game_model.hpp"
#include "platform/dispatch/service_pump.hpp"

namespace tw::app {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Start-up reads files or the network; a network that never answers must not hang the run.
constexpr auto kStartUpWallLimit = std::chrono::seconds(60);

// Seconds of game time, to the millisecond, so that the lines read plainly.
double RoundedSeconds(double seconds) { return std::round(seconds * 1000) / 1000; }

// Runs frames until the host has started or failed; the reason on failure.
std::optional<std::string> StartUp(engine::World& world, common::AppController& host) {
  std::optional<std::string> failure;
  engine::HandlerId failed = host.OnFailed.Add([&failure](const std::string& e) { failure = e; });
  auto deadline = std::chrono::steady_clock::now() + kStartUpWallLimit;
  while (!host.IsInitialized() && !failure) {
    if (std::chrono::steady_clock::now() > deadline) {
      failure = "start-up did not finish within a minute";
      break;
    }
    world.Step();
    // Network answers come in their own time; frames need not spin meanwhile.
    if (!host.IsInitialized() && !failure)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  host.OnFailed.Remove(failed);
  return failure;
}

// A hero's expected damage per second with its battle item at `itemLevel`: the hit before
// critical hits, times the attack rate, times the average gain of a critical hit.
double ExpectedDamagePerSecond(const game::HeroDefinition& hero,
                               const game::HeroItemDefinition& item, int32_t itemLevel) {
  const double level = itemLevel;
  const double hit = hero.DamageByHeroLevel() + item.damage_base_incr * level;
  const double rate = hero.attacks_per_second + item.attacks_per_second_incr * level;
  const double chance =
      std::clamp(hero.critical_chance + item.critical_chance_incr * level, 0.0, 1.0);
  const double critical = hero.critical_damage + item.critical_damage_incr * level;
  return std::max(0.0, hit) * std::max(0.0, rate) * (1 + chance * (critical - 1));
}

// What all the stages of a run add up to.
struct Totals {
  int32_t stages = 0;
  int32_t victories = 0;
  int32_t defeats = 0;
  double seconds = 0;
  int64_t spawned = 0;
  int64_t killed = 0;
  int64_t leaked = 0;
  int32_t resets = 0;
  int32_t itemLevelsBought = 0;
};

// Plays stages on a started application and prints what happened.
class Simulation {
 public:
  Simulation(engine::World& world, common::AppController& host, const SimulateRequest& request,
             bool reportResources, std::ostream& out)
      : world_(world),
        host_(host),
        request_(request),
        reportResources_(reportResources),
        out_(out),
        battle_(*host.GetExtension<game::Game>()),
        model_(*host.GetExtension<game::GameModel>()) {
    stageEnded_ =
        battle_.StageEnded.Add([this](const game::StageOutcome& outcome) { Report(outcome); });
  }
  ~Simulation() { battle_.StageEnded.Remove(stageEnded_); }
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // 0 once every stage has been played; 1 with the reason in `error`.
  int Run(std::string& error) {
    if (!PressStartButton(host_)) battle_.BeginNewGame();
    stageStart_ = world_.time().time();
    while (totals_.stages < request_.stages) {
      if (!battle_.activeScenario() && !BeginAfterDefeat()) {
        error = fmt::format("stage def id {} (stage index {}) cannot begin",
                            model_.CurrentStageId(), model_.CurrentStageIndex());
        return 1;
      }
      if (request_.policy != GoldPolicy::None) BuyCheapestHeroLevel();
      if (request_.policy == GoldPolicy::Full) BuyBestHeroItemLevel();
      world_.Step();
      if (battle_.activeScenario() && StageSeconds() > request_.stageTimeLimit) {
        const auto& stage = battle_.activeScenario()->stageDefinition();
        error = fmt::format(
            "stage def id {} (stage index {}) did not end within {} s of game time "
            "(--stage-time-limit)",
            stage.def_id, model_.CurrentStageIndex(), request_.stageTimeLimit);
        return 1;
      }
    }
    PrintSummary();
    return 0;
  }

 private:
  double StageSeconds() const { return world_.time().time() - stageStart_; }

  // After a defeat the end-of-game popup's button begins the stage that the model now names;
  // a reset first makes that the first stage, as confirming the reset popup does.
  bool BeginAfterDefeat() {
    if (resetDue_) Reset();
    if (!PressEndGameButton(host_)) battle_.BeginNewGame();
    stageStart_ = world_.time().time();
    return battle_.activeScenario() != nullptr;
  }

  // Raised inside the frame; after a victory the next stage begins in the same frame.
  void Report(const game::StageOutcome& outcome) {
    if (totals_.stages >= request_.stages) return;
    double seconds = RoundedSeconds(StageSeconds());
    stageStart_ = world_.time().time();
    ++totals_.stages;
    ++(outcome.victory ? totals_.victories : totals_.defeats);
    NoteOutcomeForReset(outcome);
    totals_.seconds += seconds;
    totals_.spawned += outcome.stats.spawned;
    totals_.killed += outcome.stats.killed;
    totals_.leaked += outcome.stats.leaked;
    OrderedJson line;
    line["stage_index"] = outcome.stageIndex;
    line["stage_def_id"] = outcome.stageDefId;
    line["result"] = outcome.victory ? "victory" : "defeat";
    line["seconds"] = seconds;
    line["spawned"] = outcome.stats.spawned;
    line["killed"] = outcome.stats.killed;
    line["leaked"] = outcome.stats.leaked;
    AddCurrencies(line);
    if (reportResources_) {
      ResourceUse use = MeasureResources();
      line["live_objects"] = use.liveObjects;
      line["peak_rss_kib"] = use.peakResidentKib;
    }
    out_ << line.dump() << '\n' << std::flush;
  }

  void PrintSummary() {
    OrderedJson summary;
    summary["stages"] = totals_.stages;
    summary["victories"] = totals_.victories;
    summary["defeats"] = totals_.defeats;
    summary["seconds"] = RoundedSeconds(totals_.seconds);
    summary["spawned"] = totals_.spawned;
    summary["killed"] = totals_.killed;
    summary["leaked"] = totals_.leaked;
    summary["final_stage_index"] = model_.CurrentStageIndex();
    summary["final_stage_def_id"] = model_.CurrentStageId();
    AddCurrencies(summary);
    if (request_.policy == GoldPolicy::Full) {
      summary["resets"] = totals_.resets;
      summary["item_levels_bought"] = totals_.itemLevelsBought;
      summary["sum_of_max_stages_reached"] = model_.SumOfMaxStagesReached();
    }
    out_ << OrderedJson{{"summary", summary}}.dump() << '\n' << std::flush;
  }

  void AddCurrencies(OrderedJson& line) const {
    line["gold"] = model_.GoldAmount().get_str();
    line["gems"] = model_.GemsAmount();
  }

  // The greedy policy: of the levels the gold buys, the cheapest; ties go to the hero listed
  // first.
  void BuyCheapestHeroLevel() {
    const auto* definitions = game::DefinitionsManager::Of(&host_);
    const auto* heroes =
        definitions ? definitions->GetDefinitions<game::HeroDefinition>() : nullptr;
    if (!heroes) return;
    std::optional<int32_t> cheapest;
    int32_t lowestCost = std::numeric_limits<int32_t>::max();
    for (const auto& hero : *heroes) {
      if (!hero || !model_.CanUpdateHero(hero->def_id, 1)) continue;
      int32_t cost = model_.GetHeroUpgradeCost(hero->def_id, 1);
      if (!cheapest || cost < lowestCost) {
        cheapest = hero->def_id;
        lowestCost = cost;
      }
    }
    if (cheapest) model_.UpdateHeroLevel(*cheapest, 1);
  }

  // The full policy's gems: of the battle items the gems buy, the level that raises its hero's
  // expected damage per second the most for each gem, as the hero items screen sells it. Items
  // outside the battle slot change no battle number and are never bought.
  void BuyBestHeroItemLevel() {
    const auto* definitions = game::DefinitionsManager::Of(&host_);
    const auto* heroes =
        definitions ? definitions->GetDefinitions<game::HeroDefinition>() : nullptr;
    if (!heroes) return;
    const game::HeroDefinition* bestHero = nullptr;
    const game::HeroItemDefinition* bestItem = nullptr;
    double bestGain = 0;
    for (const auto& hero : *heroes) {
      if (!hero) continue;
      const auto& items = hero->heroItems();
      auto found = items.find(game::HeroDefinition::kBattleItemSlot);
      if (found == items.end() || !found->second) continue;
      const game::HeroItemDefinition& item = *found->second;
      if (item.levelup_gem_price <= 0 || int64_t{model_.GemsAmount()} - item.levelup_gem_price < 0)
        continue;
      const int32_t level = model_.GetHeroItemLevel(hero->def_id, item.def_id);
      const double now = ExpectedDamagePerSecond(*hero, item, level);
      const double next = ExpectedDamagePerSecond(*hero, item, level + 1);
      if (now <= 0) continue;
      const double gain = (next / now - 1) / item.levelup_gem_price;
      if (gain > bestGain) {
        bestGain = gain;
        bestHero = hero.get();
        bestItem = &item;
      }
    }
    if (!bestItem) return;
    model_.AddGems(-bestItem->levelup_gem_price);
    model_.SetHeroItemLevel(bestHero->def_id, bestItem->def_id,
                            model_.GetHeroItemLevel(bestHero->def_id, bestItem->def_id) + 1);
    ++totals_.itemLevelsBought;
  }

  // The full policy resets at a defeat while the stage lost before has not been won since: two
  // defeats in a row, or the same stage lost again after a win of the stage before it, to which
  // each defeat sends the player back.
  void NoteOutcomeForReset(const game::StageOutcome& outcome) {
    if (request_.policy != GoldPolicy::Full) return;
    if (outcome.victory) {
      if (outcome.stageIndex >= lostStageIndex_) lostStageIndex_ = 0;
      return;
    }
    if (lostStageIndex_ != 0) {
      resetDue_ = true;
      lostStageIndex_ = 0;
    } else {
      lostStageIndex_ = outcome.stageIndex;
    }
  }

  void Reset() {
    resetDue_ = false;
    const int32_t reachedIndex = model_.CurrentStageIndex();
    model_.Reset();
    ++totals_.resets;
    OrderedJson line;
    line["stage_index"] = reachedIndex;
    line["sum_of_max_stages_reached"] = model_.SumOfMaxStagesReached();
    out_ << OrderedJson{{"reset", line}}.dump() << '\n' << std::flush;
  }

  engine::World& world_;
  common::AppController& host_;
  const SimulateRequest& request_;
  bool reportResources_;
  std::ostream& out_;
  game::Game& battle_;
  game::GameModel& model_;
  engine::HandlerId stageEnded_ = 0;
  double stageStart_ = 0;  // game time at which the current stage began
  Totals totals_;
  int32_t lostStageIndex_ = 0;  // a stage lost and not won since, 0 for none
  bool resetDue_ = false;
};

}  // namespace

int RunSimulate(const Options& options, const SimulateRequest& request, std::ostream& out,
                std::ostream& err) {
  engine::log::SetThreshold(options.logLevel);
  // Sounds never open a device; nothing starts SDL's video.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::World world;
  ApplyRunOptions(options, /*headless=*/true, world);
  std::string error;
  auto services = ResolveServiceSettings(options, error);
  if (!services) {
    fmt::print(err, "tilewarden simulate: {}\n", error);
    return 2;
  }
  auto sandbox = ResolveSandboxSettings(options, error);
  if (!sandbox) {
    fmt::print(err, "tilewarden simulate: {}\n", error);
    return 2;
  }
  world.AddPhaseHook(engine::FramePhase::Input,
                     [&pump = platform::ServicePump::Of(world)] { pump.Poll(); });
  common::AppController& host = AssembleApplication(world, *services, options.battle, *sandbox);
  if (auto failure = StartUp(world, host)) {
    fmt::print(err, "tilewarden simulate: start-up failed: {}\n", *failure);
    return 1;
  }
  if (!host.GetExtension<game::Game>() || !host.GetExtension<game::GameModel>()) {
    fmt::print(err, "tilewarden simulate: the application has no battle to play\n");
    return 1;
  }
  Simulation simulation(world, host, request, options.reportResources, out);
  int code = simulation.Run(error);
  if (code != 0) fmt::print(err, "tilewarden simulate: {}\n", error);
  engine::Application::OnQuitting().Invoke();  // as the game does when it exits
  return code;
}

}  // namespace tw::app
