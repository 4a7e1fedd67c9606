// The extension host: registration, dependency chains and sort, cycles, missing dependencies,
// GetExtension, and start-up through the asynchronous runner.
#include "common/app/app_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "common/app/reflection_utils.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/type_registry.hpp"
#include "engine/world.hpp"

namespace tw::common::app_controller_test {
namespace {

using engine::log::Level;

// The test's extension classes form a module of their own.
TW_TYPE_MODULE("tests.app");

// Points at the running test's list. Extensions are created by type alone and cannot be handed the
// list, so they reach it through this global; it is null between tests.
std::vector<std::string>* g_order = nullptr;

// Reports at once; records its position in the start-up order.
class Recorded : public AppExtension {
 public:
  // Empty means the extension succeeds; other text is passed to onFailed as the reason.
  std::string failWith;
  // Stays at -1 until Initialize runs, then holds the world's frame number at that moment.
  int64_t initializedFrame = -1;
  // Answers inside the call itself, so a gap in frames between two extensions comes from the host
  // and not from here.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override {
    initializedFrame = world().time().frameCount();
    // The name is taken from the runtime type, so each derived class records its own.
    if (g_order) g_order->push_back(engine::ShortTypeName(engine::TypeNameOf(*this)).data());
    if (failWith.empty())
      onComplete();
    else
      onFailed(failWith);
  }
};

// The system's own dependency graph, in miniature.
class LocalBackend : public Recorded {};
// Not put on a host itself in these tests; it is there to be asked for as the base of
// DefinitionsBackend.
class AbstractBackend : public Recorded {
  TW_REGISTER_CLASS(AbstractBackend, Recorded)
};
class DefinitionsBackend : public AbstractBackend {
  TW_REGISTER_CLASS(DefinitionsBackend, AbstractBackend)
};
class Model : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, LocalBackend)
};
class Manager : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, DefinitionsBackend)
};
// Shares DefinitionsBackend with Manager, which gives the sort a dependency that is reached twice.
class Definitions : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, DefinitionsBackend)
};
// Reaches the whole graph except Loading. The order of this list matters: the sort walks it from
// last to first, so Model's branch is placed before those of Manager and Definitions.
class Battle : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, Definitions, Manager, Model)
};
class Loading : public Recorded {};
// Inherits Battle's dependencies and adds its own before them.
class DerivedBattle : public Battle {
 public:
  TW_EXTENSION_DEPENDENCIES(Battle, Loading)
};

// Declared ahead because CycleB names CycleA as its dependency before that class is defined.
class CycleA;
class CycleB : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, CycleA)
};
class CycleA : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, CycleB)
};
// Not added to a host by any test, so NeedsAbsent cannot have its dependency met.
class Absent : public Recorded {};
class NeedsAbsent : public Recorded {
 public:
  TW_EXTENSION_DEPENDENCIES(Recorded, Absent)
};

// Turns a list of extensions into short runtime type names, so that an order can be compared as
// plain text.
std::vector<std::string> Names(const std::vector<AppExtension*>& list) {
  std::vector<std::string> out;
  for (auto* e : list) out.emplace_back(engine::ShortTypeName(engine::TypeNameOf(*e)));
  return out;
}

class AppControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_order = &order; }
  // Cleared before the fixture's members are destroyed, so nothing can write to a list that is
  // gone.
  void TearDown() override { g_order = nullptr; }

  // Builds the host with extensions on child objects, in the given order, inside one build scope
  // as content assembly does.
  template <typename... Es>
  AppController& Build() {
    // The scope ends when Build returns. The extensions are registered by then, although no frame
    // has run, so tests can query the host or add handlers before start-up begins.
    engine::World::BuildScope scope(world);
    host_ = &world.CreateObject("App");
    // The fold runs from left to right, so the template arguments give the registration order,
    // which lookups and the sort depend on. With no arguments it creates nothing.
    auto& controller = host_->AddComponent<AppController>();
    (host_->CreateChild(engine::TypeName<Es>()).template AddComponent<Es>(), ...);
    return controller;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  engine::World world;
  engine::log::Capture capture;
  std::vector<std::string> order;
  engine::Object* host_ = nullptr;
};

