// The world: scenes, templates, time, random, timed steps, and the frame loop that drives them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "engine/templates.hpp"
#include "engine/time.hpp"
#include "engine/timed_step_scheduler.hpp"
#include "engine/world_services.hpp"

namespace tw::engine {

class Component;
class Object;
class Scene;

// Where outside code hooks into a frame: input before Update, UI after LateUpdate, render last.
enum class FramePhase { Input, UI, Render };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The live world; there is one at a time (tests make a fresh one per test).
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

  // Destruction is deferred to the end of the frame; Refs read empty from then on.
  void Destroy(Object& object);
  void Destroy(Component& component);

  // One frame: input, Update, timed steps, LateUpdate, UI and GUI, render, deferred destruction.
  void Step(float measuredSeconds = 0);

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
  void RunHooks(FramePhase phase);
  void CollectLiveComponents();
  void ProcessDestroyQueue();
  void TearDown(Object& object);

  // Declared first so that it is destroyed last, after every object.
  WorldServices services_;
  Time time_;
  Random random_;
  TimedStepScheduler scheduler_{time_};
  Templates templates_{*this};
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> pendingActivation_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Component*> frameComponents_;  // reused every frame
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  World* previous_ = nullptr;
};

}  // namespace tw::engine
