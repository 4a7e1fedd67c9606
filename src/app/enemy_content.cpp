// Enemy templates are built from one recipe: the kind's art and size, and one of three ways of
// moving (floating, waddling, squashing); every enemy of a kind shares its clips.
#include "app/enemy_content.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "app/ui_content.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "game/battle/effects/drop_item.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/enemies/enemy_hp_bar.hpp"
#include "game/battle/enemies/sprite_color_target.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::app {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Ease;
using game::EnemyType;

// AddSprite puts each sprite of an enemy on this layer, so only the sorting order separates them:
// highlight -1, body 1, bar back 2, bar fill 3.
constexpr const char* kEnemyLayer = "Enemies";
// Both item names are used twice in MakeEffectFactory, to register the template and to tell the
// factory which one to use, so the two uses have to stay the same string.
constexpr const char* kGoldItemTemplate = "GoldItem";
constexpr const char* kGemItemTemplate = "GemItem";
// Lanes stay well inside the road.
constexpr float kLaneSpread = 0.25f;
// The same for all kinds, although their art runs from 0.72 to 1.08 tiles; it does not follow
// EnemyLook::size.
constexpr float kTargetRadius = 0.3f;

// The values double as indices into the config array in MakeEnemyFactory, so a new or moved entry
// needs the same change there.
enum class Motion { Float, Waddle, Squash };

// Copied whole into each template's recipe; the copy stays valid because `art` points to a string
// literal.
struct EnemyLook {
  EnemyType type;
  const char* art;  // file name in art/enemies
  float size;       // of the art, in tiles
  Motion motion;
};

// EnemyArt and MakeEnemyFactory both read this table, so a kind without a row has neither art nor
// a template. Keep the array's size equal to the number of rows: a spare element would be
// zero-filled, and its null `art` must not reach the string building in EnemyArt. List each kind
// once, since its number alone makes the template name.
constexpr std::array<EnemyLook, 19> kEnemies{{
    {EnemyType::Skull, "skull", 0.74f, Motion::Float},
    {EnemyType::CoolSkull, "cool_skull", 0.79f, Motion::Float},
    {EnemyType::Eye, "eye", 0.72f, Motion::Float},
    {EnemyType::Ghost, "ghost", 0.84f, Motion::Float},
    {EnemyType::OrcWeak, "orc_weak", 0.84f, Motion::Waddle},
    {EnemyType::OrcMid, "orc_mid", 0.94f, Motion::Waddle},
    {EnemyType::OrcStrong, "orc_strong", 1.03f, Motion::Waddle},
    {EnemyType::SkeleWeak, "skele_weak", 0.82f, Motion::Waddle},
    {EnemyType::SkeleMid, "skele_mid", 0.86f, Motion::Waddle},
    {EnemyType::SkeleStrong, "skele_strong", 0.96f, Motion::Waddle},
    {EnemyType::SkeleCook, "skele_cook", 1.01f, Motion::Waddle},
    {EnemyType::SkeleBomb, "skele_bomb", 0.86f, Motion::Waddle},
    {EnemyType::SkeleMage, "skele_mage", 0.91f, Motion::Waddle},
    {EnemyType::Slime, "slime", 0.84f, Motion::Squash},
    {EnemyType::MushroomSmallBlue, "mushroom_small_blue", 0.8f, Motion::Squash},
    {EnemyType::MushroomSmallGreen, "mushroom_small_green", 0.8f, Motion::Squash},
    {EnemyType::MushroomSmallRed, "mushroom_small_red", 0.8f, Motion::Squash},
    {EnemyType::MushroomTallBrown, "mushroom_tall_brown", 1.08f, Motion::Waddle},
    {EnemyType::MushroomTallGreen, "mushroom_tall_green", 1.08f, Motion::Waddle},
}};

// Keys are written as time in seconds, value and, where wanted, an ease. Their times should stay
// within the length given to Clip.
engine::AnimationTrack Track(AnimatedProperty property, std::vector<engine::Keyframe> keys) {
  return {"", property, std::move(keys)};
}

std::shared_ptr<const AnimationClip> Clip(std::string name, float length, bool loop,
                                          std::vector<engine::AnimationTrack> tracks) {
  // Filled in while still mutable, then handed out as a pointer to const, because one clip serves
  // many enemies at once.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  clip->tracks = std::move(tracks);
  return clip;
}

// Rises out of the ground and fades in.
std::shared_ptr<const AnimationClip> IntroClip() {
  // The fade is over at 0.25 s but the rise lasts until 0.4 s, so the enemy is fully opaque for
  // the last 0.15 s of its climb.
  return Clip("intro", 0.4f, false,
              {Track(AnimatedProperty::PositionY, {{0, -0.3f, Ease::OutQuad}, {0.4f, 0}}),
               Track(AnimatedProperty::ScaleY, {{0, 0.3f, Ease::OutQuad}, {0.4f, 1}}),
               Track(AnimatedProperty::ColorA, {{0, 0}, {0.25f, 1}})});
}

