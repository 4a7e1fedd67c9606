// The world: scenes, templates, time, random, timed steps, and the frame loop that drives them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component_list.hpp"
#include "engine/event.hpp"
#include "engine/random.hpp"
#include "engine/ref.hpp"
#include "engine/templates.hpp"
#include "engine/time.hpp"
#include "engine/timed_step_scheduler.hpp"
#include "engine/world_services.hpp"

namespace tw::engine {

class Component;
class Object;
class Scene;

// Where outside code hooks into a frame: input before Update, animation after Update and the
// timed steps (before LateUpdate), UI layout after LateUpdate (before OnGUI), drawing into the
// frame, then presenting it; deferred destruction comes last.
enum class FramePhase { Input, Animation, UI, Render, Present };
inline constexpr size_t kFramePhaseCount = 5;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The newest live world (tests make a fresh one per test; worlds may nest).
  static World& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  Random& random() { return random_; }
  TimedStepScheduler& timedSteps() { return scheduler_; }
  Templates& templates() { return templates_; }
  // What the layers above keep per world (host, service pump, application state).
  WorldServices& services() { return services_; }

  // The scene new objects go to when none is named.
  Scene& activeScene();
  Scene& GetOrCreateScene(const std::string& name);
  Scene* FindScene(const std::string& name) const;
  // Objects that survive content loads live in this scene.
  void DontDestroyOnLoad(Object& root);

  Object& CreateObject(std::string name, Scene* scene = nullptr);

  // Destruction is deferred to the end of the frame: from the request on, the target gets no
  // frame calls and its timed steps do not resume; at the end of the frame it gets OnDisable and
  // OnDestroy, is freed, and Refs to it read empty.
  void Destroy(Object& object);
  void Destroy(Component& component);

  // One frame: input, Start, Update, timed steps, animation, LateUpdate, UI layout, OnGUI,
  // render, present, deferred destruction.
  void Step(float measuredSeconds = 0);

  // How many live components the frame loop calls for this callback (for tools and tests).
  size_t CallbackCount(FrameCallback callback) const;

  // Hooks run in the order they were added; adding or removing one during its phase is safe.
  int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // While a build scope is open, Awake and OnEnable wait until the whole tree exists, so that
  // components find their children when they are created.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

 private:
  friend class Object;
  friend class Component;

  void OnComponentAttached(Component& component);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void LeaveFrameLists(Component& component);
  void CollectTeardowns(Object& object);
  void QueueDestroyRoot(Object& object);
  void RunStarts();
  void RunCallback(FrameCallback callback);
  void OnComponentAddedToDestroyed(Object& object);
  void OnReparented(Object& object, bool wasDestroyed);
  void ProcessDestroyQueue();
  void RunTeardowns();
  void TearDownComponents(Object& object);
  void TearDown(Component& component);
  void FreeDestroyed();
  bool TearDownEverything();

  // Declared first so that it is destroyed last, after every object.
  WorldServices services_;
  Time time_;
  Random random_;
  TimedStepScheduler scheduler_{time_};
  Templates templates_{*this};
  std::array<Event<>, kFramePhaseCount> phaseHooks_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> pendingActivation_;
  // Frame lists: Update, LateUpdate and OnGUI of components that override them, and Start.
  std::array<ComponentList, kFrameCallbackCount> frameLists_{ComponentList(0), ComponentList(1),
                                                             ComponentList(2)};
  ComponentList pendingStart_{kFrameCallbackCount};
  // Destruction: what was asked to go (subtrees by their roots), the objects whose components
  // need calls when they go, then the lists where freed entries leave holes.
  std::vector<Component*> destroyComponents_;
  std::vector<Object*> destroyRoots_;
  std::vector<Object*> pendingTeardown_;
  std::vector<Object*> objectsWithDeadComponents_;
  std::vector<Object*> parentsWithDeadChildren_;
  std::vector<Scene*> scenesWithDeadRoots_;
  World* previous_ = nullptr;  // the live world made before this one
  World* next_ = nullptr;      // the live world made after this one
};

}  // namespace tw::engine