TEST_F(AppControllerTest, WorkedExampleOfTheDependencySort) {
  auto& host =
      Build<Battle, Loading, Manager, Definitions, Model, DefinitionsBackend, LocalBackend>();
  // Battle is registered first, so its chain leads: Model after LocalBackend, Manager after
  // DefinitionsBackend, then Definitions and Battle itself. Loading is not in that chain and
  // follows at the end.
  EXPECT_EQ(Names(host.GetDependencySortedExtensions()),
            (std::vector<std::string>{"LocalBackend", "Model", "DefinitionsBackend", "Manager",
                                      "Definitions", "Battle", "Loading"}));
  // Starts as true, so the check below proves that the call wrote false.
  bool missing = true;
  auto chain = host.GetDependencyChain(*host.GetExtension<Battle>(), missing, nullptr);
  EXPECT_FALSE(missing);
  // A raw chain keeps repeats: DefinitionsBackend stands before both Manager and Definitions,
  // giving seven entries for six extensions. The sorted list above keeps only the first.
  EXPECT_EQ(Names(chain),
            (std::vector<std::string>{"LocalBackend", "Model", "DefinitionsBackend", "Manager",
                                      "DefinitionsBackend", "Definitions", "Battle"}));
}

TEST_F(AppControllerTest, StartUpInitializesInOrderOneFrameApart) {
  auto& host = Build<Battle, Manager, Definitions, Model, DefinitionsBackend, LocalBackend>();
  std::vector<float> progress;
  bool initialized = false;
  host.OnProgress.Add([&](float v) { progress.push_back(v); });
  host.OnInitialized.Add([&] { initialized = true; });
  RunFrames(10);
  EXPECT_TRUE(capture.Contains(Level::Info, "Initializing AppController. "));
  EXPECT_EQ(order, (std::vector<std::string>{"LocalBackend", "Model", "DefinitionsBackend",
                                             "Manager", "Definitions", "Battle"}));
  EXPECT_TRUE(initialized);
  EXPECT_TRUE(host.IsInitialized());
  // One report per extension, from 1/6 up to 6/6.
  ASSERT_EQ(progress.size(), 6u);
  EXPECT_FLOAT_EQ(progress.front(), 1.0f / 6);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Start runs in frame 1; each extension starts one frame after the previous one reported.
  auto* local = host.GetExtension<LocalBackend>();
  auto* battle = host.GetExtension<Battle>();
  // Six extensions starting one frame apart fill frames 2 to 7.
  EXPECT_EQ(local->initializedFrame, 2);
  EXPECT_EQ(battle->initializedFrame, 7);
}

TEST_F(AppControllerTest, HostWithoutExtensionsCompletesInTheStartUpCall) {
  auto& host = Build<>();
  std::vector<float> progress;
  host.OnProgress.Add([&](float v) { progress.push_back(v); });
  // One frame is enough, as there is no extension to wait for; progress goes to 1 in a single
  // report.
  RunFrames(1);
  EXPECT_TRUE(host.IsInitialized());
  EXPECT_EQ(progress, (std::vector<float>{1.0f}));
}

TEST_F(AppControllerTest, AFailingExtensionStopsStartUp) {
  auto& host = Build<Manager, DefinitionsBackend>();
  // Set before the first frame, while start-up has yet to begin.
  host.GetExtension<DefinitionsBackend>()->failWith = "Document Config not found.";
  std::vector<std::string> failures;
  host.OnFailed.Add([&](const std::string& e) { failures.push_back(e); });
  RunFrames(6);
  // DefinitionsBackend goes first although it was registered second, because Manager needs it.
  // Manager is not started after the failure, even with frames to spare.
  EXPECT_EQ(order, (std::vector<std::string>{"DefinitionsBackend"}));
  EXPECT_EQ(failures, (std::vector<std::string>{"Document Config not found."}));
  EXPECT_FALSE(host.IsInitialized());
  EXPECT_TRUE(
      capture.Contains(Level::Warning, "Initialization failed: Document Config not found."));
}

