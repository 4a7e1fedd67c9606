// Test entry point: headless SDL drivers, and a log that stays quiet on the console (captures
// still see every line).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  tw::engine::log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
