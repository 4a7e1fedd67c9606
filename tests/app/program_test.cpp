// The program as a player's script starts it: headless, in its own process, judged by its exit
// code, its log and the screenshot it writes.
#include "app/program.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/battle_content.hpp"
#include "app/ui_content.hpp"
#include "engine/render/rgba_image.hpp"
#include "platform/settings/service_settings.hpp"
#include "support/json_text.hpp"
#include "support/loopback_server.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

// The log, stdout and stderr together.
using ProgramRun = test_support::ShellRun;

// SDL's video and font back ends keep allocations until exit that the leak checker reports
// without symbols; leak checking stays on for the test programs themselves.
ProgramRun RunProgram(const std::string& arguments) {
  return test_support::RunShell("ASAN_OPTIONS=detect_leaks=0 '" TW_PROGRAM_FILE "' " + arguments +
                                " 2>&1");
}

class ProgramTest : public ::testing::Test {
 protected:
  std::string Headless(const std::string& more) {
    return "--headless --data-dir '" + dataDir.path().string() + "' " + more;
  }
  // A headless run with `flags` that writes a screenshot named `name`: the image, or empty after
  // a failed run (reported).
  std::optional<engine::RgbaImage> Screenshot(const std::string& flags, const std::string& name) {
    auto shot = dataDir.path() / name;
    ProgramRun run = RunProgram(Headless(flags + " --screenshot '" + shot.string() + "'"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto image = engine::LoadImage(shot, error);
    EXPECT_TRUE(image) << error;
    return image;
  }
  platform::testing::ScratchDir dataDir;
};

TEST_F(ProgramTest, AHeadlessRunStartsUpAndExitsCleanly) {
  ProgramRun run = RunProgram(Headless("--frames 120"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Start-up complete."), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, AutostartBeginsTheCurrentStageOnceStartUpHasFinished) {
  ProgramRun run = RunProgram(Headless("--frames 120 --autostart"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("GOING TO PLAY STAGE def id 1"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  ProgramRun waiting = RunProgram(Headless("--frames 120"));
  EXPECT_EQ(waiting.output.find("GOING TO PLAY STAGE"), std::string::npos) << waiting.output;
}

TEST_F(ProgramTest, AStartUpThatFailsExitsWithOne) {
  ProgramRun run = RunProgram(Headless("--frames 120 --definitions /no/such/database.json"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("Start-up complete."), std::string::npos) << run.output;
}

// A database whose data a battle cannot be played with: the run says which list and how to
// check the file, instead of reporting a start-up that went well.
TEST_F(ProgramTest, DefinitionsWithoutStagesFailStartUpNamingTheListAndTheCheck) {
  nlohmann::ordered_json database = test_support::ReadJsonFile(test_support::ShippedDatabase());
  database[std::string(platform::kDefaultDefinitionsDocumentId)]["Stages"] =
      nlohmann::ordered_json::array();
  auto file = dataDir.path() / "no-stages.json";
  std::ofstream(file) << database.dump(2);
  ProgramRun run = RunProgram(Headless("--frames 120 --definitions '" + file.string() + "'"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("Start-up complete."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Initialization failed: The definitions lack what a battle needs: "
                            "Stages (empty)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("tilewarden validate " + file.string()), std::string::npos)
      << run.output;
}

// A gameplan with a cell that no placement covers: the game starts, says why there is no battle
// and offers no start.
TEST_F(ProgramTest, ABoardThatCannotBeBuiltIsReportedAndTheGameStillStarts) {
  nlohmann::ordered_json database = test_support::ReadJsonFile(test_support::ShippedDatabase());
  auto& placements =
      database[std::string(platform::kDefaultDefinitionsDocumentId)]["Plan_placements"];
  placements.erase(placements.begin() + 20);  // cell (4, 2)
  auto file = dataDir.path() / "hole.json";
  std::ofstream(file) << database.dump(2);
  ProgramRun run = RunProgram(Headless("--frames 30 --definitions '" + file.string() + "'"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Start-up complete."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("No battle: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(4, 2)"), std::string::npos) << run.output;
}

// The pixel at the centre of a board cell in a screenshot of `size`, by the camera's fit: the
// view's height or width, whichever is tighter, fills the screen.
std::pair<int, int> CellCentrePixel(int x, int y, engine::PixelSize size) {
  float viewHeight = BattleLayout::kViewTop - BattleLayout::kViewBottom;
  float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
  float halfHeight = std::max(viewHeight / 2, BattleLayout::kViewWidth / 2 / aspect);
  float pixelsPerUnit = static_cast<float>(size.height) / (2 * halfHeight);
  float centreY = (BattleLayout::kViewTop + BattleLayout::kViewBottom) / 2;
  float worldX = BattleLayout::kBoardOrigin.x + static_cast<float>(x) + 0.5f;
  float worldY = BattleLayout::kBoardOrigin.y + static_cast<float>(y) + 0.5f;
  return {
      static_cast<int>(static_cast<float>(size.width) / 2 + worldX * pixelsPerUnit),
      static_cast<int>(static_cast<float>(size.height) / 2 - (worldY - centreY) * pixelsPerUnit)};
}

bool Sandy(engine::Color c) { return c.r > 150 && c.r > c.b + 40 && c.g > c.b; }
bool Grassy(engine::Color c) { return c.g > c.r && c.g > c.b + 30; }

TEST_F(ProgramTest, TheScreenshotShowsTheBoardUnderTheStartPopup) {
  auto shot = dataDir.path() / "board.png";
  ProgramRun run = RunProgram(Headless("--frames 60 --screenshot '" + shot.string() + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  std::string error;
  auto image = engine::LoadImage(shot, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  engine::PixelSize size{540, 960};

  // The HUD strip runs along the top; the cards row below the board shows the background.
  for (auto [x, y] : {std::pair{0, 0}, {539, 0}})
    EXPECT_EQ(image->At(x, y), UiColors::kHudStrip) << "corner " << x << ", " << y;
  for (auto [x, y] : {std::pair{0, 959}, {539, 959}})
    EXPECT_EQ(image->At(x, y), UiColors::kBackground) << "corner " << x << ", " << y;
  // The shipped board's second row from the top is all road, its top row grass and scenery
  // beside the entrance; the popup covers the middle.
  for (int x = 0; x < 8; ++x) {
    auto [px, py] = CellCentrePixel(x, 10, size);
    EXPECT_TRUE(Sandy(image->At(px, py))) << "road at cell " << x << ", 10";
  }
  auto [gx, gy] = CellCentrePixel(7, 11, size);
  EXPECT_TRUE(Grassy(image->At(gx, gy))) << "grass at cell 7, 11";
  engine::Color panel = image->At(270, 400);
  EXPECT_GT(panel.r, 200);
  EXPECT_GT(panel.g, 200);
}

TEST_F(ProgramTest, ShowPathsDrawsAnArrowOnEveryTile) {
  auto without = Screenshot("--frames 30", "plain.png");
  auto with = Screenshot("--frames 30 --show-paths", "paths.png");
  ASSERT_TRUE(without && with);
  // The arrows are white on every tile; the road row beside the entrance leads east.
  for (int x = 0; x < 7; ++x) {
    auto [px, py] = CellCentrePixel(x, 10, {540, 960});
    engine::Color arrow = with->At(px, py);
    EXPECT_TRUE(arrow.r > 230 && arrow.g > 230 && arrow.b > 230) << "cell " << x << ", 10";
    EXPECT_NE(arrow, without->At(px, py));
  }
}

TEST_F(ProgramTest, DebugDrawsTheDebugWindowOverTheFrame) {
  auto plain = dataDir.path() / "plain.png";
  auto debug = dataDir.path() / "debug.png";
  ProgramRun plainRun = RunProgram(Headless("--frames 5 --screenshot '" + plain.string() + "'"));
  ProgramRun debugRun =
      RunProgram(Headless("--frames 5 --debug --screenshot '" + debug.string() + "'"));
  ASSERT_EQ(plainRun.exitCode, 0) << plainRun.output;
  ASSERT_EQ(debugRun.exitCode, 0) << debugRun.output;
  EXPECT_EQ(debugRun.output.find("[error]"), std::string::npos) << debugRun.output;
  std::string error;
  auto without = engine::LoadImage(plain, error);
  ASSERT_TRUE(without) << error;
  auto with = engine::LoadImage(debug, error);
  ASSERT_TRUE(with) << error;
  ASSERT_EQ(with->width, without->width);
  ASSERT_EQ(with->height, without->height);
  // The window opens at the top left; the rest of the frame is the game's, untouched.
  int differing = 0, differingFarAway = 0;
  for (int y = 0; y < with->height; ++y)
    for (int x = 0; x < with->width; ++x) {
      if (with->At(x, y) == without->At(x, y)) continue;
      ++differing;
      differingFarAway += x > with->width / 2 && y > with->height / 2;
    }
  EXPECT_GT(differing, 2000);
  EXPECT_EQ(differingFarAway, 0);
}

// The demonstration popup over the start-up screen: the panel's colour inside it, the screen's
// background around it, dark text on the panel and the light text of its button.
TEST_F(ProgramTest, TheDemoPopupIsDrawnOverTheLoadingScreen) {
  for (auto [width, height] : {std::pair{540, 960}, {1080, 1920}}) {
    auto shot = dataDir.path() / fmt::format("popup-{}.png", width);
    ProgramRun run = RunProgram(
        Headless(fmt::format("--frames 30 --demo-popup --window-size {}x{} --screenshot '{}'",
                             width, height, shot.string())));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto image = engine::LoadImage(shot, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, width);
    float s = static_cast<float>(width) / 1080;  // pixels per reference unit
    auto at = [&](float x, float y) {            // reference units from the top-left
      return image->At(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    constexpr engine::Color kPanel{0xf4, 0xec, 0xd8, 255};
    EXPECT_EQ(at(200, 1300), kPanel) << width;  // inside the panel, left of the text
    // Beside the cards row; the top of the screen holds the HUD.
    EXPECT_EQ(at(40, 1880), UiColors::kBackground) << width;
    EXPECT_EQ(at(1040, 1880), UiColors::kBackground) << width;
    int darkText = 0, lightText = 0;
    for (float y = 470; y < 590; y += 1 / s)  // the title's band
      for (float x = 200; x < 880; x += 1 / s) darkText += at(x, y).r < 100;
    for (float y = 1270; y < 1370; y += 1 / s)  // the button's label
      for (float x = 440; x < 640; x += 1 / s) lightText += at(x, y).g > 230 && at(x, y).r > 230;
    EXPECT_GT(darkText, 400 * s * s) << width;
    EXPECT_GT(lightText, 100 * s * s) << width;
  }
}

// The save file in the test's data folder, as the game model names it.
std::filesystem::path SaveFile(const std::filesystem::path& dataDir) {
  return dataDir / "Zorbel_local.data";
}

// The end of a headless run is a quit: the progress is saved once.
TEST_F(ProgramTest, TheEndOfAHeadlessRunSavesTheProgressOnce) {
  auto save = SaveFile(dataDir.path());
  std::ofstream(save)
      << R"({"current_stage_def_id": 1, "current_stage_index": 1, "gem_amount": 3})";
  ProgramRun run = RunProgram(Headless("--frames 120"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto saved = nlohmann::json::parse(std::ifstream(save), nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  // Written anew: the game's own save carries every field, not only the three given.
  EXPECT_EQ(saved.value("gem_amount", 0), 3) << saved.dump();
  EXPECT_TRUE(saved.contains("gold_amount")) << saved.dump();
  size_t first = run.output.find("Application is going to quit");
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Application is going to quit", first + 1), std::string::npos)
      << run.output;
}

// --exit-at ends the run at its moment of the launch, at once: no quit steps, no save.
TEST_F(ProgramTest, ExitAtEndsTheRunAtItsMomentWithoutQuitting) {
  struct Case {
    const char* flags;
    int exitCode;
    bool startUpComplete;  // whether start-up had finished by then
    const char* mentions;  // a line of the run, or empty
  };
  const Case cases[] = {
      {"--exit-at first-frame", 0, false, ""},
      {"--exit-at start-popup", 0, true, ""},
      {"--exit-at start-popup --frames 2", 0, false, ""},  // --frames still ends the run first
      {"--exit-at start-popup --definitions /no/such/database.json", 1, false,
       "Initialization failed: "},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgram(Headless(c.flags));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.flags << "\n" << run.output;
    EXPECT_EQ(run.output.find("Start-up complete.") != std::string::npos, c.startUpComplete)
        << c.flags << "\n"
        << run.output;
    if (c.exitCode == 0) {
      EXPECT_EQ(run.output.find("Application is going to quit"), std::string::npos)
          << c.flags << "\n"
          << run.output;
      EXPECT_FALSE(std::filesystem::exists(SaveFile(dataDir.path()))) << c.flags;
    }
    EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.flags << "\n" << run.output;
  }
}

TEST_F(ProgramTest, AStartThatFailsSavesNothingAtQuit) {
  ProgramRun run = RunProgram(Headless("--frames 60 --definitions /no/such/database.json"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_FALSE(std::filesystem::exists(SaveFile(dataDir.path()))) << run.output;
}

// A file of the player's that the game cannot read: the game still starts, says which file and
// why, and keeps the file aside under a new name instead of writing over it.
struct HostileFileCase {
  const char* name;
  const char* file;     // in the data folder
  std::string content;  // empty with `folder`: a folder stands where the file should be
  bool folder = false;
  bool unreadable = false;  // no read permission
  const char* errorLine;    // how the error line begins, before the file's path
};

class HostileFileTest : public ProgramTest,
                        public ::testing::WithParamInterface<HostileFileCase> {};

TEST_P(HostileFileTest, IsReportedKeptAsideAndTheGameStarts) {
  const HostileFileCase& hostile = GetParam();
  const std::filesystem::path file = dataDir.path() / hostile.file;
  if (hostile.folder) {
    std::filesystem::create_directories(file / "inside");
  } else {
    std::ofstream(file, std::ios::binary) << hostile.content;
  }
  if (hostile.unreadable) {
    // The superuser reads every file whatever its permissions.
    if (::geteuid() == 0) GTEST_SKIP() << "read permissions do not bind the superuser";
    std::filesystem::permissions(file, std::filesystem::perms::none);
  }
  ProgramRun run = RunProgram(Headless("--frames 60"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Start-up complete."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(std::string(hostile.errorLine) + " " + file.string()),
            std::string::npos)
      << run.output;
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
    if (entry.path().filename().string().starts_with(std::string(hostile.file) + ".corrupt-"))
      kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u) << run.output;
  if (hostile.folder) {
    EXPECT_TRUE(std::filesystem::exists(kept[0] / "inside"));
  } else {
    std::filesystem::permissions(kept[0], std::filesystem::perms::owner_read);
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), hostile.content);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFileTest,
    ::testing::Values(HostileFileCase{"EmptySave", "Zorbel_local.data", "", false, false,
                                      "Error while loading game save:"},
                      HostileFileCase{"SaveWithBytesAfterIt", "Zorbel_local.data",
                                      std::string("{\"gem_amount\":3}\0\x01\x02", 19), false, false,
                                      "Error while loading game save:"},
                      HostileFileCase{"SaveNotJson", "Zorbel_local.data", "\x89PNG\r\n", false,
                                      false, "Error while loading game save:"},
                      HostileFileCase{"SaveIsAFolder", "Zorbel_local.data", "", true, false,
                                      "Error while loading game save:"},
                      HostileFileCase{"UnreadableSave", "Zorbel_local.data", "{}", false, true,
                                      "Error while loading game save:"},
                      HostileFileCase{"StoreTruncated", "LocalBackendManager.data",
                                      "{\"version\":1,\"entr", false, false, "Local store"},
                      HostileFileCase{"StoreNestedDeeply", "LocalBackendManager.data",
                                      "{\"version\":1,\"entries\":" + std::string(5000, '[') +
                                          std::string(5000, ']') + "}",
                                      false, false, "Local store"},
                      HostileFileCase{"StoreWithBytesAfterIt", "LocalBackendManager.data",
                                      std::string("{\"version\":1,\"entries\":{}}\0garbage", 34),
                                      false, false, "Local store"},
                      HostileFileCase{"StoreIsAFolder", "LocalBackendManager.data", "", true, false,
                                      "Local store"}),
    [](const auto& test) { return std::string(test.param.name); });

// A database with a NUL byte and garbage after its JSON: the start fails naming the file.
TEST_F(ProgramTest, ADatabaseWithBytesAfterItsJsonFailsTheStart) {
  std::ifstream shipped(test_support::ShippedDatabase(), std::ios::binary);
  auto file = dataDir.path() / "trailing.json";
  std::ofstream(file, std::ios::binary) << shipped.rdbuf() << std::string("\0garbage", 8);
  ProgramRun run = RunProgram(Headless("--frames 60 --definitions '" + file.string() + "'"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("Start-up complete."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(file.string()), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("a NUL byte at line"), std::string::npos) << run.output;
}

// A script file next to the test's data.
std::string WriteScript(const std::filesystem::path& dir, const std::string& text) {
  auto file = dir / "play.json";
  std::ofstream(file) << text;
  return file.string();
}

// The start popup's button, in window pixels of the 540 × 960 window: the panel's bottom edge
// is at 730, the button (70 pixels high) 35 above it.
constexpr const char* kStartButtonTap = "[270, 660]";

TEST_F(ProgramTest, AScriptedTapOnTheStartButtonBeginsTheStageAndTheRunEndsAfterTheScript) {
  auto shot = dataDir.path() / "scripted.png";
  std::string script = WriteScript(
      dataDir.path(), fmt::format(R"([{{"t": 2.5, "tap": {}}}, {{"t": 3, "screenshot": "{}"}}])",
                                  kStartButtonTap, shot.string()));
  ProgramRun run = RunProgram(Headless("--script '" + script + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("GOING TO PLAY STAGE def id 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Screenshot written to " + shot.string()), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  std::string error;
  auto image = engine::LoadImage(shot, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 540);
  // The popup has gone: where its panel was, the board shows.
  constexpr engine::Color kPanel{0xf4, 0xec, 0xd8, 255};
  EXPECT_NE(image->At(100, 600), kPanel);
}

// Buttons pressed by their captions: the start popup's "Start", then the HUD's "Heroes"; a
// caption that no button on the screen has stops the run, naming it and the event.
TEST_F(ProgramTest, AScriptPressesButtonsByTheirCaptionsAndStopsAtOneThatIsNotThere) {
  std::string script = WriteScript(dataDir.path(), R"([
      {"t": 2.5, "button": "Start"},
      {"t": 3.5, "button": "Heroes"},
      {"t": 4.5, "button": "Start"}])");
  ProgramRun run = RunProgram(Headless("--script '" + script + "'"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  size_t at = 0;
  for (const std::string& line :
       {std::string("GOING TO PLAY STAGE def id 1"), std::string("Button updated? interactable="),
        "script " + script + ": event 2: no visible, interactable button \"Start\""}) {
    at = run.output.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
  }
}

// The start popup is the way into a stage, so the back key leaves it open: a tap on its button
// after Escape still begins the stage.
TEST_F(ProgramTest, EscapeLeavesTheStartPopupOpenSoThatItsButtonStillBeginsTheStage) {
  std::string script = WriteScript(
      dataDir.path(),
      fmt::format(R"([{{"t": 2, "key": "Escape"}}, {{"t": 3, "tap": {}}}])", kStartButtonTap));
  ProgramRun run = RunProgram(Headless("--script '" + script + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("GOING TO PLAY STAGE def id 1"), std::string::npos) << run.output;
}

// A scripted click reaches the debug window too: its Start button begins the stage.
TEST_F(ProgramTest, AScriptedClickOnTheDebugWindowsStartButtonBeginsTheStage) {
  std::string script = WriteScript(dataDir.path(), R"([{"t": 2.5, "tap": [60, 60]}])");
  ProgramRun run = RunProgram(Headless("--debug --script '" + script + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("GOING TO PLAY STAGE def id 1"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, FramesOutlastTheScript) {
  std::string script = WriteScript(dataDir.path(), R"([{"t": 0.1, "key": "A"}])");
  ProgramRun run = RunProgram(Headless("--frames 150 --script '" + script + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // 150 frames are long enough for the start-up, which the script alone would cut short.
  EXPECT_NE(run.output.find("Start-up complete."), std::string::npos) << run.output;
}

// A whole session of play by a scripted finger in the 540 × 960 window: the stage begins and
// runs, a hero is tapped and levelled up, the hero items screen is opened and closed, and the
// exit card is dragged onto its cell; the save written at quit holds the level bought.
TEST_F(ProgramTest, AScriptedSessionPlaysLevelsAHeroBrowsesItemsAndPlacesTheCard) {
  auto shot = [&](const char* name) { return (dataDir.path() / name).string(); };
  // Window pixels from the top-left: Wren's slot is cell (3, 8), the card sits below the board
  // and its drop cell is (3, 0); the hero controls open beside the slot, so their buttons and
  // the HUD's are pressed by caption.
  std::string script =
      WriteScript(dataDir.path(), fmt::format(R"([
        {{"t": 1, "tap": {}}},
        {{"t": 45, "tap": [241, 330]}},
        {{"t": 46, "screenshot": "{}"}},
        {{"t": 46.5, "button": "+1"}},
        {{"t": 47.5, "button": "X"}},
        {{"t": 48.5, "button": "Heroes"}},
        {{"t": 49.5, "screenshot": "{}"}},
        {{"t": 50, "tap": [494, 42]}},
        {{"t": 51, "drag": [[270, 880], [262, 860], [255, 830], [241, 792]]}},
        {{"t": 52, "screenshot": "{}"}}])",
                                              kStartButtonTap, shot("controls.png"),
                                              shot("items.png"), shot("placed.png")));
  ProgramRun run = RunProgram(Headless("--seed 1 --script '" + script + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  size_t at = 0;
  for (const char* line : {"GOING TO PLAY STAGE def id 1", "Got hero Wren",
                           "Update hero level by 1", "Button updated? interactable=", "On end drag",
                           "GOING TO PLAY STAGE", "Application is going to quit"}) {
    at = run.output.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
  }

  nlohmann::json save = test_support::ReadJsonFile(dataDir.path() / "Zorbel_local.data");
  ASSERT_TRUE(save["heroes"].is_array()) << save.dump();
  ASSERT_EQ(save["heroes"].size(), 1u) << save.dump();
  EXPECT_EQ(save["heroes"][0]["defId"], 3);
  EXPECT_EQ(save["heroes"][0]["level"], 2);
  EXPECT_TRUE(save["gold_amount"].is_string()) << save.dump();

  std::string error;
  for (const char* name : {"controls.png", "items.png", "placed.png"}) {
    auto image = engine::LoadImage(shot(name), error);
    ASSERT_TRUE(image) << name << ": " << error;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
  }
  auto before = engine::LoadImage(shot("controls.png"), error);
  auto after = engine::LoadImage(shot("placed.png"), error);
  ASSERT_TRUE(before && after) << error;
  EXPECT_NE(before->At(270, 880), UiColors::kBackground) << "the card is in its row";
  EXPECT_EQ(after->At(270, 880), UiColors::kBackground) << "the placed card has gone";
}

// A player buys a gem pack and watches the free-gems video, with the sandbox store and ad SDK
// answering at once as the settings file in the data folder says; the save holds both rewards.
TEST_F(ProgramTest, AScriptedSessionBuysAGemPackAndWatchesAVideoAndTheSaveHoldsTheGems) {
  std::ofstream(dataDir.path() / "settings.toml") << "[store]\noutcome = \"complete\"\n"
                                                     "[ads]\nrewarded = \"reward\"\n";
  std::string script = WriteScript(dataDir.path(), R"([
      {"t": 2.5, "button": "Start"},
      {"t": 3, "button": "Shop"},
      {"t": 4, "button": "USD 0.99"},
      {"t": 4.5, "button": "OK"},
      {"t": 5.5, "button": "Watch"},
      {"t": 6, "button": "X"}])");
  ProgramRun run = RunProgram(Headless("--script '" + script + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  size_t at = 0;
  for (const char* line : {"On purchase of gems_small (USD 0.99) complete",
                           "Video reward succeeded: rewarded_1", "Application is going to quit"}) {
    at = run.output.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
  }
  nlohmann::json save = test_support::ReadJsonFile(dataDir.path() / "Zorbel_local.data");
  EXPECT_EQ(save["gem_amount"], 100 + 10) << save.dump();
}

TEST_F(ProgramTest, ABadScriptStopsTheRunBeforeItStartsNamingTheFileAndTheEvent) {
  std::string script =
      WriteScript(dataDir.path(), R"([{"t": 1, "tap": [1, 2]}, {"t": 0.5, "tap": [1, 2]}])");
  ProgramRun run = RunProgram(Headless("--frames 10 --script '" + script + "'"));
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("script " + script + ": event 1: \"t\" is 0.5"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("Initializing AppController"), std::string::npos) << run.output;
  ProgramRun missing = RunProgram(Headless("--script /no/such/play.json"));
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_NE(missing.output.find("script /no/such/play.json: cannot be read"), std::string::npos)
      << missing.output;
}

// A sign-in service that never answers: the time limit of the settings file in the data folder
// ends the wait, and the run fails naming the address and the limit that ran out.
// A scripted session of two stages and more (a tap by caption, a key, the card's drag) recorded
// with --record: the file holds the input in the script format, a hash at every whole second,
// and played back from a fresh data folder it comes out the same at every second; a changed
// hash stops the replay at its time, naming both hashes; another seed differs at once.
TEST_F(ProgramTest, ARecordedSessionReplaysToTheSameHashesAndATamperedHashIsReported) {
  platform::testing::ScratchDir recordDir;
  platform::testing::ScratchDir replayDir;
  platform::testing::ScratchDir tamperedDir;
  std::string script = WriteScript(dataDir.path(), R"([
      {"t": 2.5, "button": "Start"},
      {"t": 3.2, "key": "A"},
      {"t": 4, "drag": [[270, 880], [262, 860], [255, 830], [241, 792]]}])");
  auto recording = (dataDir.path() / "session.json").string();
  ProgramRun run = RunProgram("--headless --speed 10 --seed 3 --frames 900 --data-dir '" +
                              recordDir.path().string() + "' --script '" + script + "' --record '" +
                              recording + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Session recorded to " + recording), std::string::npos) << run.output;
  // Two stages were won after the restart that the card's drop makes.
  EXPECT_NE(run.output.find("GOING TO PLAY STAGE def id 3"), std::string::npos) << run.output;

  nlohmann::ordered_json events = test_support::ReadJsonFile(recording);
  ASSERT_TRUE(events.is_array());
  std::vector<nlohmann::ordered_json> input;
  int hashes = 0;
  for (const auto& event : events) {
    if (event.contains("hash")) {
      ++hashes;
      EXPECT_EQ(event["t"], hashes) << event.dump();
      EXPECT_EQ(event["hash"].get<std::string>().size(), 16u) << event.dump();
    } else {
      input.push_back(event);
    }
  }
  EXPECT_EQ(hashes, 14) << "900 frames of 1/60 s: a hash at each of the first 14 seconds";
  ASSERT_EQ(input.size(), 3u) << events.dump();
  EXPECT_EQ(input[0]["tap"], nlohmann::json::parse("[270, 660]")) << "the Start button's centre";
  EXPECT_NEAR(input[0]["t"].get<double>(), 2.5, 1e-6);
  EXPECT_EQ(input[1]["key"], "A");
  EXPECT_EQ(input[2]["drag"],
            nlohmann::json::parse("[[270, 880], [262, 860], [255, 830], [241, 792]]"));

  ProgramRun replay = RunProgram("--headless --speed 10 --seed 3 --data-dir '" +
                                 replayDir.path().string() + "' --script '" + recording + "'");
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(replay.output.find("[error]"), std::string::npos) << replay.output;
  EXPECT_NE(replay.output.find("GOING TO PLAY STAGE def id 3"), std::string::npos) << replay.output;

  nlohmann::ordered_json tampered = events;
  size_t at = 0;
  std::string recorded;
  for (size_t i = 0; i < tampered.size(); ++i)
    if (tampered[i].contains("hash") && tampered[i]["t"] == 9) {
      at = i;
      recorded = tampered[i]["hash"];
      tampered[i]["hash"] = "0123456789abcdef";
    }
  ASSERT_FALSE(recorded.empty());
  std::string tamperedFile = WriteScript(dataDir.path(), tampered.dump());
  ProgramRun broken = RunProgram("--headless --speed 10 --seed 3 --data-dir '" +
                                 tamperedDir.path().string() + "' --script '" + tamperedFile + "'");
  EXPECT_EQ(broken.exitCode, 1) << broken.output;
  EXPECT_NE(broken.output.find(fmt::format(
                "script {}: event {}: the state at t=9 differs from the recording: recorded hash "
                "0123456789abcdef, replayed hash {}",
                tamperedFile, at, recorded)),
            std::string::npos)
      << broken.output;

  platform::testing::ScratchDir otherSeedDir;
  ProgramRun otherSeed =
      RunProgram("--headless --speed 10 --seed 4 --data-dir '" + otherSeedDir.path().string() +
                 "' --script '" + recording + "'");
  EXPECT_EQ(otherSeed.exitCode, 1) << otherSeed.output;
  EXPECT_NE(otherSeed.output.find("the state at t=1 differs from the recording"), std::string::npos)
      << otherSeed.output;
}

// A scripted finger: a touch on the start popup's button begins the stage and one on Wren's slot
// (cell (3, 8)) opens the hero controls, each once although SDL's mouse copies of the finger are
// queued too; the recording keeps both as touches, and its replay comes out the same.
TEST_F(ProgramTest, ScriptedTouchesPlayTheGameOnceEachAndAreRecordedAsTouches) {
  std::string script = WriteScript(
      dataDir.path(), fmt::format(R"([{{"t": 2.5, "touch": {}}}, {{"t": 4, "touch": [241, 330]}}])",
                                  kStartButtonTap));
  platform::testing::ScratchDir recordDir;
  auto recording = (dataDir.path() / "touches.json").string();
  ProgramRun run =
      RunProgram("--headless --seed 2 --frames 330 --data-dir '" + recordDir.path().string() +
                 "' --script '" + script + "' --record '" + recording + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  auto count = [](const std::string& text, const std::string& line) {
    int found = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++found;
    return found;
  };
  EXPECT_EQ(count(run.output, "GOING TO PLAY STAGE def id 1"), 1) << run.output;
  EXPECT_EQ(count(run.output, "Got hero Wren"), 1) << run.output;

  std::vector<nlohmann::ordered_json> input;
  for (const auto& event : test_support::ReadJsonFile(recording))
    if (!event.contains("hash")) input.push_back(event);
  ASSERT_EQ(input.size(), 2u);
  EXPECT_EQ(input[0]["touch"], nlohmann::json::parse(kStartButtonTap)) << input[0].dump();
  EXPECT_NEAR(input[0]["t"].get<double>(), 2.5, 1e-6);
  EXPECT_EQ(input[1]["touch"], nlohmann::json::parse("[241, 330]")) << input[1].dump();

  platform::testing::ScratchDir replayDir;
  ProgramRun replay = RunProgram("--headless --seed 2 --data-dir '" + replayDir.path().string() +
                                 "' --script '" + recording + "'");
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(count(replay.output, "Got hero Wren"), 1) << replay.output;
}

// The recording of a session that is itself a replay holds the same input and hashes.
TEST_F(ProgramTest, ARecordingOfAReplayIsTheRecordingItself) {
  std::string script = WriteScript(dataDir.path(), R"([
      {"t": 1.5, "button": "Start"},
      {"t": 2, "drag": [[100, 700], [300, 500], [320, 520]]},
      {"t": 2.1, "tap": [30, 40]}])");
  platform::testing::ScratchDir first;
  platform::testing::ScratchDir second;
  auto original = (dataDir.path() / "first.json").string();
  auto again = (dataDir.path() / "second.json").string();
  ProgramRun run = RunProgram("--headless --frames 240 --data-dir '" + first.path().string() +
                              "' --script '" + script + "' --record '" + original + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ProgramRun replay = RunProgram("--headless --frames 240 --data-dir '" + second.path().string() +
                                 "' --script '" + original + "' --record '" + again + "'");
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_EQ(test_support::ReadJsonFile(original), test_support::ReadJsonFile(again));
  // A folder that is a file: the recording cannot be written there.
  auto notAFolder = dataDir.path() / "plain";
  std::ofstream(notAFolder) << "x";
  auto unwritablePath = (notAFolder / "x.json").string();
  ProgramRun unwritable = RunProgram(Headless("--frames 5 --record '" + unwritablePath + "'"));
  EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
  EXPECT_NE(unwritable.output.find("The recording " + unwritablePath + " could not be written"),
            std::string::npos)
      << unwritable.output;
}

TEST_F(ProgramTest, AServiceThatNeverAnswersFailsStartUpWithinTheSettingsTimeLimit) {
  platform::testing::SocketServer silent(platform::testing::misbehaviour::NeverAnswers);
  std::ofstream(dataDir.path() / "settings.toml") << fmt::format(
      "[services]\ndatabase = \"rest\"\ndatabase_url = \"{}\"\nauth_url = \"{}\"\n"
      "connect_timeout_s = 0.5\nrequest_timeout_s = 0.5\n",
      silent.Url("/db"), silent.Url("/auth"));
  ProgramRun run = RunProgram(Headless(""));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("Start-up complete."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Initialization failed: Anonymous sign-in encountered an error: "
                            "Request to " +
                            silent.Url("/auth") + " failed: Operation timed out after "),
            std::string::npos)
      << run.output;
}

TEST_F(ProgramTest, ABadTimeLimitInTheSettingsStopsTheRunNamingTheKey) {
  auto settings = dataDir.path() / "limits.toml";
  std::ofstream(settings) << "[services]\nrequest_timeout_s = \"a minute\"\n";
  ProgramRun run = RunProgram(Headless("--settings '" + settings.string() + "'"));
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("services.request_timeout_s must be a number of seconds, not text"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace tw::app
