// Which kind each hero type fights as follows its definition in content/database.json: the
// melee heroes (warrior, assassin) strike, the hunter's bow and the support's staff throw a
// beam, the mage lobs shells and the buffer's war drum sets off thunder round it.
#include "app/war_content.hpp"

#include <array>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "game/battle/board/hero_type.hpp"
#include "game/battle/heroes/hero_attack.hpp"
#include "game/battle/heroes/laser_hero.hpp"
#include "game/battle/heroes/mele_hero.hpp"
#include "game/battle/heroes/mortar_hero.hpp"
#include "game/battle/heroes/thunder_hero.hpp"
#include "game/battle/war/explosion.hpp"
#include "game/battle/war/shell.hpp"
#include "game/battle/war/shell_shadow.hpp"

namespace tw::app {
namespace {

using engine::AnimatedProperty;
using engine::Ease;

// Builds the battle's heroes, shells and explosions as templates of the world. The hero table ties
// each type to a kind and a picture; registration makes one template per row, and its builder
// picks by kind the behaviour component, the sprites and the animator. Animation tracks reach the
// sprites by child name, so "Body", "Turret", "Mortar" and "Blast" must read the same in the clips
// and in the builders. Animator controllers are built once per kind and shared by its heroes. The
// war factory gets its three templates by name, after they are registered.
constexpr const char* kShellTemplate = "Shell";
constexpr const char* kShellShadowTemplate = "ShellShadow";
constexpr const char* kExplosionTemplate = "Explosion";
constexpr const char* kIdleState = "Idle";
constexpr const char* kAttackState = "Attack";

// The kind decides both the builder and the way of attacking: Melee and Laser attack continuously,
// Mortar and Thunder shot by shot.
enum class HeroKind { Melee, Laser, Mortar, Thunder };

struct HeroContent {
  game::HeroType type;
  HeroKind kind;
  const char* art;
};
// The hero templates keep references to these rows, so the table must keep static storage. The
// count must match the rows: with a larger count the surplus entries would be zeroed, with a null
// picture.
constexpr std::array<HeroContent, 6> kHeroes{{
    {game::HeroType::Warrior_1, HeroKind::Melee, "art/heroes/hero_warrior_1.svg"},
    {game::HeroType::Assassin_1, HeroKind::Melee, "art/heroes/hero_assassin_1.svg"},
    {game::HeroType::Hunter_1, HeroKind::Laser, "art/heroes/hero_hunter_1.svg"},
    {game::HeroType::Mage_1, HeroKind::Mortar, "art/heroes/hero_mage_1.svg"},
    {game::HeroType::Buffer_1, HeroKind::Thunder, "art/heroes/hero_buffer_1.svg"},
    {game::HeroType::Support_1, HeroKind::Laser, "art/heroes/hero_support_1.svg"},
}};

engine::SpriteRenderer& AddSprite(engine::Object& object, const char* art, engine::Vec2 size,
                                  const char* layer, int order = 0) {
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(art);
  sprite.SetSize(size);
  sprite.SetSortingLayerName(layer);
  sprite.SetSortingOrder(order);
  return sprite;
}

// The position is local, so the part moves with its hero. The order ranks the parts within the
// "Heroes" layer: figures use 0 and the parts laid over them 1 or 2.
engine::Object& AddSpriteChild(engine::Object& parent, const char* name, const char* art,
                               engine::Vec2 size, engine::Vec3 position, int order) {
  engine::Object& child = parent.CreateChild(name);
  child.transform().SetLocalPosition(position);
  AddSprite(child, art, size, "Heroes", order);
  return child;
}

// A track of `path` through the given (time, value) keys, eased in and out between them.
engine::AnimationTrack Track(std::string path, AnimatedProperty property,
                             std::initializer_list<std::array<float, 2>> keys) {
  engine::AnimationTrack track{.path = std::move(path), .property = property};
  for (const auto& [time, value] : keys) track.keys.push_back({time, value, Ease::InOutQuad});
  return track;
}

// The clip is const once built, so controllers can share it without copying its tracks.
std::shared_ptr<const engine::AnimationClip> Clip(std::string name, float length, bool loop,
                                                  std::vector<engine::AnimationTrack> tracks) {
  return std::make_shared<const engine::AnimationClip>(engine::AnimationClip{
      .name = std::move(name), .length = length, .loop = loop, .tracks = std::move(tracks)});
}

// How a kind stands, and how it moves when it attacks.
struct AttackMotion {
  // A still pose in all four kinds: length zero and a single key at time 0 in each track.
  std::shared_ptr<const engine::AnimationClip> idle;
  std::shared_ptr<const engine::AnimationClip> attack;
};

// Continuous kinds hold "attack" as a bool and attack in a loop for as long as it is true;
// fixed-rate kinds fire it as a trigger, one attack clip per shot, then back to idle.
std::shared_ptr<const engine::AnimatorController> AttackController(const AttackMotion& motion,
                                                                   bool fixedRate) {
  // The name comes from the hero code, so the parameter declared here and the one the heroes use
  // cannot drift apart in spelling.
  const std::string attack(game::kAttackParameter);
  engine::AnimatorTransitionDef back{.from = kAttackState, .to = kIdleState};
  if (fixedRate) {
    // A trigger has no false state to wait for, so the way back depends on time alone: an exit
    // time of 1 is one full play of the clip, 0.3 seconds for the mortar.
    back.hasExitTime = true;
    back.exitTime = 1;
  } else {
    // With no exit time set here, the loop may be left in the middle of a swing as soon as the
    // bool turns false.
    back.conditions = {{.parameter = attack, .value = false}};
  }
  const auto type =
      fixedRate ? engine::AnimatorParameterType::Trigger : engine::AnimatorParameterType::Bool;
  return engine::AnimatorController::Build(
      {.parameters = {{.name = attack, .type = type}},
       .layers = {{.name = "Base",
                   .states = {{.name = kIdleState, .clip = motion.idle},
                              {.name = kAttackState, .clip = motion.attack}},
                   .transitions = {{.from = kIdleState,
                                    .to = kAttackState,
                                    .conditions = {{.parameter = attack, .value = true}}},
                                   std::move(back)}}}});
}

// ScaleX and ScaleY of `path` through the same (time, value) keys.
std::vector<engine::AnimationTrack> Swell(const std::string& path,
                                          std::initializer_list<std::array<float, 2>> keys) {
  // Both axes get the same keys, which keeps the part's proportions as it grows and shrinks.
  return {Track(path, AnimatedProperty::ScaleX, keys), Track(path, AnimatedProperty::ScaleY, keys)};
}

// The figure leans into its blows, a quick sway and squash on a loop.
const std::shared_ptr<const engine::AnimatorController>& MeleeController() {
  // Built on the first call and shared from then on; the same holds for the other three
  // controllers. The idle clip sets the same two properties as the strike, rotation and height, so
  // a strike cut short has a rest pose to return to.
  static const auto controller = AttackController(
      {Clip("MeleeIdle", 0, false,
            {Track("Body", AnimatedProperty::RotationZ, {{0, 0}}),
             Track("Body", AnimatedProperty::ScaleY, {{0, 1}})}),
       Clip("MeleeStrike", 0.4f, true,
            {Track("Body", AnimatedProperty::RotationZ, {{0, 0}, {0.15f, -12}, {0.4f, 0}}),
             Track("Body", AnimatedProperty::ScaleY, {{0, 1}, {0.15f, 0.9f}, {0.4f, 1}})})},
      false);
  return controller;
}

// The turret's crystal throbs while the beam burns.
const std::shared_ptr<const engine::AnimatorController>& LaserController() {
  // The loop begins and ends at scale 1, so it repeats without a jump. Halfway, at 0.15 seconds,
  // the 0.34 turret measures 0.408.
  static const auto controller = AttackController(
      {Clip("LaserIdle", 0, false, Swell("Turret", {{0, 1}})),
       Clip("LaserBurn", 0.3f, true, Swell("Turret", {{0, 1}, {0.15f, 1.2f}, {0.3f, 1}}))},
      false);
  return controller;
}

// The barrel kicks down and swells back at each shot.
const std::shared_ptr<const engine::AnimatorController>& MortarController() {
  // The axes need separate keys because they move in opposite directions: at 0.06 seconds the 0.4
  // barrel is 0.48 wide and 0.3 high, and at 0.3 seconds it is back in shape.
  static const auto controller = AttackController(
      {Clip("MortarIdle", 0, false, Swell("Mortar", {{0, 1}})),
       Clip("MortarFire", 0.3f, false,
            {Track("Mortar", AnimatedProperty::ScaleX, {{0, 1}, {0.06f, 1.2f}, {0.3f, 1}}),
             Track("Mortar", AnimatedProperty::ScaleY, {{0, 1}, {0.06f, 0.75f}, {0.3f, 1}})})},
      true);
  return controller;
}

// A ring of lightning bursts out of the drummer and is gone.
const std::shared_ptr<const engine::AnimatorController>& ThunderController() {
  static const auto controller = [] {
    // The ring peaks at 1.3 times its 1.4 size, 1.82 units across, and ends at scale 0. The idle
    // pose holds that same 0, so the ring stays hidden between strikes.
    auto strike = Swell("Blast", {{0, 0.4f}, {0.2f, 1.3f}, {0.35f, 0}});
    strike.push_back(Track("Blast", AnimatedProperty::RotationZ, {{0, 0}, {0.35f, 45}}));
    return AttackController({Clip("ThunderIdle", 0, false, Swell("Blast", {{0, 0}})),
                             Clip("ThunderStrike", 0.35f, false, std::move(strike))},
                            true);
  }();
  return controller;
}

void AddAnimator(engine::Object& root,
                 const std::shared_ptr<const engine::AnimatorController>& controller) {
  // Heroes of a kind share the controller, but each has an Animator of its own.
  root.AddComponent<engine::Animator>().SetController(controller);
}

constexpr engine::Vec2 kFigureSize{0.92f, 0.92f};

// Returns the figure's transform for the kinds whose component wants it; the laser and mortar
// builders ignore it.
engine::Transform& AddFigure(engine::Object& root, const char* art) {
  return AddSpriteChild(root, "Body", art, kFigureSize, {}, 0).transform();
}

void BuildMelee(engine::Object& root, const char* art) {
  auto& hero = root.AddComponent<game::MeleHero>();
  // A plain pointer into the hero's own tree, which owns the child. The other builders hand over
  // their parts in the same way.
  hero.body = &AddFigure(root, art);
  AddAnimator(root, MeleeController());
}

void BuildLaser(engine::Object& root, const char* art) {
  auto& hero = root.AddComponent<game::LaserHero>();
  AddFigure(root, art);
  // Beam and turret sit at the same point, and the turret has the higher order, so the beam's root
  // is hidden under the crystal.
  hero.laserBeam = &AddSpriteChild(root, "LaserBeam", "art/effects/laser_beam.svg", {0.14f, 1},
                                   {0.24f, 0.12f, 0}, 1)
                        .transform();
  hero.turret = &AddSpriteChild(root, "Turret", "art/effects/turret.svg", {0.34f, 0.34f},
                                {0.24f, 0.12f, 0}, 2)
                     .transform();
  AddAnimator(root, LaserController());
}

void BuildMortar(engine::Object& root, const char* art) {
  auto& hero = root.AddComponent<game::MortarHero>();
  AddFigure(root, art);
  // Set to the lower left of the figure and drawn over it. The child's name is what the MortarFire
  // tracks look for.
  hero.mortar = &AddSpriteChild(root, "Mortar", "art/effects/mortar_barrel.svg", {0.4f, 0.4f},
                                {-0.28f, -0.16f, 0}, 1)
                     .transform();
  AddAnimator(root, MortarController());
}

void BuildThunder(engine::Object& root, const char* art) {
  auto& hero = root.AddComponent<game::ThunderHero>();
  hero.body = &AddFigure(root, art);
  // Light, not soot: the blast's field reads as lightning over the road, not as a shadow.
  hero.blastArt = "art/effects/thunder_field.svg";
  hero.blastTint = {255, 255, 255, 255};
  // No pointer to this child goes to the hero component; the clips move it by its name. It is
  // created at full size, and the idle clip is what shrinks it to nothing.
  AddSpriteChild(root, "Blast", "art/effects/thunder_blast.svg", {1.4f, 1.4f}, {}, 1);
  AddAnimator(root, ThunderController());
}

void BuildHero(engine::Object& root, const HeroContent& hero) {
  // There is no default case, so a compiler can warn about a kind that was added without a
  // builder. Such a kind would leave the root empty.
  switch (hero.kind) {
    case HeroKind::Melee:
      return BuildMelee(root, hero.art);
    case HeroKind::Laser:
      return BuildLaser(root, hero.art);
    case HeroKind::Mortar:
      return BuildMortar(root, hero.art);
    case HeroKind::Thunder:
      return BuildThunder(root, hero.art);
  }
}

// The name is built from the enum's number, so a type with value 3 gives "Hero3". Types must be
// unique in the table, or two rows would claim one name.
std::string HeroTemplateName(game::HeroType type) {
  return "Hero" + std::to_string(static_cast<int>(type));
}

// The explosion fades out as it swells to its full blast square.
void BuildExplosion(engine::Object& root) {
  auto& explosion = root.AddComponent<game::Explosion>();
  // The curves below run from 0 to 1 as fractions of this duration: the scale key at 0.6 falls 0.3
  // seconds in.
  explosion.duration = 0.5f;
  // Stays bright at first, from 0.85 to 0.7 over the first quarter, then fades to nothing by the
  // end.
  explosion.opacityCurve.keys = {{0, 0.85f, Ease::Linear}, {0.25f, 0.7f, Ease::InQuad}, {1, 0}};
  // Most of the growth comes early: from 0.3 to full size by 0.6, then only a slight drift to 1.05
  // while the picture fades.
  explosion.scaleCurve.keys = {{0, 0.3f, Ease::OutCubic}, {0.6f, 1}, {1, 1.05f}};
  // The sprite is one unit square, so the scale is also the side of the blast in the root's units.
  AddSprite(root, "art/effects/explosion.svg", {1, 1}, "Effects", 1);
}

}  // namespace

// Registers one template per table row and returns which name belongs to which type, so callers
// need not know how names are formed.
std::vector<game::HeroTemplateMapping> RegisterHeroTemplates(engine::World& world) {
  std::vector<game::HeroTemplateMapping> mappings;
  for (const HeroContent& hero : kHeroes) {
    std::string name = HeroTemplateName(hero.type);
    // Registered under the base type Hero, because the component the builder adds differs by kind.
    world.templates().Register<game::Hero>(
        name, [&hero](engine::Object& root) { BuildHero(root, hero); });
    mappings.push_back({hero.type, name});
  }
  return mappings;
}

std::shared_ptr<game::WarFactory> MakeWarFactory(engine::World& world) {
  // Within the "Effects" layer the shadow has order 0, the explosion 1 and the shell 2, so a shell
  // in flight is drawn over both.
  world.templates().Register<game::Shell>(kShellTemplate, [](engine::Object& root) {
    root.AddComponent<game::Shell>();
    AddSprite(root, "art/effects/shell.svg", {0.3f, 0.3f}, "Effects", 2);
  });
  world.templates().Register<game::ShellShadow>(kShellShadowTemplate, [](engine::Object& root) {
    root.AddComponent<game::ShellShadow>();
    // Half as high as it is wide, so the shadow looks flat on the ground.
    AddSprite(root, "art/effects/shell_shadow.svg", {0.32f, 0.16f}, "Effects", 0);
  });
  world.templates().Register<game::Explosion>(kExplosionTemplate, BuildExplosion);

  auto factory = std::make_shared<game::WarFactory>(world, "War Factory");
  // The factory is given names, not builders, so these must be the same constants that were
  // registered above.
  factory->shellTemplate = kShellTemplate;
  factory->shellShadowTemplate = kShellShadowTemplate;
  factory->explosionTemplate = kExplosionTemplate;
  return factory;
}

}  // namespace tw::app