// The walking loop of one second at speed 1.
std::shared_ptr<const AnimationClip> MoveClip(Motion motion) {
  // Loop lengths differ by motion: 1 s for float, 0.5 s for waddle, 0.6 s for squash. Each track
  // ends on the value it starts with, otherwise the enemy would jump whenever the loop wraps.
  switch (motion) {
    case Motion::Float:
      return Clip("float", 1, true,
                  {Track(AnimatedProperty::PositionY,
                         {{0, 0, Ease::InOutQuad}, {0.5f, 0.08f, Ease::InOutQuad}, {1, 0}})});
    case Motion::Waddle:
      // One loop is two steps. The body tilts from -6 to 6 degrees by 0.25 s and back by 0.5 s,
      // with a hop of 0.04 peaking midway through each swing, at 0.125 and 0.375 s, and landing
      // when the tilt is greatest.
      return Clip("waddle", 0.5f, true,
                  {Track(AnimatedProperty::RotationZ,
                         {{0, -6, Ease::InOutQuad}, {0.25f, 6, Ease::InOutQuad}, {0.5f, -6}}),
                   Track(AnimatedProperty::PositionY, {{0, 0, Ease::OutQuad},
                                                       {0.125f, 0.04f, Ease::InQuad},
                                                       {0.25f, 0},
                                                       {0.375f, 0.04f, Ease::InQuad},
                                                       {0.5f, 0}})});
    // Leaves the switch for the return below it, so the function ends in a return on every path.
    case Motion::Squash:
      break;
  }
  // Both tracks share their key times, so the body is widest (1.12) exactly when it is flattest
  // (0.82) and seems to keep its bulk.
  return Clip("squash", 0.6f, true,
              {Track(AnimatedProperty::ScaleY,
                     {{0, 1, Ease::InOutQuad}, {0.3f, 0.82f, Ease::InOutQuad}, {0.6f, 1}}),
               Track(AnimatedProperty::ScaleX,
                     {{0, 1, Ease::InOutQuad}, {0.3f, 1.12f, Ease::InOutQuad}, {0.6f, 1}})});
}

// Topples over, sinks and fades out.
std::shared_ptr<const AnimationClip> DyingClip() {
  // The fall finishes at 0.3 s. Alpha holds at 1 until 0.2 s, which keeps most of the topple
  // visible, then reaches 0 with the end of the sinking at 0.5 s.
  return Clip("dying", 0.5f, false,
              {Track(AnimatedProperty::RotationZ, {{0, 0, Ease::InQuad}, {0.3f, 90}}),
               Track(AnimatedProperty::PositionY, {{0, 0}, {0.5f, -0.15f}}),
               Track(AnimatedProperty::ColorA, {{0, 1}, {0.2f, 1}, {0.5f, 0}})});
}

// Shrinks into the exit and fades.
std::shared_ptr<const AnimationClip> OutroClip() {
  return Clip("outro", 0.4f, false,
              {Track(AnimatedProperty::ScaleX, {{0, 1, Ease::InQuad}, {0.4f, 0}}),
               Track(AnimatedProperty::ScaleY, {{0, 1, Ease::InQuad}, {0.4f, 0}}),
               Track(AnimatedProperty::ColorA, {{0, 1}, {0.4f, 0}})});
}

// Only the move clip depends on the motion; the other three are built alike for each config.
std::shared_ptr<const game::EnemyAnimationConfig> AnimationConfig(Motion motion) {
  auto config = std::make_shared<game::EnemyAnimationConfig>();
  config->move = MoveClip(motion);
  config->intro = IntroClip();
  config->outro = OutroClip();
  config->dying = DyingClip();
  return config;
}

engine::SpriteRenderer& AddSprite(engine::Object& object, std::string_view art, engine::Vec2 size,
                                  int order = 0) {
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(art);
  sprite.SetSize(size);
  sprite.SetSortingLayerName(kEnemyLayer);
  sprite.SetSortingOrder(order);
  return sprite;
}

// A dark bar with a coloured fill above the enemy's head.
game::EnemyHpBar& AddHpBar(engine::Object& root, float height) {
  engine::Object& object = root.CreateChild("HpBar");
  // The bar is a child of the root, beside Model, so turning or scaling Model leaves it upright
  // and at full size.
  object.transform().SetLocalPosition({0, height, 0});
  // The back is 0.06 wider and 0.05 taller than the fill, which leaves a thin dark rim around it.
  // Orders 2 and 3 keep both above the body.
  AddSprite(object, "art/enemies/hp_bar_back.svg", {0.56f, 0.12f}, 2);
  auto& bar = object.AddComponent<game::EnemyHpBar>();
  engine::Object& fill = object.CreateChild("Fill");
  bar.sprite = &AddSprite(fill, "art/enemies/hp_bar.svg", {0.5f, 0.07f}, 3);
  bar.progressBar = &fill;
  return bar;
}

