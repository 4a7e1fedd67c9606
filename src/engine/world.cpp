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
// Hook ids carry their phase in the low bits, so removal needs no search across phases.
constexpr int kPhaseBits = 3;
static_assert(kFramePhaseCount <= (1 << kPhaseBits));

// Frees the objects of `list` that are going, in order, and closes the gaps keeping the order of
// the others. One pass: each object is read once, as it is freed, not once to be picked and again
// to be freed (a large destroyed batch no longer fits in the cache between two passes).
template <typename Going>
void FreeGoingObjects(std::vector<std::unique_ptr<Object>>& list, Going going) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (going(*list[i])) {
      list[i].reset();
    } else {
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
  }
  list.resize(kept);
}
}  // namespace

World::World() : previous_(g_current) {
  if (previous_) previous_->next_ = this;
  g_current = this;
  activeScene_ = &GetOrCreateScene(kMainScene);
}

World::~World() {
  // OnDestroy may create or destroy objects, even scenes: tear down until nothing new appears,
  // then free. Freeing runs destructors only, so nothing is added while it runs.
  while (TearDownEverything()) {
  }
  destroyRoots_.clear();
  for (auto& scene : scenes_) {
    auto roots = std::move(scene->roots_);
    roots.clear();
  }
  scenes_.clear();
  // Live worlds form a list, newest last; any of them may end first.
  if (next_)
    next_->previous_ = previous_;
  else
    g_current = previous_;
  if (previous_) previous_->next_ = next_;
}

bool World::TearDownEverything() {
  bool marked = false;
  // Index loops: teardown may add scenes and roots.
  for (size_t s = 0; s < scenes_.size(); ++s) {
    for (size_t i = 0; i < scenes_[s]->roots_.size(); ++i) {
      Object& root = *scenes_[s]->roots_[i];
      if (root.destroyRequested_) continue;
      root.destroyRequested_ = true;
      CollectTeardowns(root);
      marked = true;
    }
  }
  RunTeardowns();
  return marked;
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
    if (c && !c->isDestroyed() && c->object().activeInHierarchy()) world_.ActivateComponent(*c);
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
  if (c.enabled_ && !c.enabledCalled_ && !c.isDestroyed() && c.object().activeInHierarchy()) {
    c.enabledCalled_ = true;
    // Joined before OnEnable runs, so that an OnEnable that disables or destroys its own
    // component leaves the lists right.
    for (size_t i = 0; i < kFrameCallbackCount; ++i)
      if (c.callbacks_ & (1u << i)) frameLists_[i].Add(c);
    if (!c.started_) pendingStart_.Add(c);
    c.OnEnable();
  }
}

void World::DeactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  LeaveFrameLists(c);
  if (c.callbacks_ & CallbackBit(Callback::OnDisable)) c.OnDisable();
}

void World::LeaveFrameLists(Component& c) {
  for (auto& list : frameLists_) list.Remove(c);
  pendingStart_.Remove(c);
}

void World::CollectTeardowns(Object& object) {
  // Everything below reads as destroyed through the subtree's root. Only where the demand
  // counts say there is work is the subtree walked: components leave the frame lists now, and
  // objects whose components need calls wait for the end of the frame, children first (the
  // order of their OnDestroy calls). Subtrees destroyed on their own were collected already.
  if (object.subtreeDemand_ > object.demand_) {
    for (size_t i = 0; i < object.children_.size(); ++i) {
      Object& child = *object.children_[i];
      if (child.subtreeDemand_ > 0 && !child.destroyRequested_) CollectTeardowns(child);
    }
  }
  if (object.demand_ == 0) return;
  for (auto& c : object.components_) LeaveFrameLists(*c);
  if (object.demand_ > 0) pendingTeardown_.push_back(&object);
}

void World::QueueDestroyRoot(Object& object) {
  if (object.queuedForDestruction_) return;
  object.queuedForDestruction_ = true;
  destroyRoots_.push_back(&object);
}

void World::Destroy(Object& object) {
  if (object.isDestroyed()) return;
  object.destroyRequested_ = true;
  CollectTeardowns(object);
  QueueDestroyRoot(object);
}

void World::OnComponentAddedToDestroyed(Object& object) { pendingTeardown_.push_back(&object); }

void World::OnReparented(Object& object, bool wasDestroyed) {
  if (wasDestroyed) {
    // Once asked to go it goes, from wherever it now hangs.
    object.destroyRequested_ = true;
    QueueDestroyRoot(object);
  } else if (object.isDestroyed()) {
    CollectTeardowns(object);  // moved under an object that is going
  }
}

void World::Destroy(Component& component) {
  if (component.isDestroyed()) return;
  component.destroyRequested_ = true;
  LeaveFrameLists(component);
  destroyComponents_.push_back(&component);
}

int World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  auto index = static_cast<int>(phase);
  return (phaseHooks_[static_cast<size_t>(index)].Add(std::move(hook)) << kPhaseBits) | index;
}

void World::RemovePhaseHook(int id) {
  auto phase = static_cast<size_t>(id & ((1 << kPhaseBits) - 1));
  if (phase < kFramePhaseCount) phaseHooks_[phase].Remove(id >> kPhaseBits);
}

void World::RunStarts() {
  // Components enabled by a Start are started in the same pass, before any of them updates.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.Clear();
}

