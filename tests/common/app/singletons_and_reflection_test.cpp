// The timed-step starter, the warning logger and the run-time class lookups.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/app/log.hpp"
#include "common/app/reflection_utils.hpp"
#include "common/app/timed_step_starter.hpp"
#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/type_registry.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

// Two code modules of their own, so that the lookups see only these classes.
namespace events {
// Covers three small helpers: the per-world component that runs timed steps, the warning logger,
// and lookups over classes registered at run time. The registered classes form one hierarchy split
// over two modules, so a lookup limited to a module and one over all modules give different
// answers. The starter tests create a world before asking for the instance, because the starter
// belongs to the current world; the lookup tests need none.
TW_TYPE_MODULE("tests.events");

struct Sender {
  TW_REGISTER_INTERFACE(Sender)
  virtual ~Sender() = default;
  virtual void Send() = 0;
};
// Leaves Send unimplemented, so it stays abstract and must be missing from the lookup results.
struct AbstractEvent : Sender {
  TW_REGISTER_CLASS(AbstractEvent, Sender)
};
struct LevelStarted : AbstractEvent {
  TW_REGISTER_CLASS(LevelStarted, AbstractEvent)
  void Send() override {}
};
// Concrete but outside the hierarchy, so a lookup that returned the whole module would be noticed.
struct Unrelated {
  TW_REGISTER_CLASS(Unrelated)
};
}  // namespace events

namespace other {
TW_TYPE_MODULE("tests.other");

// Derives from a class in the other module, which tells a search by module from a search over all
// of them.
struct LevelEnded : events::AbstractEvent {
  TW_REGISTER_CLASS(LevelEnded, events::AbstractEvent)
  void Send() override {}
};
}  // namespace other

using events::AbstractEvent;
using events::LevelStarted;
using events::Sender;
using other::LevelEnded;

class Flagged : public AbstractData {
 public:
  int32_t level = 0;
  TW_DATA_FIELDS(Flagged, AbstractData, level)
};

TW_DATA_FIELDS_BINDING(Flagged)

std::vector<std::string> Names(const std::vector<const engine::TypeInfo*>& types) {
  std::vector<std::string> out;
  // TypeInfo carries the full name; the expectations use the short one. The order is kept, so they
  // also fix the order of the results.
  for (auto* t : types) out.emplace_back(engine::ShortTypeName(t->fullName));
  return out;
}

TEST(TimedStepStarter, IsCreatedOnceHiddenAndKeptAcrossContentLoads) {
  engine::World world;
  TimedStepStarter& first = TimedStepStarter::Instance();
  EXPECT_EQ(&first, &TimedStepStarter::Instance());
  EXPECT_EQ(first.object().name(), "TimedStepStarter");
  EXPECT_TRUE(first.object().hidden);
  EXPECT_TRUE(first.object().dontSave);
  EXPECT_EQ(first.object().scene()->name(), "DontDestroyOnLoad");
  int runs = 0;
  // The counter is passed as a parameter, not captured: the closure is a temporary that ends with
  // this statement, while the coroutine frame keeps its own reference to runs and resumes later.
  first.StartTimedStep([](int& n) -> engine::TimedStep {
    co_await engine::NextFrame();
    ++n;
  }(runs));
  world.Step();
  EXPECT_EQ(runs, 1);
}

TEST(TimedStepStarter, ANewWorldGetsANewStarter) {
  TimedStepStarter* old = nullptr;
  {
    engine::World world;
    // This pointer dangles once the block ends and is not dereferenced afterwards. The new starter
    // could even get the same address, so the test compares its world instead.
    old = &TimedStepStarter::Instance();
  }
  engine::World world;
  TimedStepStarter& fresh = TimedStepStarter::Instance();
  EXPECT_EQ(&fresh.world(), &world);
  (void)old;
}

TEST(Log, WarningWritesTheTextForm) {
  engine::log::Capture capture;
  Log::Warning(42);
  Log::Warning(std::string("plain"));
  EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "42"));
  EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "plain"));
}

TEST(Reflection, ClassesAssignableToSkipAbstractAndInterfaces) {
  // LevelEnded can also be assigned to Sender, but it is registered in the other module and so is
  // left out.
  EXPECT_EQ(Names(AssemblyExtensions::GetClassesAssignableTo("tests.events", typeid(Sender))),
            (std::vector<std::string>{"LevelStarted"}));
  // A class counts as assignable to itself.
  EXPECT_EQ(Names(AssemblyExtensions::GetClassesAssignableTo("tests.events", typeid(LevelStarted))),
            (std::vector<std::string>{"LevelStarted"}));
  // With no module given, the derived class from the second module is found too.
  EXPECT_EQ(Names(ReflectionUtils::GetAllTypes(typeid(AbstractEvent))),
            (std::vector<std::string>{"LevelStarted", "LevelEnded"}));
}

TEST(Reflection, TypesByNameAndShortNames) {
  auto* byFullName = ReflectionUtils::GetTypeByName(engine::TypeName<LevelStarted>());
  ASSERT_NE(byFullName, nullptr);
  EXPECT_EQ(byFullName->type, std::type_index(typeid(LevelStarted)));
  // Module-qualified with a dot: the module is asked for the short name.
  auto* byModule = ReflectionUtils::GetTypeByName("tests.other.LevelEnded");
  ASSERT_NE(byModule, nullptr);
  EXPECT_EQ(byModule->type, std::type_index(typeid(LevelEnded)));
  // A known module with an unknown class gives null.
  EXPECT_EQ(ReflectionUtils::GetTypeByName("tests.other.Nothing"), nullptr);
  EXPECT_EQ(ReflectionUtils::GetTypeNameWithoutAssembly("Game.Data.HeroDefinition"),
            "HeroDefinition");
  // A name without a dot comes back whole.
  EXPECT_EQ(ReflectionUtils::GetTypeNameWithoutAssembly("NoDots"), "NoDots");
}

TEST(Reflection, MemberFlags) {
  engine::FieldFlags constant{true, false, true};
  engine::FieldFlags readOnly{false, true, false};
  engine::FieldFlags plain;
  EXPECT_TRUE(ReflectionUtils::IsConstant(constant));
  EXPECT_TRUE(ReflectionUtils::IsReadOnly(readOnly));
  // Read-only and constant are separate answers: one does not imply the other.
  EXPECT_FALSE(ReflectionUtils::IsConstant(readOnly));
  EXPECT_FALSE(ReflectionUtils::IsReadOnly(plain));
  // The two property values differ only in their first flag, so that flag decides the answer.
  EXPECT_TRUE(ReflectionUtils::IsStatic(engine::PropertyFlags{true, true}));
  EXPECT_FALSE(ReflectionUtils::IsStatic(engine::PropertyFlags{false, true}));
  EXPECT_TRUE(ReflectionUtils::IsStatic(engine::EventFlags{true, true}));
  // A bound field is an assignable instance field.
  const FieldInfo* level = Flagged::TwAllFields().Find("level");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(ReflectionUtils::IsReadOnly(*level));
  EXPECT_FALSE(ReflectionUtils::IsConstant(*level));
}

}  // namespace
}  // namespace tw::common