// `art` is the kind's art name, prepared with the template.
void BuildEnemy(engine::Object& root, const EnemyLook& look, std::string_view art,
                const std::shared_ptr<const game::EnemyAnimationConfig>& config) {
  auto& enemy = root.AddComponent<game::Enemy>();
  enemy.animationConfig = config;

  engine::Object& highlight = root.CreateChild("Highlight");
  // A flat ellipse-like area scaled from the art: for the skull (0.74) it is 0.814 by 0.37,
  // centred 0.296 below the middle, and order -1 puts it behind the body.
  AddSprite(highlight, "art/enemies/selection.svg", {look.size * 1.1f, look.size * 0.5f}, -1)
      .object()
      .transform()
      .SetLocalPosition({0, -look.size * 0.4f, 0});
  // Starts hidden; the enemy keeps the pointer through which it can be switched on.
  highlight.SetActive(false);
  enemy.selectionHighlight = &highlight;

  engine::Object& model = root.CreateChild("Model");
  engine::Object& body = model.CreateChild("Body");
  // The right side of an assignment is evaluated first, so the renderer is added to Body before
  // the colour target that points to it.
  body.AddComponent<game::SpriteColorTarget>().sprite =
      &AddSprite(body, art, {look.size, look.size}, 1);
  enemy.model = &model;

  engine::Object& point = root.CreateChild("TargetPoint");
  auto& collider = point.AddComponent<engine::CircleCollider2D>();
  collider.SetRadius(kTargetRadius);
  collider.SetLayer(game::TargetPoint::enemyLayer);
  point.AddComponent<game::TargetPoint>();

  // Just above the art's top edge: for the skull 0.74 * 0.5 + 0.08 = 0.45.
  enemy.hpBar = &AddHpBar(root, look.size * 0.5f + 0.08f);
}

void RegisterDropItem(engine::World& world, const char* name, const char* art) {
  // The recipe keeps only the `art` pointer, so callers must pass a string that outlives the
  // template, such as a constant.
  world.templates().Register<game::DropItem>(name, [art](engine::Object& root) {
    root.AddComponent<game::DropItem>();
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(art);
    sprite.SetSize({0.4f, 0.4f});
    sprite.SetSortingLayerName("Effects");
  });
}

}  // namespace

std::string EnemyTemplateName(EnemyType type) {
  // For a kind whose value is 3 this gives "Enemy3". Renumbering the enum therefore renames
  // templates.
  return "Enemy" + std::to_string(static_cast<int>(type));
}

std::string EnemyArt(EnemyType type) {
  for (const EnemyLook& look : kEnemies)
    if (look.type == type) return std::string("art/enemies/") + look.art + ".svg";
  // A kind missing from the table gives an empty path, not an error.
  return {};
}

std::shared_ptr<game::EnemyFactory> MakeEnemyFactory(engine::World& world) {
  // Built once per motion and in the order of Motion, which indexes it below. Kinds that move
  // alike share one config.
  const std::array<std::shared_ptr<const game::EnemyAnimationConfig>, 3> configs{
      AnimationConfig(Motion::Float), AnimationConfig(Motion::Waddle),
      AnimationConfig(Motion::Squash)};
  auto factory = std::make_shared<game::EnemyFactory>(world, "Enemy Factory");
  for (const EnemyLook& look : kEnemies) {
    std::string name = EnemyTemplateName(look.type);
    // Everything is captured by value: the recipe outlives this loop and the local array, and its
    // shared pointer keeps the config alive.
    world.templates().Register<game::Enemy>(
        name, [look, art = EnemyArt(look.type), config = configs[static_cast<size_t>(look.motion)]](
                  engine::Object& root) { BuildEnemy(root, look, art, config); });
    // The mapping reuses the name just registered, so kind and template cannot drift apart; the
    // range spreads enemies up to 0.25 to either side.
    factory->mappings.push_back({look.type, name, game::FloatRange(-kLaneSpread, kLaneSpread)});
  }
  return factory;
}

std::shared_ptr<game::GameEffectEntityFactory> MakeEffectFactory(engine::World& world) {
  RegisterDropItem(world, kGoldItemTemplate, UiArt::kGold);
  RegisterDropItem(world, kGemItemTemplate, UiArt::kGem);
  auto factory = std::make_shared<game::GameEffectEntityFactory>(world);
  factory->goldItemTemplate = kGoldItemTemplate;
  factory->gemItemTemplate = kGemItemTemplate;
  return factory;
}

}  // namespace tw::app
