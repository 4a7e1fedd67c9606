// The validate command: the shipped content is clean; faults are listed with their JSON paths;
// an unreadable file exits with 2.
#include "app/validate_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tw/build_info.hpp>

#include "platform/settings/service_settings.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

using test_support::kShippedDocument;
using test_support::ShippedDatabase;

// RunValidate is run on a file path, and its exit code and both output streams are kept together
// for the checks. The cases cover three outcomes: 0 with a summary on out, 1 with the faults on
// out, and 2 with the reason on err. Faulty inputs are made from the shipped database or written
// by hand into a scratch directory, so the shipped file itself stays unchanged.
struct ValidateRun {
  int code;
  std::string out, err;
};

ValidateRun Validate(const std::filesystem::path& file) {
  std::ostringstream out, err;
  int code = RunValidate(file.string(), kShippedDocument, out, err);
  return {code, out.str(), err.str()};
}

TEST(ValidateCommand, TheShippedContentIsClean) {
  ValidateRun run = Validate(ShippedDatabase());
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("no problems found"), std::string::npos);
}

TEST(ValidateCommand, ListsEachFaultWithItsPath) {
  platform::testing::ScratchDir dir;
  nlohmann::ordered_json root = test_support::ReadJsonFile(ShippedDatabase());
  auto& definitions = root[kShippedDocument];
  // Each edit hits a different list and must yield exactly one problem, because the total is
  // checked below. Index 0 needs a first record in each list.
  definitions["Stages"][0]["next_stage_def_id"] = 4242;
  definitions["Shop_items"][0]["price_id"] = 777;
  // Assigning nullptr keeps the key with a JSON null as its value; erasing the key would be a
  // different fault.
  definitions["Plan_objects"][0]["ae_type"] = nullptr;
  definitions["Enemies"][0]["hp_base"] = -1;
  auto file = dir.path() / "broken.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Validate opens the file.
  std::ofstream(file) << root.dump();
  ValidateRun run = Validate(file);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("/" + kShippedDocument + "/Stages/0/next_stage_def_id"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("/" + kShippedDocument + "/Shop_items/0/price_id"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("/" + kShippedDocument +
                         "/Plan_objects/0/ae_type: null: a hosted database drops it, so the record "
                         "would reach the game without this key"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("/" + kShippedDocument + "/Enemies/0/hp_base: is -1; must be above 0"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("4 problems found"), std::string::npos) << run.out;
}

TEST(ValidateCommand, UnreadableFilesExitWithTwo) {
  platform::testing::ScratchDir dir;
  auto garbage = dir.path() / "garbage.json";
  // The text ends inside an object, so the file exists but does not parse; absent.json is not
  // created at all.
  std::ofstream(garbage) << "{\"Config\": ";
  for (const auto& file : {dir.path() / "absent.json", garbage}) {
    ValidateRun run = Validate(file);
    EXPECT_EQ(run.code, 2) << file;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
  }
}

// The shipped database with a NUL byte and garbage after it: the JSON library alone would stop
// at the NUL and find the database clean.
TEST(ValidateCommand, BytesAfterTheDatabaseAreReported) {
  platform::testing::ScratchDir dir;
  std::ifstream shipped(ShippedDatabase(), std::ios::binary);
  std::stringstream content;
  content << shipped.rdbuf();
  // The length 8 counts the NUL and the seven letters of "garbage". Without it the string
  // constructor would stop at the NUL and append nothing.
  auto file = dir.Write("trailing.json", content.str() + std::string("\0garbage", 8));
  ValidateRun run = Validate(file);
  EXPECT_EQ(run.code, 2) << run.out;
  // The expected text stops before the line number, which depends on the length of the shipped
  // file.
  EXPECT_NE(run.err.find("cannot read " + file.string() + ": a NUL byte at line "),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace tw::app
