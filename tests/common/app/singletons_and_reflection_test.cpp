// The timed-step starter, the warning logger and the run-time class lookups.
#include <gtest/gtest.h>

#include "common/app/log.hpp"
#include "common/app/reflection_utils.hpp"
#include "common/app/timed_step_starter.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/type_registry.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

struct Sender {
  virtual ~Sender() = default;
  virtual void Send() = 0;
};
struct AbstractEvent : Sender {};
struct LevelStarted : AbstractEvent {
  void Send() override {}
};
struct LevelEnded : AbstractEvent {
  void Send() override {}
};
struct Unrelated {};

TW_REGISTER_INTERFACE("tests.events", Sender);
TW_REGISTER_TYPE("tests.events", AbstractEvent, Sender);
TW_REGISTER_TYPE("tests.events", LevelStarted, AbstractEvent);
TW_REGISTER_TYPE("tests.events", Unrelated);
TW_REGISTER_TYPE("tests.other", LevelEnded, AbstractEvent);

std::vector<std::string> Names(const std::vector<const engine::TypeInfo*>& types) {
  std::vector<std::string> out;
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
  EXPECT_EQ(Names(AssemblyExtensions::GetClassesAssignableTo("tests.events", typeid(Sender))),
            (std::vector<std::string>{"LevelStarted"}));
  EXPECT_EQ(Names(AssemblyExtensions::GetClassesAssignableTo("tests.events", typeid(LevelStarted))),
            (std::vector<std::string>{"LevelStarted"}));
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
  EXPECT_EQ(ReflectionUtils::GetTypeByName("tests.other.Nothing"), nullptr);
  EXPECT_EQ(ReflectionUtils::GetTypeNameWithoutAssembly("Game.Data.HeroDefinition"), "HeroDefinition");
  EXPECT_EQ(ReflectionUtils::GetTypeNameWithoutAssembly("NoDots"), "NoDots");
}

TEST(Reflection, MemberFlags) {
  engine::FieldInfo constant{"Version", true, false, true};
  engine::FieldInfo readOnly{"id", false, true, false};
  engine::FieldInfo plain{"level"};
  EXPECT_TRUE(ReflectionUtils::IsConstant(constant));
  EXPECT_TRUE(ReflectionUtils::IsReadOnly(readOnly));
  EXPECT_FALSE(ReflectionUtils::IsConstant(readOnly));
  EXPECT_FALSE(ReflectionUtils::IsReadOnly(plain));
  EXPECT_TRUE(ReflectionUtils::IsStatic(engine::PropertyInfo{"instance", true, true}));
  EXPECT_FALSE(ReflectionUtils::IsStatic(engine::PropertyInfo{"setterOnly", false, true}));
  EXPECT_TRUE(ReflectionUtils::IsStatic(engine::EventInfo{"OnChanged", true, true}));
}

}  // namespace
}  // namespace tw::common
