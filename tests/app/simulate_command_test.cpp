// `tilewarden simulate`: the lines it prints, the same bytes for the same seed, runs chained
// through the save, a stage that does not end in time, its options (bad ones are with the
// command line's), and the shipped stages played with and without spending gold.
#include "app/simulate_command.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/command_line.hpp"
#include "engine/log.hpp"
#include "platform/settings/service_settings.hpp"
#include "support/json_text.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

// What one run left behind. The exit code stays -1 when the command line was refused and nothing
// ran, so a test that expects 0 or 1 fails.
struct SimulateRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<nlohmann::ordered_json> lines;  // every line of `out`, parsed
};

// Each test gets a new fixture and so an empty data folder, while several runs within one test
// share that folder and its save.
class SimulateCommandTest : public ::testing::Test {
 protected:
  // One run in this process, as `tilewarden simulate ARGS --data-dir DIR` would make it.
  SimulateRun Simulate(std::vector<std::string> arguments,
                       const platform::testing::ScratchDir* folder = nullptr) {
    arguments.insert(arguments.begin(), "simulate");
    arguments.push_back("--data-dir");
    // Without a folder of its own the run uses the fixture's, and goes on from whatever save is
    // there.
    arguments.push_back((folder ? *folder : dataDir).path().string());
    ParseResult parsed = ParseCommandLine(arguments);
    SimulateRun run;
    // ASSERT macros cannot be used in a function that returns a value, so the refusal is recorded
    // with ADD_FAILURE and the untouched run is returned.
    if (parsed.exitCode || !parsed.simulate) {
      ADD_FAILURE() << "the command line was refused: " << parsed.output;
      return run;
    }
    std::ostringstream out, err;
    run.exitCode = RunSimulate(parsed.options, *parsed.simulate, out, err);
    run.out = out.str();
    run.err = err.str();
    std::istringstream text(run.out);
    // Every line of standard output goes through the JSON parser. The newline that ends the last
    // line does not produce an extra empty one.
    for (std::string line; std::getline(text, line);)
      run.lines.push_back(test_support::ParseJson(line));
    return run;
  }

  // The stage lines of a run, without its summary.
  static std::vector<nlohmann::ordered_json> Stages(const SimulateRun& run) {
    std::vector<nlohmann::ordered_json> stages;
    // The summary is told apart by its single "summary" key, not by its position, so this also
    // works for a run that stopped before printing one.
    for (const auto& line : run.lines)
      if (!line.contains("summary")) stages.push_back(line);
    return stages;
  }

  engine::log::Capture capture;
  platform::testing::ScratchDir dataDir;
};

// An ordered_json object keeps its keys in the order of the text, so comparing this list with an
// expected one checks the order of the fields as well as their names.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// A save at the first stage with 2300 gold and no hero levelled yet.
void WriteSaveWithGold(const platform::testing::ScratchDir& folder) {
  folder.Write("Zorbel_local.data",
               R"({"current_board":1,"current_stage_def_id":1,"current_stage_index":1,)"
               R"("sum_of_max_stages_reached":0,"gold_amount":"2300","gem_amount":0,"heroes":[]})");
}

// A save at the first stage with `gems` gems, no gold and no hero levelled yet.
void WriteSaveWithGems(const platform::testing::ScratchDir& folder, int gems) {
  folder.Write("Zorbel_local.data",
               R"({"current_board":1,"current_stage_def_id":1,"current_stage_index":1,)"
               R"("sum_of_max_stages_reached":0,"gold_amount":"0","gem_amount":)" +
                   std::to_string(gems) + R"(,"heroes":[]})");
}

// Item levels by (hero def_id, item def_id) in a save file.
std::map<std::pair<int, int>, int> SavedItemLevels(const std::filesystem::path& file) {
  std::map<std::pair<int, int>, int> levels;
  const nlohmann::ordered_json save = test_support::ReadJsonFile(file);
  for (const auto& hero : save["heroes"]) {
    if (hero.is_null() || !hero.contains("items")) continue;
    for (const auto& item : hero["items"])
      if (!item.is_null() && item["level"].get<int>() > 0)
        levels[{hero["defId"].get<int>(), item["defId"].get<int>()}] = item["level"].get<int>();
  }
  return levels;
}

