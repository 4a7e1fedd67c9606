// The shipped board art: every plan object of the shipped definitions finds its sprite in the
// board's atlas, every piece rasterises square, neighbouring tiles join along their edges, and
// heroes stand on a transparent background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "engine/render/rgba_image.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/svg_image.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace tw::game {
namespace {

// Checks the art by drawing it: each SVG is rasterised to pixels in memory and the tests compare
// sampled colours and alpha, so no reference images are kept. The names of the plan objects come
// from the definitions file, go through the fixture's atlas to an art path, and that path is
// resolved against this directory. Hero, arrow and highlight paths are spelled out in the tests
// instead.
const std::filesystem::path kContent = build::kContentDir;

// The asset names of the plan objects of the shipped definitions.
std::set<std::string> PlanObjectAssetNames() {
  // A file that cannot be opened makes the parser throw on empty input, so a wrong content
  // directory fails the test rather than yielding no names.
  std::ifstream file(kContent / "database.json");
  nlohmann::json root = nlohmann::json::parse(file);
  std::set<std::string> names;
  for (const auto& [key, node] : root.items())
    if (node.is_object() && node.contains("Plan_objects"))
      for (const auto& object : node["Plan_objects"]) names.insert(object["asset_name"]);
  return names;
}

// A failed drawing is recorded without ending the test, and a default image comes back. Tests that
// read single pixels therefore assert first that the image is not empty.
engine::RgbaImage Rasterise(const std::string& art, int pixels) {
  std::string error;
  auto image = engine::RasteriseSvg(kContent / art, {pixels, pixels}, error);
  EXPECT_TRUE(image.has_value()) << art << ": " << error;
  return image.value_or(engine::RgbaImage{});
}

// The colours along the outermost ring of pixels.
std::set<std::vector<uint8_t>> EdgeColours(const engine::RgbaImage& image) {
  // Four bytes per colour, held in a vector because the set needs an ordering. Equal pixels
  // collapse, so an edge of one colour gives a set of size 1.
  std::set<std::vector<uint8_t>> colours;
  auto add = [&](int x, int y) {
    engine::Color c = image.At(x, y);
    colours.insert({c.r, c.g, c.b, c.a});
  };
  for (int i = 0; i < image.width; ++i) {
    add(i, 0);
    add(i, image.height - 1);
  }
  for (int i = 0; i < image.height; ++i) {
    add(0, i);
    add(image.width - 1, i);
  }
  return colours;
}

class BoardArtTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs: the world exists when the root is set, and the
  // root is set before a test asks the atlas for a sprite.
  BoardArtTest() { engine::Resources::SetRoot(kContent); }
  engine::World world;  // the resources' root belongs to a world
  engine::SpriteAtlas atlas{"art/board"};
};

TEST_F(BoardArtTest, EveryPlanObjectFindsItsSpriteInTheBoardsAtlas) {
  std::set<std::string> names = PlanObjectAssetNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string& art = atlas.GetSprite(name);
    ASSERT_FALSE(art.empty());
    EXPECT_FALSE(Rasterise(art, 60).empty());
  }
}

TEST_F(BoardArtTest, EveryPieceIsSquare) {
  std::vector<std::string> pieces{"art/board/tile_highlight.svg", "art/board/arrow_north.svg",
                                  "art/board/arrow_east.svg", "art/board/arrow_south.svg",
                                  "art/board/arrow_west.svg"};
  for (const std::string& name : PlanObjectAssetNames()) pieces.push_back(atlas.GetSprite(name));
  for (const char* hero : {"warrior", "assassin", "hunter", "mage", "buffer", "support"})
    pieces.push_back(std::string("art/heroes/hero_") + hero + "_1.svg");
  for (const std::string& art : pieces) {
    SCOPED_TRACE(art);
    std::string error;
    // The proportions must come from the file, since Rasterise asks for a square image whatever
    // the drawing's shape.
    auto size = engine::ReadSvgSize(kContent / art, error);
    ASSERT_TRUE(size.has_value()) << error;
    EXPECT_EQ(size->width, size->height);
  }
}

TEST_F(BoardArtTest, TilesJoinTheirNeighboursAlongEveryEdge) {
  // A tile enemies walk on meets the road with road; scenery meets the meadow with grass.
  const std::vector<std::string> onRoad{"tile_road", "tile_entrance", "tile_exit",
                                        "tile_exit_gate"};
  const std::vector<std::string> onGrass{"tile_meadow", "tile_rocks",    "tile_trees",
                                         "tile_pond",   "tile_old_gate", "tile_hero_slot"};
  // Several sizes, because an edge that stops short of a pixel boundary at one scale blends there
  // and adds a second colour.
  for (int pixels : {60, 96, 140}) {
    SCOPED_TRACE(pixels);
    auto road = EdgeColours(Rasterise(atlas.GetSprite("tile_road"), pixels));
    auto grass = EdgeColours(Rasterise(atlas.GetSprite("tile_meadow"), pixels));
    // With a single colour in the reference set, equality below means that each edge pixel of the
    // other tile has that colour, on all four sides.
    ASSERT_EQ(road.size(), 1u) << "the road's own edge is one colour";
    ASSERT_EQ(grass.size(), 1u) << "the meadow's own edge is one colour";
    EXPECT_NE(road, grass);
    for (const std::string& name : onRoad)
      EXPECT_EQ(EdgeColours(Rasterise(atlas.GetSprite(name), pixels)), road) << name;
    for (const std::string& name : onGrass)
      EXPECT_EQ(EdgeColours(Rasterise(atlas.GetSprite(name), pixels)), grass) << name;
  }
}

TEST_F(BoardArtTest, HeroesStandOnATransparentBackground) {
  for (const char* hero : {"warrior", "assassin", "hunter", "mage", "buffer", "support"}) {
    SCOPED_TRACE(hero);
    engine::RgbaImage image = Rasterise(std::string("art/heroes/hero_") + hero + "_1.svg", 96);
    ASSERT_FALSE(image.empty());
    // The corners of a 96-pixel image, whose last index is 95. The first pair gives the list its
    // type and the plain braces follow it.
    for (auto [x, y] : {std::pair{0, 0}, {95, 0}, {0, 95}, {95, 95}})
      EXPECT_EQ(image.At(x, y).a, 0) << x << ", " << y;
    EXPECT_EQ(image.At(48, 48).a, 255);  // the figure itself is opaque
  }
}

TEST_F(BoardArtTest, TheHighlightLetsTheTileBelowShowThrough) {
  engine::RgbaImage image = Rasterise("art/board/tile_highlight.svg", 96);
  ASSERT_FALSE(image.empty());
  engine::Color middle = image.At(48, 48);
  EXPECT_GT(middle.a, 0);
  // Alpha from 1 to 159 passes, so the middle is visible but at most about 62% opaque (159 of
  // 255).
  EXPECT_LT(middle.a, 160);
}

}  // namespace
}  // namespace tw::game