void World::RunCallback(FrameCallback callback) {
  // Only the components present when the pass begins; removed ones leave holes. Components that
  // joined after this frame's starts wait for the next frame.
  ComponentList& list = frameLists_[static_cast<size_t>(callback)];
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    switch (callback) {
      case FrameCallback::Update:
        c->Update();
        break;
      case FrameCallback::LateUpdate:
        c->LateUpdate();
        break;
      case FrameCallback::OnGUI:
        c->OnGUI();
        break;
    }
  }
}

size_t World::CallbackCount(FrameCallback callback) const {
  const ComponentList& list = frameLists_[static_cast<size_t>(callback)];
  size_t live = 0;
  for (size_t i = 0; i < list.size(); ++i) live += list[i] != nullptr;
  return live;
}

void World::Step(float measuredSeconds) {
  time_.BeginFrame(measuredSeconds);
  phaseHooks_[static_cast<size_t>(FramePhase::Input)].Invoke();
  RunStarts();
  RunCallback(FrameCallback::Update);
  scheduler_.Tick();
  phaseHooks_[static_cast<size_t>(FramePhase::Animation)].Invoke();
  RunCallback(FrameCallback::LateUpdate);
  phaseHooks_[static_cast<size_t>(FramePhase::UI)].Invoke();
  RunCallback(FrameCallback::OnGUI);
  phaseHooks_[static_cast<size_t>(FramePhase::Render)].Invoke();
  phaseHooks_[static_cast<size_t>(FramePhase::Present)].Invoke();
  ProcessDestroyQueue();
  for (auto& list : frameLists_) list.Compact();
}

void World::TearDown(Component& c) {
  if (c.destroyed_) return;
  c.destroyRequested_ = true;
  DeactivateComponent(c);
  LeaveFrameLists(c);
  c.destroyed_ = true;
  if (c.awakened_ && (c.callbacks_ & CallbackBit(Callback::OnDestroy))) c.OnDestroy();
  if (c.startedTimedSteps_) scheduler_.StopAllOf(c.handle());
}

void World::TearDownComponents(Object& object) {
  // Index loop: an OnDestroy may add components, which are torn down too.
  for (size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
}

void World::RunTeardowns() {
  // OnDestroy may destroy more, which joins the lists; loop until they are empty. Nothing is
  // freed until then, so the listed pointers stay valid.
  for (size_t ci = 0, oi = 0; ci < destroyComponents_.size() || oi < pendingTeardown_.size();) {
    for (; ci < destroyComponents_.size(); ++ci) {
      Component& c = *destroyComponents_[ci];
      if (c.destroyed_) continue;
      TearDown(c);
      Object& owner = c.object();
      if (!owner.isDestroyed() && !owner.componentsDirty_) {
        owner.componentsDirty_ = true;
        objectsWithDeadComponents_.push_back(&owner);
      }
    }
    for (; oi < pendingTeardown_.size(); ++oi) TearDownComponents(*pendingTeardown_[oi]);
  }
  destroyComponents_.clear();
  pendingTeardown_.clear();
}

void World::ProcessDestroyQueue() {
  RunTeardowns();
  // Where the destroyed subtrees hang, so that each list loses them in one pass; what is left
  // of their demand leaves the counts above them.
  for (Object* o : destroyRoots_) {
    if (Object* parent = o->parent_) {
      if (parent->isDestroyed()) continue;  // goes with the subtree above it
      for (Object* p = parent; p; p = p->parent_) p->subtreeDemand_ -= o->subtreeDemand_;
      if (!parent->childrenDirty_) {
        parent->childrenDirty_ = true;
        parentsWithDeadChildren_.push_back(parent);
      }
    } else if (!o->scene_->rootsDirty_) {
      o->scene_->rootsDirty_ = true;
      scenesWithDeadRoots_.push_back(o->scene_);
    }
  }
  destroyRoots_.clear();
  FreeDestroyed();
}

void World::FreeDestroyed() {
  // One pass per list that lost entries: linear in what is destroyed and the lists it sat in,
  // and sibling order is kept. Which lists need a pass is settled before anything is freed: a
  // list of an object that goes itself is freed with it.
  for (Object* o : objectsWithDeadComponents_) o->componentsDirty_ = false;
  for (Object* o : parentsWithDeadChildren_) o->childrenDirty_ = false;
  std::erase_if(objectsWithDeadComponents_, [](Object* o) { return o->isDestroyed(); });
  std::erase_if(parentsWithDeadChildren_, [](Object* o) { return o->isDestroyed(); });
  for (Object* o : objectsWithDeadComponents_) {
    o->components_.EraseIf([o](const auto& c) {
      if (!c->destroyed_) return false;
      if (c->NeedsTeardown()) o->AdjustDemand(-1);
      return true;
    });
  }
  auto going = [](const Object& o) { return o.destroyRequested_; };
  for (Object* parent : parentsWithDeadChildren_) FreeGoingObjects(parent->children_, going);
  for (Scene* scene : scenesWithDeadRoots_) {
    scene->rootsDirty_ = false;
    FreeGoingObjects(scene->roots_, going);
  }
  objectsWithDeadComponents_.clear();
  parentsWithDeadChildren_.clear();
  scenesWithDeadRoots_.clear();
}

}  // namespace tw::engine