TEST_F(SimulateCommandTest, PrintsOneLinePerStageThenASummary) {
  SimulateRun run = Simulate({"--stages", "2", "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Two stage lines and the summary.
  ASSERT_EQ(run.lines.size(), 3u) << run.out;
  const std::vector<std::string> stageKeys{"stage_index", "stage_def_id", "result",
                                           "seconds",     "spawned",      "killed",
                                           "leaked",      "gold",         "gems"};
  for (size_t i = 0; i < 2; ++i) {
    const auto& line = run.lines[i];
    EXPECT_EQ(KeysOf(line), stageKeys) << line.dump();
    EXPECT_TRUE(line["result"] == "victory" || line["result"] == "defeat") << line.dump();
    EXPECT_TRUE(line["gold"].is_string()) << line.dump();
    EXPECT_GT(line["seconds"].get<double>(), 0) << line.dump();
    EXPECT_TRUE(line["gems"].is_number_integer()) << line.dump();
  }
  // A fresh save starts at the first stage; each stage's line names the stage it played.
  EXPECT_EQ(run.lines[0]["stage_index"], 1);
  const auto& summary = run.lines[2]["summary"];
  EXPECT_EQ(KeysOf(summary),
            (std::vector<std::string>{"stages", "victories", "defeats", "seconds", "spawned",
                                      "killed", "leaked", "final_stage_index", "final_stage_def_id",
                                      "gold", "gems"}));
  EXPECT_EQ(summary["stages"], 2);
  // Each stage played counts as either a victory or a defeat, so the two add up to the number of
  // stages.
  EXPECT_EQ(summary["victories"].get<int>() + summary["defeats"].get<int>(), 2);
  // Gold and gems are balances: the summary repeats those of the last stage. Spawned is a count
  // for each stage, so there the summary holds the sum.
  EXPECT_EQ(summary["gold"], run.lines[1]["gold"]);
  EXPECT_EQ(summary["gems"], run.lines[1]["gems"]);
  EXPECT_EQ(summary["spawned"],
            run.lines[0]["spawned"].get<int>() + run.lines[1]["spawned"].get<int>());
}

TEST_F(SimulateCommandTest, ReportingResourcesAddsTheObjectCountAndThePeakMemory) {
  // Simulate() does not hand back the parsed options, so the flag itself is checked with a
  // separate parse.
  ParseResult parsed = ParseCommandLine({"simulate", "--report-resources"});
  EXPECT_TRUE(parsed.options.reportResources);
  SimulateRun run = Simulate({"--stages", "1", "--seed", "1", "--report-resources"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u) << run.out;
  const auto& line = run.lines[0];
  auto keys = KeysOf(line);
  // Guards the step back of two from the end in the next check, which needs at least two keys.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ((std::vector<std::string>(keys.end() - 2, keys.end())),
            (std::vector<std::string>{"live_objects", "peak_rss_kib"}));
  // The board's tiles and heroes alone are objects; a process holds more than a MiB.
  EXPECT_GT(line["live_objects"].get<int>(), 96) << line.dump();
  // The value is in KiB, so 1024 is one MiB.
  EXPECT_GT(line["peak_rss_kib"].get<int64_t>(), 1024) << line.dump();
  EXPECT_FALSE(run.lines[1]["summary"].contains("live_objects"));
}

TEST_F(SimulateCommandTest, TheSameSeedGivesTheSameBytes) {
  // The second run needs its own folder: the first one changes the save in its folder, and a run
  // started there would begin from a different state. Both folders get the same 100 gold, so that
  // the greedy policy has something to spend.
  platform::testing::ScratchDir otherFolder;
  WriteSaveWithGold(dataDir);
  WriteSaveWithGold(otherFolder);
  SimulateRun first = Simulate({"--stages", "2", "--seed", "5", "--policy", "greedy"});
  SimulateRun second =
      Simulate({"--stages", "2", "--seed", "5", "--policy", "greedy"}, &otherFolder);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The raw text is compared rather than the parsed lines, so the order of fields and the way
  // numbers are written must match too.
  EXPECT_EQ(first.out, second.out);
}

// The golden battle: five greedy stages from a fresh save, byte for byte. A change of the battle,
// the content or the random draws shows here; when it is meant, refresh the golden with
//   build/dev/tilewarden simulate --stages 5 --policy greedy --seed 1 --data-dir "$(mktemp -d)"
// written to tests/app/golden/simulate_greedy_seed1.jsonl, and say in the commit what changed
// the battle.
TEST_F(SimulateCommandTest, FiveGreedyStagesGiveTheGoldenLines) {
  std::ifstream file(std::filesystem::path(TW_TESTS_DIR) / "app/golden/simulate_greedy_seed1.jsonl",
                     std::ios::binary);
  ASSERT_TRUE(file) << "the golden file is missing";
  std::string golden((std::istreambuf_iterator<char>(file)), {});
  SimulateRun run = Simulate({"--stages", "5", "--policy", "greedy", "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, golden);
}

TEST_F(SimulateCommandTest, ARunGoesOnFromTheSaveTheLastOneLeft) {
  SimulateRun first = Simulate({"--stages", "1"});
  SimulateRun second = Simulate({"--stages", "1"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto& finished = first.lines.back()["summary"];
  auto firstStages = Stages(first), secondStages = Stages(second);
  ASSERT_EQ(firstStages.size(), 1u) << first.out;
  ASSERT_EQ(secondStages.size(), 1u) << second.out;
  // The summary's final stage is the one to be played next, not the one just finished. From a
  // fresh save, a victory at stage 1 gives a final index of 2, and the second run starts at 2.
  EXPECT_EQ(secondStages[0]["stage_index"], finished["final_stage_index"]);
  EXPECT_EQ(secondStages[0]["stage_def_id"], finished["final_stage_def_id"]);
  // Gems earned in the first run are still there.
  EXPECT_GE(secondStages[0]["gems"].get<int>(), firstStages[0]["gems"].get<int>());
  // The first stage may end either way, as no seed or policy is set here. Only a victory fixes the
  // next index in advance; after a defeat the checks above still tie the second run to the
  // summary.
  if (firstStages[0]["result"] == "victory") {
    EXPECT_EQ(secondStages[0]["stage_index"].get<int>(),
              firstStages[0]["stage_index"].get<int>() + 1);
  }
}

TEST_F(SimulateCommandTest, AStageThatRunsPastTheTimeLimitStopsTheRunWithOne) {
  SimulateRun run = Simulate({"--stages", "3", "--stage-time-limit", "0.5"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("did not end within 0.5 s of game time"), std::string::npos) << run.err;
  // Three stages were asked for, but the first one to run over the limit ends the run, and the
  // unfinished stage gets no line.
  EXPECT_TRUE(Stages(run).empty()) << run.out;
}

TEST_F(SimulateCommandTest, AStartUpThatFailsExitsWithOne) {
  SimulateRun run = Simulate({"--definitions", "/no/such/database.json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("start-up failed"), std::string::npos) << run.err;
  // The failure is told on the error stream only, so a reader of standard output never meets half
  // a result.
  EXPECT_TRUE(run.out.empty()) << run.out;
}

// The shipped database with enemies that drop no gold, so that a run spends only the save's.
std::string DatabaseWithoutGoldDrops(const platform::testing::ScratchDir& folder) {
  nlohmann::ordered_json database = test_support::ReadJsonFile(test_support::ShippedDatabase());
  for (auto& enemy : database[std::string(platform::kDefaultDefinitionsDocumentId)]["Enemies"])
    enemy["gold_drop_base"] = 0;
  auto file = folder.path() / "no-gold-drops.json";
  std::ofstream(file) << database.dump();
  // The path points into the caller's folder, so that folder has to outlive the run that reads the
  // file.
  return file.string();
}

TEST_F(SimulateCommandTest, TheGreedyPolicyBuysTheCheapestLevelsTheGoldAffords) {
  WriteSaveWithGold(dataDir);
  platform::testing::ScratchDir databaseDir;
  SimulateRun run =
      Simulate({"--policy", "greedy", "--definitions", DatabaseWithoutGoldDrops(databaseDir)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The shipped price of a level is ceil(170 + 120x + 10x^2.2) at level x: 300 from level 1,
  // 456 from level 2. Every hero goes to level 2 first (the first listed winning ties), then the
  // first hero once more: 6 × 300 + 456 = 2256.
  EXPECT_EQ(run.lines.back()["summary"]["gold"], "44") << run.out;
  auto save = test_support::ReadJsonFile(dataDir.path() / "Zorbel_local.data");
  std::map<int, int> levels;
  for (const auto& hero : save["heroes"])
    if (!hero.is_null()) levels[hero["defId"].get<int>()] = hero["level"].get<int>();
  EXPECT_EQ(levels, (std::map<int, int>{{1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
}

TEST_F(SimulateCommandTest, WithoutAPolicyTheGoldIsKept) {
  WriteSaveWithGold(dataDir);
  platform::testing::ScratchDir databaseDir;
  SimulateRun run = Simulate({"--definitions", DatabaseWithoutGoldDrops(databaseDir)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.lines.back()["summary"]["gold"], "2300") << run.out;
}

TEST_F(SimulateCommandTest, TheFullPolicySpendsGemsOnTheBattleItemWithTheBestGainPerGem) {
  platform::testing::ScratchDir databaseDir;
  const std::string database = DatabaseWithoutGoldDrops(databaseDir);
  constexpr int kStageOneGems = 6;  // the first stage's reward, credited at its victory
  {
    // Per gem, Lumi's prism (8 gems: attack rate 1.5 → 1.6, critical chance 15% → 17% at 2×)
    // gains the most: about 8.5% more damage per second, against 9.6% for 10 gems of Wren's lens.
    WriteSaveWithGems(dataDir, 8);
    SimulateRun run = Simulate({"--policy", "full", "--definitions", database});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.lines.back()["summary"]["gems"], kStageOneGems) << run.out;
    EXPECT_EQ(run.lines.back()["summary"]["item_levels_bought"], 1) << run.out;
    EXPECT_EQ(SavedItemLevels(dataDir.path() / "Zorbel_local.data"),
              (std::map<std::pair<int, int>, int>{{{6, 6}, 1}}));
  }
  {
    // Many gems buy battle items (slot 1, def ids 1 to 6) until the cheapest is out of reach;
    // the items of slot 2 change no battle number and are never bought.
    platform::testing::ScratchDir folder;
    WriteSaveWithGems(folder, 300);
    SimulateRun run = Simulate({"--policy", "full", "--definitions", database}, &folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::map<int, int> prices{{1, 10}, {2, 13}, {3, 10}, {4, 15}, {5, 15}, {6, 8}};
    int spent = 0;
    auto levels = SavedItemLevels(folder.path() / "Zorbel_local.data");
    ASSERT_FALSE(levels.empty());
    for (const auto& [heroAndItem, level] : levels) {
      EXPECT_EQ(heroAndItem.first, heroAndItem.second) << "each hero's own battle item";
      ASSERT_TRUE(prices.count(heroAndItem.second)) << heroAndItem.second;
      spent += level * prices.at(heroAndItem.second);
    }
    const int left = run.lines.back()["summary"]["gems"].get<int>() - kStageOneGems;
    EXPECT_EQ(spent + left, 300) << run.out;
    EXPECT_LT(left, 8) << run.out;
  }
}

TEST_F(SimulateCommandTest, TheFullPolicyResetsWhenAStageIsLostTwiceInARow) {
  // Far beyond what level-1 heroes hold, with an item level that a reset keeps.
  dataDir.Write("Zorbel_local.data",
                R"({"current_board":1,"current_stage_def_id":30,"current_stage_index":40,)"
                R"("sum_of_max_stages_reached":5,"gold_amount":"0","gem_amount":0,)"
                R"("heroes":[{"defId":6,"level":1,"items":[{"defId":6,"level":2}]}]})");
  SimulateRun run = Simulate({"--stages", "3", "--seed", "1", "--policy", "full"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 5u) << run.out;
  EXPECT_EQ(run.lines[0]["stage_index"], 40) << run.out;
  EXPECT_EQ(run.lines[0]["result"], "defeat") << run.out;
  EXPECT_EQ(run.lines[1]["stage_index"], 39) << run.out;
  EXPECT_EQ(run.lines[1]["result"], "defeat") << run.out;
  // The second defeat leaves stage index 38, which the reset adds to the stages reached.
  EXPECT_EQ(run.lines[2].dump(), R"({"reset":{"stage_index":38,"sum_of_max_stages_reached":43}})");
  EXPECT_EQ(run.lines[3]["stage_index"], 1) << run.out;
  EXPECT_EQ(run.lines[3]["stage_def_id"], 1) << run.out;
  const auto& summary = run.lines[4]["summary"];
  EXPECT_EQ(summary["resets"], 1) << run.out;
  EXPECT_EQ(summary["sum_of_max_stages_reached"], 43) << run.out;
  EXPECT_EQ(SavedItemLevels(dataDir.path() / "Zorbel_local.data"),
            (std::map<std::pair<int, int>, int>{{{6, 6}, 2}}));
}

// Stages are won and lost by enemies and heroes: every stage spawns some.
bool EnemiesMarched(const std::vector<nlohmann::ordered_json>& stages) {
  for (const auto& stage : stages)
    if (stage["spawned"].get<int>() <= 0) return false;
  // An empty list passes the loop without a check, so it is refused here; otherwise a run that
  // played nothing would count as one with enemies.
  return !stages.empty();
}

TEST_F(SimulateCommandTest, SpendingGoldGreedilyWinsTheFirstThreeShippedStages) {
  SimulateRun run = Simulate({"--stages", "3", "--seed", "1", "--policy", "greedy"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto stages = Stages(run);
  ASSERT_EQ(stages.size(), 3u) << run.out;
  EXPECT_TRUE(EnemiesMarched(stages)) << run.out;
  for (size_t i = 0; i < stages.size(); ++i) {
    EXPECT_EQ(stages[i]["result"], "victory") << stages[i].dump();
    // Each victory moves the run on by one, so from a fresh save the three lines carry the indexes
    // 1, 2 and 3.
    EXPECT_EQ(stages[i]["stage_index"], static_cast<int>(i) + 1) << stages[i].dump();
  }
}

TEST_F(SimulateCommandTest, NeverSpendingGoldLosesWithinTheFirstTenShippedStages) {
  SimulateRun run = Simulate({"--stages", "10", "--seed", "1", "--policy", "none"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto stages = Stages(run);
  // All ten lines are there although at least one stage is lost: a defeat neither ends the run nor
  // changes its exit code from 0.
  ASSERT_EQ(stages.size(), 10u) << run.out;
  EXPECT_TRUE(EnemiesMarched(stages)) << run.out;
  EXPECT_GE(run.lines.back()["summary"]["defeats"].get<int>(), 1) << run.out;
}

TEST(SimulateCommandLine, TakesItsOwnOptionsAndTheGames) {
  ParseResult r = ParseCommandLine({"simulate", "--stages", "4", "--policy", "greedy",
                                    "--stage-time-limit", "90.5", "--seed", "3", "--speed", "5",
                                    "--fixed-dt", "0.05", "--data-dir", "/tmp/sim"});
  ASSERT_FALSE(r.exitCode) << r.output;
  ASSERT_TRUE(r.simulate);
  EXPECT_EQ(r.simulate->stages, 4);
  EXPECT_EQ(r.simulate->policy, GoldPolicy::Greedy);
  EXPECT_DOUBLE_EQ(r.simulate->stageTimeLimit, 90.5);
  EXPECT_EQ(r.options.seed, 3u);
  EXPECT_FLOAT_EQ(r.options.battle.playSpeed, 5);
  EXPECT_FLOAT_EQ(r.options.fixedDt, 0.05f);
  EXPECT_EQ(r.options.dataDir, "/tmp/sim");

  ParseResult defaults = ParseCommandLine({"simulate"});
  ASSERT_TRUE(defaults.simulate) << defaults.output;
  EXPECT_EQ(defaults.simulate->stages, 1);
  EXPECT_EQ(defaults.simulate->policy, GoldPolicy::None);
  EXPECT_DOUBLE_EQ(defaults.simulate->stageTimeLimit, 600);

  ParseResult full = ParseCommandLine({"simulate", "--policy", "full"});
  ASSERT_TRUE(full.simulate) << full.output;
  EXPECT_EQ(full.simulate->policy, GoldPolicy::Full);
}

// The program itself: no display, and a video driver that cannot start, are no obstacle.
TEST_F(SimulateCommandTest, TheProgramSimulatesWithoutADisplay) {
  // Both display variables are removed and SDL is pointed at a driver that does not exist, so
  // starting video would fail. Leak detection is off so that a leak report in a sanitizer build
  // cannot change the exit code or the output. Standard error is merged into the output, and
  // logging is switched off to keep log lines from mixing with the JSON.
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no_such_driver "
      "ASAN_OPTIONS=detect_leaks=0 '" TW_PROGRAM_FILE "' simulate --data-dir '" +
      dataDir.path().string() + "' --log-level off 2>&1";
  auto [status, output] = test_support::RunShell(command);
  ASSERT_EQ(status, 0) << output;
  std::vector<std::string> lines = test_support::Lines(output);
  // One stage line, from the default of one stage, and the summary. Anything else printed on
  // either stream would change the count.
  ASSERT_EQ(lines.size(), 2u) << output;
  EXPECT_TRUE(test_support::ParseJson(lines[1]).contains("summary")) << output;
}

}  // namespace
}  // namespace tw::app
