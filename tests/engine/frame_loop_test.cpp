// The frame loop: phase order, which components it calls, and components joining mid-frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Points at the running test's list. The components below are added without constructor arguments,
// so they reach the list through this pointer.
std::vector<std::string>* g_order = nullptr;

// TearDown clears the pointer before the fixture's world is destroyed, so calls made during that
// teardown are dropped here.
void Note(const char* call) {
  if (g_order) g_order->push_back(call);
}

class AllCallbacks : public Component {
 protected:
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class OnlyLate : public Component {
 protected:
  void LateUpdate() override { Note("OnlyLate.LateUpdate"); }
};

class Idle : public Component {};

// Overrides a callback that is not one of the frame callbacks, so it must not be entered in any
// frame list.
class IdleDerived : public Idle {
 public:
  void Awake() override {}
};

// Has its own Update and inherits LateUpdate, so it belongs in both lists though neither class
// alone declares both.
class UpdatesThroughBase : public OnlyLate {
 protected:
  void Update() override {}
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { g_order = &order; }
  void TearDown() override { g_order = nullptr; }
  std::vector<std::string> order;
  World world;
};

// Loops for ever and waits before each note. The coroutine keeps a reference to the list, which
// must therefore outlive it.
TimedStep NoteEveryFrame(std::vector<std::string>& order) {
  for (;;) {
    co_await NextFrame();
    order.push_back("timed step");
  }
}

TEST_F(FrameLoopTest, PhasesRunInEngineOrder) {
  auto& c = world.CreateObject("o").AddComponent<AllCallbacks>();
  c.StartTimedStep(NoteEveryFrame(order));
  // Hooks are added in reverse, so the order seen below can only come from the phases and not from
  // the order of registration.
  for (auto phase : {FramePhase::Present, FramePhase::Render, FramePhase::UI, FramePhase::Animation,
                     FramePhase::Input}) {
    // Indexed by the phase's numeric value, so the names must stand in the order of the enum.
    static const char* names[] = {"input", "animation", "ui", "render", "present"};
    world.AddPhaseHook(phase, [this, phase] { order.push_back(names[static_cast<int>(phase)]); });
  }
  // Destroying in the last phase still gives OnDestroy within the same step, after "present".
  world.AddPhaseHook(FramePhase::Present, [&] { world.Destroy(c.object()); });
  world.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "Start", "Update", "timed step", "animation",
                                             "LateUpdate", "ui", "OnGUI", "render", "present",
                                             "OnDestroy"}));
}

TEST_F(FrameLoopTest, OnlyOverriddenCallbacksAreMade) {
  Object& o = world.CreateObject("o");
  o.AddComponent<Idle>();
  o.AddComponent<IdleDerived>();
  o.AddComponent<OnlyLate>();
  o.AddComponent<UpdatesThroughBase>();
  o.AddComponent<AllCallbacks>();
  // Update counts UpdatesThroughBase and AllCallbacks; LateUpdate counts those two and OnlyLate;
  // OnGUI is overridden by AllCallbacks alone.
  EXPECT_EQ(world.CallbackCount(FrameCallback::Update), 2u);
  EXPECT_EQ(world.CallbackCount(FrameCallback::LateUpdate), 3u);
  EXPECT_EQ(world.CallbackCount(FrameCallback::OnGUI), 1u);
  world.Step();
  EXPECT_EQ(std::count(order.begin(), order.end(), "OnlyLate.LateUpdate"), 2);
}

TEST_F(FrameLoopTest, ComponentsAddedDuringUpdateStartNextFrame) {
  class Spawner : public Component {
   public:
    bool spawned = false;

   protected:
    void Update() override {
      // Without this check every Update would add another component and the second step would
      // record more than one set of calls.
      if (spawned) return;
      spawned = true;
      object().AddComponent<AllCallbacks>();
    }
  };
  world.CreateObject("o").AddComponent<Spawner>();
  world.Step();
  // The new component gets no call at all in the frame that added it, not even LateUpdate or
  // OnGUI, which come after Update.
  EXPECT_TRUE(order.empty());
  world.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Start", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(FrameLoopTest, HooksAddedOrRemovedDuringTheirPhase) {
  std::vector<int> ran;
  int second = 0;
  // The lambda captures second by reference because that hook's id is known only after the next
  // registration.
  int first = world.AddPhaseHook(FramePhase::Input, [&] {
    ran.push_back(1);
    world.RemovePhaseHook(second);
    world.AddPhaseHook(FramePhase::Input, [&] { ran.push_back(3); });
  });
  second = world.AddPhaseHook(FramePhase::Input, [&] { ran.push_back(2); });
  world.Step();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  // Removed so that it does not add one more hook; the second step then runs only the hook added
  // during the first.
  world.RemovePhaseHook(first);
  world.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace tw::engine