TEST_F(AppControllerTest, DuplicatesAreRegisteredOnceAndInitializedTwice) {
  auto& host = Build<LocalBackend, LocalBackend>();
  // Lookups know one of the two, yet both are on the host's child objects, and the count of 2
  // below shows that both are initialized.
  EXPECT_EQ(host.Extensions().size(), 1u);
  EXPECT_EQ(capture.Count(Level::Warning, "Duplicate extension type "), 1);
  EXPECT_TRUE(capture.Contains(Level::Warning,
                               "Duplicate extension type " + engine::TypeName<LocalBackend>()));
  RunFrames(5);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_TRUE(host.IsInitialized());
}

TEST_F(AppControllerTest, MissingDependencyIsLoggedAndTheExtensionStillStarts) {
  auto& host = Build<NeedsAbsent>();
  // The missing dependency costs a warning and does not stop the extension from starting.
  RunFrames(4);
  EXPECT_TRUE(capture.Contains(Level::Warning,
                               "Dependency " + engine::TypeName<Absent>() + " required by " +
                                   engine::TypeName<NeedsAbsent>() + " not found."));
  EXPECT_EQ(order, (std::vector<std::string>{"NeedsAbsent"}));
  // Starts as false, so the true below must come from the call.
  bool missing = false;
  host.GetDependencyChain(*host.GetExtension<NeedsAbsent>(), missing, nullptr);
  EXPECT_TRUE(missing);
}

TEST_F(AppControllerTest, CyclesAreReportedAndEveryMemberIsPlaced) {
  auto& host = Build<CycleA, CycleB>();
  // Worked from CycleA: it needs CycleB, which needs CycleA again. The second visit is reported
  // and cut short, so CycleB is placed first and CycleA after it.
  EXPECT_EQ(Names(host.GetDependencySortedExtensions()),
            (std::vector<std::string>{"CycleB", "CycleA"}));
  EXPECT_TRUE(
      capture.Contains(Level::Error, "Cycled dependencies found on " + engine::TypeName<CycleA>()));
  // The cycle is logged as an error, but start-up still runs to its end.
  RunFrames(4);
  EXPECT_TRUE(host.IsInitialized());
}

TEST_F(AppControllerTest, InheritedDependenciesComeAfterOwnOnes) {
  auto& host = Build<DerivedBattle, Loading, Manager, Definitions, Model, DefinitionsBackend,
                     LocalBackend>();
  auto deps = host.GetExtension<DerivedBattle>()->Dependencies();
  // One dependency of its own plus three from Battle: Loading, Definitions, Manager, Model.
  ASSERT_EQ(deps.size(), 4u);
  EXPECT_EQ(deps[0].dependency, engine::TypeName<Loading>());
  EXPECT_EQ(deps[1].dependency, engine::TypeName<Definitions>());
  // The other six extensions are all reached through its dependencies, so it has to be last.
  EXPECT_EQ(Names(host.GetDependencySortedExtensions()).back(), "DerivedBattle");
}

TEST_F(AppControllerTest, GetExtensionExactThenAssignableInRegistrationOrder) {
  auto& host = Build<Loading, DefinitionsBackend, LocalBackend>();
  // No object of exactly this type exists, so the lookup falls back to an extension derived from
  // it.
  EXPECT_EQ(host.GetExtension<AbstractBackend>(), host.GetExtension<DefinitionsBackend>());
  EXPECT_NE(host.GetExtension<Recorded>(), nullptr);
  // All three extensions fit Recorded; Loading wins because it was registered first.
  EXPECT_EQ(host.GetExtension<Recorded>(), host.GetExtension<Loading>());
  EXPECT_EQ(host.GetExtension<Battle>(), nullptr);
  EXPECT_EQ(host.GetExtension(typeid(AbstractBackend)), host.GetExtension<DefinitionsBackend>());
  EXPECT_EQ(host.GetExtension(typeid(Battle)), nullptr);
  EXPECT_EQ(AppController::instance(), &host);
}

