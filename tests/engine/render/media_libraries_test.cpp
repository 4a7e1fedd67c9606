// The image and font libraries the renderer opens when first needed: they open with every
// function the renderer calls, and later calls get the same table.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font_library.hpp"
#include "engine/render/image_library.hpp"

namespace tw::engine {
namespace {

TEST(MediaLibrariesTest, TheImageLibraryOpensWithEveryFunction) {
  std::string error;
  const ImageLibrary* images = Images(&error);
  ASSERT_NE(images, nullptr) << error;
  EXPECT_EQ(error, "");
#define TW_EXPECT_IMAGE_FUNCTION(name) EXPECT_NE(images->name, nullptr) << #name;
  TW_IMAGE_FUNCTIONS(TW_EXPECT_IMAGE_FUNCTION)
#undef TW_EXPECT_IMAGE_FUNCTION
  EXPECT_EQ(Images(), images);
}

TEST(MediaLibrariesTest, TheFontLibraryOpensWithEveryFunction) {
  std::string error;
  const FontLibrary* fonts = Fonts(&error);
  ASSERT_NE(fonts, nullptr) << error;
  EXPECT_EQ(error, "");
#define TW_EXPECT_FONT_FUNCTION(name) EXPECT_NE(fonts->name, nullptr) << #name;
  TW_FONT_FUNCTIONS(TW_EXPECT_FONT_FUNCTION)
#undef TW_EXPECT_FONT_FUNCTION
  EXPECT_EQ(Fonts(), fonts);
}

}  // namespace
}  // namespace tw::engine
