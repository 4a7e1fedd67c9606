// The frame loop and the component life cycle: activation, deferred destruction, teardown.
#include "engine/world.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"

namespace tw::engine {
namespace {
World* g_current = nullptr;
constexpr const char* kMainScene = "Main";
constexpr const char* kPersistentScene = "DontDestroyOnLoad";
}  // namespace

World::World() : previous_(g_current) {
  g_current = this;
  activeScene_ = &GetOrCreateScene(kMainScene);
}

World::~World() {
  for (auto& scene : scenes_)
    for (auto& root : scene->roots_) TearDown(*root);
  // Free objects while the world (and its scheduler) still exist.
  for (auto& scene : scenes_) scene->roots_.clear();
  scenes_.clear();
  g_current = previous_;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("No engine world exists");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

Scene& World::activeScene() { return *activeScene_; }

Scene& World::GetOrCreateScene(const std::string& name) {
  if (Scene* found = FindScene(name)) return *found;
  scenes_.push_back(std::make_unique<Scene>(*this, name));
  return *scenes_.back();
}

Scene* World::FindScene(const std::string& name) const {
  for (const auto& scene : scenes_)
    if (scene->name() == name) return scene.get();
  return nullptr;
}

void World::DontDestroyOnLoad(Object& root) {
  if (root.parent()) root.SetParent(nullptr);
  Scene& target = GetOrCreateScene(kPersistentScene);
  Scene* from = root.scene_;
  if (from == &target) return;
  auto& list = from->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &root; });
  if (it == list.end()) return;
  auto owned = std::move(*it);
  list.erase(it);
  root.VisitSubtree([&](const Object& o) { const_cast<Object&>(o).scene_ = &target; }, true);
  target.roots_.push_back(std::move(owned));
}

Object& World::CreateObject(std::string name, Scene* scene) {
  return (scene ? *scene : activeScene()).CreateObject(std::move(name));
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ > 0) return;
  // Activation may add components (and so more pending ones); take them in order.
  for (size_t i = 0; i < world_.pendingActivation_.size(); ++i) {
    Component* c = world_.pendingActivation_[i].get();
    if (c && !c->destroyRequested_ && c->object().activeInHierarchy()) world_.ActivateComponent(*c);
  }
  world_.pendingActivation_.clear();
}

void World::OnComponentAttached(Component& component) {
  if (buildDepth_ > 0) {
    pendingActivation_.emplace_back(&component);
    return;
  }
  if (component.object().activeInHierarchy()) ActivateComponent(component);
}

void World::ActivateComponent(Component& c) {
  if (!c.awakened_) {
    c.awakened_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.enabledCalled_ && !c.destroyRequested_ && c.object().activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

void World::DeactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::Destroy(Object& object) {
  if (object.destroyRequested_) return;
  object.VisitSubtree(
      [](const Object& o) {
        auto& mutableObject = const_cast<Object&>(o);
        mutableObject.destroyRequested_ = true;
        for (auto& c : mutableObject.components_) c->destroyRequested_ = true;
      },
      true);
  destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponents_.emplace_back(&component);
}

int World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void World::RemovePhaseHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
  auto hooks = hooks_;  // a hook may add or remove hooks
  for (auto& hook : hooks)
    if (hook.phase == phase) hook.run();
}

void World::CollectLiveComponents() {
  frameComponents_.clear();
  for (auto& scene : scenes_) {
    for (auto& root : scene->roots_) {
      root->VisitSubtree(
          [&](const Object& o) {
            for (auto& c : o.components_)
              if (c->enabledCalled_ && !c->destroyRequested_) frameComponents_.push_back(c.get());
          },
          false);
    }
  }
}

void World::Step(float measuredSeconds) {
  time_.BeginFrame(measuredSeconds);
  RunHooks(FramePhase::Input);

  // Objects are freed only at the end of the frame, so these pointers stay valid all frame.
  CollectLiveComponents();
  auto components = frameComponents_;
  for (Component* c : components) {
    if (!c->started_ && c->enabledCalled_ && !c->destroyRequested_) {
      c->started_ = true;
      c->Start();
    }
  }
  for (Component* c : components)
    if (c->enabledCalled_ && !c->destroyRequested_) c->Update();

  scheduler_.Tick();

  for (Component* c : components)
    if (c->enabledCalled_ && !c->destroyRequested_) c->LateUpdate();

  RunHooks(FramePhase::UI);
  for (Component* c : components)
    if (c->enabledCalled_ && !c->destroyRequested_) c->OnGUI();

  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Present);
  ProcessDestroyQueue();
}

void World::TearDown(Object& object) {
  // Children first, so a parent's OnDestroy still finds its own state intact.
  for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.destroyRequested_ = true;
    DeactivateComponent(c);
    if (c.awakened_) c.OnDestroy();
    scheduler_.StopAllOf(&c);
  }
}

void World::ProcessDestroyQueue() {
  // OnDestroy may destroy more; loop until the queues are empty.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      DeactivateComponent(*c);
      if (c->awakened_) c->OnDestroy();
      scheduler_.StopAllOf(c);
      auto& list = c->object_->components_;
      std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      Object* o = ref.get();
      if (!o) continue;  // freed with a destroyed parent
      TearDown(*o);
      auto& list = o->siblingList();
      std::erase_if(list, [o](const auto& owned) { return owned.get() == o; });
    }
  }
}

}  // namespace tw::engine