TEST_F(AppControllerTest, KeptAnswersAreTheSameAndReadEmptyOnceTheExtensionIsDestroyed) {
  auto& host = Build<Loading, DefinitionsBackend, LocalBackend>();
  auto* backend = host.GetExtension<DefinitionsBackend>();
  ASSERT_NE(backend, nullptr);
  // Exact, assignable and absent answers, asked twice each.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(host.GetExtension<DefinitionsBackend>(), backend);
    EXPECT_EQ(host.GetExtension<AbstractBackend>(), backend);
    EXPECT_EQ(host.GetExtension<Battle>(), nullptr);
  }
  // After this, both the exact and the base lookup must give null rather than a pointer to the
  // destroyed extension.
  world.Destroy(backend->object());
  RunFrames(1);
  EXPECT_EQ(host.GetExtension<DefinitionsBackend>(), nullptr);
  EXPECT_EQ(host.GetExtension<AbstractBackend>(), nullptr);
  EXPECT_EQ(host.GetExtension(typeid(AbstractBackend)), nullptr);
  EXPECT_NE(host.GetExtension<LocalBackend>(), nullptr) << "other answers are untouched";
}

TEST_F(AppControllerTest, ByRuntimeTypeThroughTheBasesOfTheFrameworksExtensions) {
  AppController* host = nullptr;
  LocalBackendManager* local = nullptr;
  {
    // The inner block closes the build scope before the lookups; no frame is run, so nothing has
    // been initialized yet.
    engine::World::BuildScope scope(world);
    host = &world.CreateObject("App").AddComponent<AppController>();
    local = &host->object().CreateChild("Local").AddComponent<LocalBackendManager>();
  }
  EXPECT_EQ(host->GetExtension(typeid(LocalBackendManager)), local);
  EXPECT_EQ(host->GetExtension(typeid(AbstractBackendManager)), local);
  EXPECT_EQ(host->GetExtension(typeid(AppExtension)), local);
  EXPECT_EQ(host->GetExtension<AbstractBackendManager>(), local);
}

TEST(FrameworkClasses, AreFoundByTheModuleLookups) {
  std::vector<std::string> names;
  // Limited to the "tw.common" module, which leaves out this file's own classes in "tests.app".
  for (const auto* type :
       AssemblyExtensions::GetClassesAssignableTo("tw.common", typeid(AppExtension)))
    names.push_back(type->fullName);
  // Registration order across source files is the order the linker lays them out in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "tw::common::EventTrackingManager", "tw::common::GoogleSheetRemoteConfig",
                       "tw::common::LocalBackendManager", "tw::common::LocalNotificationsManager",
                       "tw::common::MediationAdsManager", "tw::common::SoundsManager",
                       "tw::common::UIManager"}));
  // Found by a dotted name, while the full names above use "::". The class derives from
  // AppExtension but is abstract, and it is absent from the list above.
  const engine::TypeInfo* manager =
      ReflectionUtils::GetTypeByName("tw.common.AbstractBackendManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->isAbstract);
  EXPECT_EQ(manager->bases, (std::vector<std::type_index>{typeid(AppExtension)}));
}

TEST_F(AppControllerTest, ASecondHostWinsAndIsReported) {
  Build<>();
  // The newer host takes over as the instance, and the error begins with the name of its object.
  auto& second = world.CreateObject("Second").AddComponent<AppController>();
  EXPECT_TRUE(capture.Contains(Level::Error, "Second: singleton double initialized."));
  EXPECT_EQ(AppController::instance(), &second);
}

}  // namespace
}  // namespace tw::common::app_controller_test
