// A hidden window on the software renderer for the tests that read pixels back, and the
// colours they draw with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/test_colors.hpp"
#include "engine/render/window.hpp"

namespace tw::engine::testing {

// Null, with the reason as a test failure, when SDL cannot open one.
inline std::unique_ptr<Window> OpenHiddenWindow(int width, int height) {
  std::string error;
  auto window =
      Window::Open({.title = "test", .width = width, .height = height, .hidden = true}, error);
  EXPECT_TRUE(window) << error;
  return window;
}

}  // namespace tw::engine::testing
