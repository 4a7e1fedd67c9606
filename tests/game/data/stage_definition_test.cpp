// A stage's wave list as the stage reads it.
#include "game/data/stage_definition.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace tw::game {
namespace {

using engine::log::Level;

TEST(StageDefinition, WaveIdsInPlayOrder) {
  struct Case {
    std::string waves;
    std::vector<int32_t> expected;
    bool readable;
  };
  // A bad or empty piece is dropped and the rest keep their order, but the stage then counts as
  // unreadable: "11,twelve" gives one wave and false. An empty text is unreadable too, with a
  // count of 0.
  const Case cases[] = {
      {"11,12", {11, 12}, true},
      {"7", {7}, true},
      {" 301 , 302,-3, +4", {301, 302, -3, 4}, true},
      {"11,,12", {11, 12}, false},
      {"11,twelve", {11}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    StageDefinition stage;
    stage.def_id = 3;
    stage.waves = c.waves;
    EXPECT_EQ(stage.waveDefIds(), c.expected) << '"' << c.waves << '"';
    EXPECT_EQ(stage.waveCount(), static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(stage.HasReadableWaves(), c.readable) << '"' << c.waves << '"';
  }
}

TEST(StageDefinition, EmptyWavesAreLoggedOnce) {
  StageDefinition stage;
  stage.def_id = 9;
  engine::log::Capture capture;
  // waves keeps its default here. The second call must add no message, and comparing the full list
  // of errors also rules out any other.
  stage.waveDefIds();
  stage.waveDefIds();
  EXPECT_EQ(capture.Texts(Level::Error), std::vector<std::string>{"empty waves in stage 9!"});
}

TEST(StageDefinition, AnUnreadablePieceIsADataError) {
  StageDefinition stage;
  stage.def_id = 4;
  // The piece "4x2" starts with a valid number but must not be read as 4: a piece counts only if
  // all of it is an integer.
  stage.waves = "41,4x2";
  engine::log::Capture capture;
  stage.waveDefIds();
  EXPECT_TRUE(capture.Contains(Level::Error,
                               "Data error: stage 4 has waves \"41,4x2\" whose piece \"4x2\" is not a wave id"));
}

}  // namespace
}  // namespace tw::game
