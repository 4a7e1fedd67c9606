// Test entry point: the log stays quiet on the console (captures still see every line).
#include <gtest/gtest.h>

#include "engine/log.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tw::engine::log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
