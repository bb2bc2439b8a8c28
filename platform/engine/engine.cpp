#include "platform/engine/engine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/scene_loader.h"

namespace engine {

// The routine pass streams through these slots: keep them small.
struct Engine::RoutineSlot {
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  std::shared_ptr<Anchor> ownerAnchor;
  int id = 0;
  int parentId = 0;
  int waitingFor = 0;  // id of the child routine this one awaits
  bool stopped = false;
  bool running = false;
  bool hasChildren = false;
  int64_t waitFrame = 0;  // frame in which the current wait began
  std::string name;
  std::shared_ptr<bool> doneFlag;  // set when the routine ends (for parents awaiting it)
};

struct Engine::InvokeEntry {
  Behaviour* target = nullptr;
  std::shared_ptr<Anchor> anchor;
  const OpInfo* op = nullptr;
  std::string name;
  double rate = -1;
  int64_t frame = 0;  // frame in which it was scheduled
  uint64_t seq = 0;   // 0 when the slot is free
};

struct Engine::SceneRequest {
  enum class Kind { Load, Unload } kind;
  std::string scene;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
};

namespace {

// A resource name is a relative path of plain segments ("Bike",
// "vehicles/ScooterBody"): no empty, "." or ".." segment, no backslash, so
// that it can never leave the prefabs folder.
bool IsResourceName(const std::string& name) {
  if (name.empty() || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    const size_t end = name.find('/', start);
    const std::string_view segment(name.data() + start, (end == std::string::npos ? name.size() : end) - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  log_.SetClock([this] { return time_.realtimeSinceStartup; });
  classDb_.Register<Transform>("Transform");
  classDb_.Register<Behaviour>("Behaviour");
  auto kept = std::make_unique<Scene>();
  kept->name_ = "DontDestroyOnLoad";
  kept->handle_ = nextSceneHandle_++;
  keptScene_ = kept.get();
  scenes_.push_back(std::move(kept));
  auto first = std::make_unique<Scene>();
  first->name_ = "Untitled";
  first->handle_ = nextSceneHandle_++;
  activeScene_ = first.get();
  scenes_.push_back(std::move(first));
  wallLast_ = WallSeconds();
}

Engine::~Engine() {
  // Tear down without callbacks into a half-destroyed engine: end routines
  // first, then drop objects.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  for (auto& [ptr, obj] : objects_) {
    for (auto& c : obj->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->destroyed_ = true;
    }
  }
  objects_.clear();
  deadComponents_.clear();
  deadObjects_.clear();
}

// --------------------------------------------------------------------------
// Objects

GameObject* Engine::NewObject(std::string name, Scene* scene, Transform* parent, bool isTemplate) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = obj.get();
  raw->engine_ = this;
  raw->name_ = std::move(name);
  raw->isTemplate_ = isTemplate;
  auto t = std::make_unique<Transform>();
  t->owner_ = raw;
  t->classInfo_ = classDb_.Find<Transform>();
  raw->transform_ = t.get();
  raw->components_.push_back(std::move(t));
  objects_[raw] = std::move(obj);
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    raw->scene_ = parent->gameObject().scene_;
    raw->isTemplate_ = parent->gameObject().isTemplate_;
  } else {
    AddRoot(*raw, scene);
  }
  return raw;
}

void Engine::AddRoot(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  if (scene) scene->roots_.push_back(&object);
}

void Engine::RemoveRoot(GameObject& object) {
  if (!object.scene_) return;
  auto& roots = object.scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), &object);
  if (it != roots.end()) roots.erase(it);
}

void Engine::MakeLive(GameObject& root) {
  root.live_ = true;
  for (Transform* c : root.transform_->children_) MakeLive(c->gameObject());
}

GameObject* Engine::CreateGameObject(std::string name) {
  GameObject* obj = NewObject(std::move(name), activeScene_, nullptr, false);
  obj->live_ = true;
  obj->RefreshActive(true);
  return obj;
}

GameObject* Engine::CloneTree(const GameObject& original, Transform* parent, Scene* scene, RemapTable& table) {
  // First copy the objects and components, detached, then place the copy and
  // remap references inside it. Copying detached keeps a copy placed inside
  // its own original from being copied again.
  std::vector<std::pair<const Component*, Component*>> copies;
  std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src, Transform* p) {
    GameObject* dst = NewObject(src.name_, nullptr, p, false);
    dst->tag_ = src.tag_;
    dst->activeSelf_ = src.activeSelf_;
    table.map[&src] = dst;
    const Transform& st = *src.transform_;
    dst->transform_->localPosition_ = st.localPosition_;
    dst->transform_->localRotation_ = st.localRotation_;
    dst->transform_->localScale_ = st.localScale_;
    table.map[src.transform_] = dst->transform_;
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component& sc = *src.components_[i];
      const ClassInfo* info = sc.classInfo();
      if (!info || !info->clone) {
        log_.LogError("Instantiate: component of object '" + src.name_ + "' cannot be copied");
        continue;
      }
      std::unique_ptr<Component> cc = info->clone(sc);
      cc->owner_ = dst;
      cc->classInfo_ = info;
      table.map[&sc] = cc.get();
      copies.emplace_back(&sc, cc.get());
      dst->components_.push_back(std::move(cc));
    }
    for (Transform* child : st.children_) copy(child->gameObject(), dst->transform_);
    return dst;
  };
  GameObject* root = copy(original, nullptr);
  const bool isTemplate = parent && parent->gameObject().isTemplate_;
  if (parent) {
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_);
    scene = parent->gameObject().scene_;
  } else {
    AddRoot(*root, scene);
  }
  std::function<void(GameObject&)> place = [&](GameObject& o) {
    o.scene_ = scene;
    o.isTemplate_ = isTemplate;
    for (Transform* c : o.transform_->children_) place(c->gameObject());
  };
  place(*root);
  for (auto& [src, dst] : copies) {
    const ClassInfo* info = dst->classInfo();
    info->ForEachField([&](const FieldInfo& f) {
      if (f.remap) f.remap(*dst, table);
    });
  }
  return root;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateCopy(original, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return InstantiateCopy(original, parent, &position, &rotation);
}

GameObject* Engine::InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation) {
  RemapTable table;
  Scene* scene = parent ? parent->gameObject().scene_ : activeScene_;
  GameObject* copy = CloneTree(original, parent, scene, table);
  copy->name_ = original.name_ + "(Clone)";
  if (position) copy->transform_->SetPosition(*position);
  if (rotation) copy->transform_->SetRotation(*rotation);
  MakeLive(*copy);
  copy->RefreshActive(parent ? parent->gameObject().activeForChildren() : true);
  return copy;
}

void Engine::Destroy(Object* target, float delay) {
  if (!target || !target->IsAlive()) return;
  if (delay > 0) {
    delayedDestroys_.emplace_back(time_.time + delay, Ref<Object>(target));
    return;
  }
  destroyQueue_.emplace_back(target);
}

void Engine::DestroyImmediate(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target))
    DestroyNow(*go);
  else if (auto* c = dynamic_cast<Component*>(target))
    DestroyComponentNow(*c);
}

namespace {
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject& object) {
  if (object.destroyed_ || object.dying_) return;  // dying: the running call finishes it
  // Callbacks may change the subtree: destroy parts of it, add components or
  // children. Each round works on the subtree as it is now, every OnDisable
  // before any OnDestroy, until a round finds nothing left to do; rounds past
  // the cap run no callbacks, so hooks that keep adding cannot loop forever.
  constexpr int kCallbackRounds = 8;
  std::vector<GameObject*> subtree;
  for (int round = 0;; ++round) {
    const bool callbacks = round < kCallbackRounds;
    subtree.clear();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->dying_ = true;
    bool changed = false;
    for (GameObject* o : subtree) {
      o->VisitBehaviours([&](Behaviour& b) {
        if (b.destroyed_ || !b.onEnableCalled_) return true;
        changed = true;
        if (callbacks) {
          DisableBehaviour(b, true);
        } else {
          b.onEnableCalled_ = false;
          Unlist(b);
        }
        return true;
      });
    }
    for (GameObject* o : subtree) {
      o->VisitBehaviours([&](Behaviour& b) {
        if (b.destroyed_) return true;
        changed = true;
        RetireBehaviour(b, callbacks);
        return true;
      });
    }
    if (!changed) break;
  }
  for (GameObject* o : subtree) {
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
  }
  // Detach the subtree root from its parent or scene.
  Transform& t = *object.transform_;
  if (t.parent_) {
    auto& sib = t.parent_->children_;
    if (auto it = std::find(sib.begin(), sib.end(), &t); it != sib.end()) sib.erase(it);
    t.parent_ = nullptr;
  } else {
    RemoveRoot(object);
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& r : resources_)
      if (r.second == o) r.second = nullptr;
    o->MarkDead();
    for (auto& c : o->components_) c->MarkDead();
    if (auto found = objects_.find(o); found != objects_.end()) {
      deadObjects_.push_back(std::move(found->second));
      objects_.erase(found);
    }
  }
}

void Engine::RetireBehaviour(Behaviour& b, bool callbacks) {
  b.destroyed_ = true;
  StopRoutines(b, nullptr);
  CancelInvoke(b, nullptr);
  if (b.awoken_ && callbacks) Guard(&b, "OnDestroy", [&b] { b.OnDestroy(); });
}

void Engine::FreeDead() {
  if (deadComponents_.empty() && deadObjects_.empty() && deadScenes_.empty()) return;
  // Destructors may destroy more; what they add is released next frame.
  auto components = std::move(deadComponents_);
  auto objects = std::move(deadObjects_);
  auto scenes = std::move(deadScenes_);
  deadComponents_.clear();
  deadObjects_.clear();
  deadScenes_.clear();
}

void Engine::Discard(GameObject& object) {
  for (Transform* c : std::vector<Transform*>(object.transform_->children_)) Discard(c->gameObject());
  for (auto& c : object.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->destroyed_ = true;
  if (object.transform_->parent_) {
    auto& sib = object.transform_->parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), object.transform_));
  } else {
    RemoveRoot(object);
  }
  objects_.erase(&object);
}

void Engine::DestroyComponentNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    log_.LogError("Destroy: a Transform cannot be destroyed on its own");
    return;
  }
  GameObject& owner = component.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (b->destroyed_) return;
    if (b->onEnableCalled_) DisableBehaviour(*b, true);
    if (b->destroyed_) return;  // destroyed inside its own OnDisable
    RetireBehaviour(*b, true);
  }
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  component.MarkDead();
  deadComponents_.push_back(std::move(*it));
  list.erase(it);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->destroyed_ || object->dying_) return;
  Transform* t = &object->transform();
  if (t->parent_) {
    log_.LogWarning("DontDestroyOnLoad only works for root objects");
    return;
  }
  if (object->scene_ == keptScene_) return;
  RemoveRoot(*object);
  std::function<void(GameObject&)> move = [&](GameObject& o) {
    o.scene_ = keptScene_;
    for (Transform* c : o.transform_->children_) move(c->gameObject());
  };
  move(*object);
  keptScene_->roots_.push_back(object);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& f) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    f(o);
    for (size_t i = 0; i < o.transform_->children_.size(); ++i) walk(o.transform_->children_[i]->gameObject());
  };
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    const auto roots = scene->roots_;
    for (GameObject* r : roots)
      if (!r->destroyed_) walk(*r);
  }
}

GameObject* Engine::FindByPath(std::string_view path) const {
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& scene : scenes_) {
    for (GameObject* r : scene->roots_) {
      if (r->destroyed_ || r->name_ != rootName) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform_->Find(path.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view pathOrName) const {
  if (pathOrName.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(pathOrName);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.name_ == pathOrName) found = &o;
  });
  return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.tag_ == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag_ == tag) out.push_back(&o);
  });
  return out;
}

// --------------------------------------------------------------------------
// Lifecycle

void Engine::Guard(const Behaviour* b, const char* hook, const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    log_.LogError(CallbackErrorText(b, hook, ExceptionText(std::current_exception())));
  }
}

void Engine::Awaken(Behaviour& b) {
  if (b.awoken_ || b.destroyed_ || b.gameObject().dying_) return;
  b.awoken_ = true;
  Guard(&b, "Awake", [&b] { b.Awake(); });
}

void Engine::EnableBehaviour(Behaviour& b) {
  if (b.onEnableCalled_ || b.destroyed_ || b.gameObject().dying_) return;
  if (!b.awoken_) {
    // Enabled by another component's hook before the activation reached it.
    Awaken(b);
    if (b.onEnableCalled_ || b.destroyed_ || !b.enabled_ || !b.gameObject().activeInHierarchy_) return;
  }
  b.onEnableCalled_ = true;
  Guard(&b, "OnEnable", [&b] { b.OnEnable(); });
  if (!b.onEnableCalled_) return;  // disabled again inside OnEnable
  if (!b.started_) {
    if (!b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.emplace_back(&b);
    }
  } else {
    if (b.hooks_ & kHookUpdate) AddToHookList(b, kHookUpdate);
    if (b.hooks_ & kHookLateUpdate) AddToHookList(b, kHookLateUpdate);
    if (b.hooks_ & kHookFixedUpdate) AddToHookList(b, kHookFixedUpdate);
  }
}

void Engine::DisableBehaviour(Behaviour& b, bool endRoutines) {
  if (b.onEnableCalled_) {
    b.onEnableCalled_ = false;
    Unlist(b);
    Guard(&b, "OnDisable", [&b] { b.OnDisable(); });
  }
  if (endRoutines) StopRoutines(b, nullptr);
}

void Engine::Unlist(Behaviour& b) {
  RemoveFromHookList(b, kHookUpdate);
  RemoveFromHookList(b, kHookLateUpdate);
  RemoveFromHookList(b, kHookFixedUpdate);
}

void Engine::AddToHookList(Behaviour& b, unsigned hook) {
  auto& list = hook == kHookUpdate ? updateList_ : hook == kHookLateUpdate ? lateList_ : fixedList_;
  int& slot = hook == kHookUpdate ? b.updateSlot_ : hook == kHookLateUpdate ? b.lateSlot_ : b.fixedSlot_;
  if (slot >= 0) return;
  slot = static_cast<int>(list.size());
  list.push_back(&b);
}

void Engine::RemoveFromHookList(Behaviour& b, unsigned hook) {
  auto& list = hook == kHookUpdate ? updateList_ : hook == kHookLateUpdate ? lateList_ : fixedList_;
  int& slot = hook == kHookUpdate ? b.updateSlot_ : hook == kHookLateUpdate ? b.lateSlot_ : b.fixedSlot_;
  if (slot < 0) return;
  list[slot] = nullptr;
  slot = -1;
  (hook == kHookUpdate ? updateHoles_ : hook == kHookLateUpdate ? lateHoles_ : fixedHoles_) = true;
}

void Engine::CompactHookList(std::vector<Behaviour*>& list, unsigned hook) {
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    Behaviour* b = list[r];
    if (!b) continue;
    (hook == kHookUpdate       ? b->updateSlot_
     : hook == kHookLateUpdate ? b->lateSlot_
                               : b->fixedSlot_) = static_cast<int>(w);
    list[w++] = b;
  }
  list.resize(w);
}

void Engine::FlushStarts() {
  // Starts may enable further behaviours; loop until the queue is empty.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Behaviour* b = ref.get();
      if (!b || b->destroyed_) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->onEnableCalled_) continue;  // queued again when enabled
      b->started_ = true;
      Guard(b, "Start", [b] { b->Start(); });
      if (b->onEnableCalled_ && !b->destroyed_) {
        if (b->hooks_ & kHookUpdate) AddToHookList(*b, kHookUpdate);
        if (b->hooks_ & kHookLateUpdate) AddToHookList(*b, kHookLateUpdate);
        if (b->hooks_ & kHookFixedUpdate) AddToHookList(*b, kHookFixedUpdate);
      }
    }
  }
}

namespace {
template <unsigned Hook>
void CallHook(Behaviour* b) {
  if constexpr (Hook == kHookUpdate)
    b->Update();
  else if constexpr (Hook == kHookLateUpdate)
    b->LateUpdate();
  else
    b->FixedUpdate();
}

// Runs one hook over list[i, n). A hook may append to the list (those wait
// for the next frame) or null entries out. Returns the index of a hook that
// threw (with its message), or n.
template <unsigned Hook>
size_t Dispatch(const std::vector<Behaviour*>& list, size_t i, size_t n, std::string& error) {
  try {
    for (; i < n; ++i)
      if (Behaviour* b = list[i]) CallHook<Hook>(b);
  } catch (const std::exception& e) {
    error = e.what();
    return i;
  } catch (...) {
    error = "unknown error";
    return i;
  }
  return n;
}
}  // namespace

void Engine::RunHookList(std::vector<Behaviour*>& list, unsigned hook) {
  const size_t n = list.size();
  const char* name = hook == kHookUpdate ? "Update" : hook == kHookLateUpdate ? "LateUpdate" : "FixedUpdate";
  std::string error;
  for (size_t i = 0; i < n;) {
    const size_t stop = hook == kHookUpdate       ? Dispatch<kHookUpdate>(list, i, n, error)
                        : hook == kHookLateUpdate ? Dispatch<kHookLateUpdate>(list, i, n, error)
                                                  : Dispatch<kHookFixedUpdate>(list, i, n, error);
    if (stop >= n) break;
    const std::string message = error;
    Guard(list[stop], name, [&] { throw std::runtime_error(message); });
    i = stop + 1;
  }
  bool& holes = hook == kHookUpdate ? updateHoles_ : hook == kHookLateUpdate ? lateHoles_ : fixedHoles_;
  if (holes) {
    CompactHookList(list, hook);
    holes = false;
  }
}

// --------------------------------------------------------------------------
// Delayed calls

void Engine::Invoke(Behaviour& b, const std::string& op, float delay, float rate) {
  if (b.destroyed_) return;  // a call made from OnDestroy dies with the behaviour
  const OpInfo* info = b.classInfo() ? b.classInfo()->FindOp(op, ArgType::None) : nullptr;
  if (!info) {
    log_.LogError("Trying to Invoke method: " + (b.classInfo() ? b.classInfo()->name : std::string("?")) + "." + op +
                  " couldn't be called.");
    return;
  }
  b.usedTimers_ = true;
  size_t index;
  if (!freeInvokes_.empty()) {
    index = freeInvokes_.back();
    freeInvokes_.pop_back();
  } else {
    index = invokes_.size();
    invokes_.emplace_back();
  }
  InvokeEntry& e = invokes_[index];
  e.target = &b;
  e.anchor = b.anchor();
  e.op = info;
  e.name = op;
  e.rate = rate;
  e.frame = time_.frameCount;
  e.seq = nextInvokeSeq_++;
  invokeHeap_.emplace_back(time_.time + std::max(0.0f, delay), e.seq, index);
  std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), std::greater<>());
}

void Engine::CancelInvoke(Behaviour& b, const std::string* op) {
  if (!b.usedTimers_) return;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.seq == 0 || e.target != &b || (op && e.name != *op)) continue;
    e = InvokeEntry{};
    freeInvokes_.push_back(i);
  }
}

bool Engine::IsInvoking(const Behaviour& b, const std::string& op) const {
  if (!b.usedTimers_) return false;
  for (const InvokeEntry& e : invokes_)
    if (e.seq != 0 && e.target == &b && e.name == op) return true;
  return false;
}

size_t Engine::pendingInvokes() const { return invokes_.size() - freeInvokes_.size(); }

void Engine::RunInvokes() {
  if (frameTimeScale_ <= 0) return;                         // none fire while paused, not even a delay of 0
  std::vector<std::tuple<double, uint64_t, size_t>> later;  // scheduled this frame: not yet
  while (!invokeHeap_.empty() && std::get<0>(invokeHeap_.front()) <= time_.time) {
    std::pop_heap(invokeHeap_.begin(), invokeHeap_.end(), std::greater<>());
    const auto [due, seq, index] = invokeHeap_.back();
    invokeHeap_.pop_back();
    InvokeEntry& e = invokes_[index];
    if (e.seq != seq) continue;  // cancelled
    if (e.frame == time_.frameCount) {
      later.emplace_back(due, seq, index);
      continue;
    }
    if (!e.anchor->alive) {
      invokes_[index] = InvokeEntry{};
      freeInvokes_.push_back(index);
      continue;
    }
    Behaviour* target = e.target;
    const OpInfo* op = e.op;
    const double rate = e.rate;
    if (rate > 0) {
      double next = due + rate;
      if (next <= time_.time) next = time_.time + rate;
      invokeHeap_.emplace_back(next, seq, index);
      std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), std::greater<>());
    } else {
      invokes_[index] = InvokeEntry{};
      freeInvokes_.push_back(index);
    }
    Guard(target, op->name.c_str(), [&] { op->call(*target, Arg{}); });
  }
  for (auto& item : later) {
    invokeHeap_.push_back(item);
    std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), std::greater<>());
  }
}

// --------------------------------------------------------------------------
// Routines

int Engine::StartRoutine(Behaviour& b, Routine routine, std::string name) {
  if (!routine.valid()) return 0;
  if (b.destroyed_ || !b.gameObject().activeInHierarchy()) {
    log_.LogError("Coroutine couldn't be started because the game object '" + b.gameObject().name() + "' is inactive!");
    return 0;
  }
  b.usedTimers_ = true;
  RoutineSlot slot;
  slot.handle = routine.Release();
  slot.handle.promise().runner = this;
  slot.owner = &b;
  slot.ownerAnchor = b.anchor();
  slot.id = nextRoutineId_++;
  slot.name = std::move(name);
  slot.doneFlag = std::make_shared<bool>(false);
  routines_.push_back(std::move(slot));
  ++liveRoutines_;
  const int id = routines_.back().id;
  Resume(routines_.size() - 1);
  return id;
}

int Engine::StartRoutine(Behaviour& b, const std::string& name) {
  const RoutineInfo* info = b.classInfo() ? b.classInfo()->FindRoutine(name) : nullptr;
  if (!info) {
    log_.LogError("Coroutine '" + name + "' couldn't be started: no such routine on " +
                  (b.classInfo() ? b.classInfo()->name : std::string("?")));
    return 0;
  }
  return StartRoutine(b, info->start(b), name);
}

std::shared_ptr<bool> Engine::StartChild(Routine::Handle parent, Routine child) {
  for (RoutineSlot& s : routines_) {
    if (s.handle != parent) continue;
    // A stopped parent (its owner destroyed mid-run) starts nothing and
    // suspends here for good.
    if (s.stopped) return std::make_shared<bool>(false);
    Behaviour* owner = s.owner;
    const int parentId = s.id;
    const int id = StartRoutine(*owner, std::move(child), {});
    std::shared_ptr<bool> done;
    for (RoutineSlot& c : routines_)
      if (c.id == id) {
        c.parentId = parentId;
        done = c.doneFlag;
      }
    if (!done || *done) return std::make_shared<bool>(true);  // ended at once
    for (RoutineSlot& p : routines_)
      if (p.id == parentId) {
        p.hasChildren = true;
        p.waitingFor = id;
      }
    return done;
  }
  return std::make_shared<bool>(true);
}

void Engine::LogRoutineError(const RoutineSlot& s, const std::exception_ptr& error) {
  const std::string who =
      s.owner && s.ownerAnchor->alive && s.owner->classInfo() ? s.owner->classInfo()->name : "routine";
  const std::string what = ExceptionText(error);
  log_.LogError(who + " routine" + (s.name.empty() ? "" : " '" + s.name + "'") + ": " + what);
}

void Engine::Resume(size_t index) {
  {
    RoutineSlot& s = routines_[index];
    s.running = true;
    s.handle.resume();  // never throws: the promise keeps errors
  }
  RoutineSlot& s = routines_[index];  // the vector may have grown
  s.running = false;
  s.waitFrame = time_.frameCount;
  auto& promise = s.handle.promise();
  if (promise.error) {
    LogRoutineError(s, promise.error);
    promise.error = nullptr;
  }
  if (!s.stopped && promise.wait.kind != WaitKind::Done) return;
  s.handle.destroy();
  s.handle = {};
  if (!s.stopped) --liveRoutines_;
  s.stopped = true;
  *s.doneFlag = true;
  // A parent awaiting this routine goes on in the same frame.
  const int id = s.id, parentId = s.parentId;
  if (parentId == 0) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& p = routines_[i];
    if (p.id != parentId) continue;
    if (!p.stopped && !p.running && p.waitingFor == id) {
      p.waitingFor = 0;
      Resume(i);
    }
    return;
  }
}

void Engine::StopSlot(size_t index) {
  RoutineSlot& s = routines_[index];
  if (s.stopped) return;
  s.stopped = true;
  --liveRoutines_;
  *s.doneFlag = true;
  if (!s.running) {
    s.handle.destroy();
    s.handle = {};
  }
  // Children started by this routine end with it.
  if (!routines_[index].hasChildren) return;
  const int id = routines_[index].id;
  for (size_t j = 0; j < routines_.size(); ++j)
    if (!routines_[j].stopped && routines_[j].parentId == id) StopSlot(j);
}

void Engine::StopRoutine(Behaviour& b, int id) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    const RoutineSlot& s = routines_[i];
    if (s.stopped || s.owner != &b || s.id != id) continue;
    StopSlot(i);
    return;
  }
}

void Engine::StopRoutines(Behaviour& b, const std::string* name) {
  if (liveRoutines_ == 0 || !b.usedTimers_) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    const RoutineSlot& s = routines_[i];
    if (s.stopped || s.owner != &b || (name && s.name != *name)) continue;
    StopSlot(i);
  }
}

size_t Engine::runningRoutines() const { return liveRoutines_; }

void Engine::RunRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& s = routines_[i];
    if (s.stopped || s.waitFrame >= time_.frameCount) continue;
    const RoutineWait& w = s.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameTime:
        ready = time_.time >= w.until - 1e-9;
        break;
      case WaitKind::RealTime:
        ready = time_.realtimeSinceStartup >= w.until - 1e-9;
        break;
      case WaitKind::Until:
        if (!w.ready) {
          ready = true;
          break;
        }
        // The condition is game code: it may throw or stop this very routine,
        // so the slot counts as running while it is evaluated.
        s.running = true;
        try {
          ready = w.ready();
        } catch (...) {
          LogRoutineError(routines_[i], std::current_exception());
          ready = false;
          routines_[i].running = false;
          StopSlot(i);
        }
        {
          RoutineSlot& again = routines_[i];  // the vector may have grown
          if (again.running) {
            again.running = false;
            if (again.stopped) {
              again.handle.destroy();
              again.handle = {};
              continue;
            }
          }
        }
        break;
      case WaitKind::Done:
        ready = true;
        break;
    }
    if (ready && !routines_[i].stopped) Resume(i);
  }
  // Drop ended slots.
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped && !s.running && !s.handle; });
}

// --------------------------------------------------------------------------
// Calls by name

bool Engine::CallOperation(Component& target, std::string_view operation, const Arg& arg) {
  const ClassInfo* info = target.classInfo();
  const OpInfo* op = info ? info->FindOp(operation, arg.type()) : nullptr;
  if (!op) {
    log_.LogError("no operation " + (info ? info->name : std::string("?")) + "." + std::string(operation) + "(" +
                  ArgTypeName(arg.type()) + ") on '" + target.gameObject().name() + "'");
    return false;
  }
  auto* b = dynamic_cast<Behaviour*>(&target);
  Guard(b, op->name.c_str(), [&] { op->call(target, arg); });
  return true;
}

bool Engine::SendMessage(GameObject& target, std::string_view operation, const Arg& arg) {
  bool any = false;
  for (size_t i = 0; i < target.components_.size(); ++i) {
    Component& c = *target.components_[i];
    const ClassInfo* info = c.classInfo();
    const OpInfo* op = info ? info->FindOp(operation, arg.type()) : nullptr;
    if (!op) continue;
    any = true;
    Guard(dynamic_cast<Behaviour*>(&c), op->name.c_str(), [&] { op->call(c, arg); });
  }
  return any;
}

// --------------------------------------------------------------------------
// Scenes

std::string Engine::LoadBuildList() {
  const auto file = options_.assetsPath / "build.json";
  std::ifstream in(file);
  if (!in) return "cannot open " + file.string();
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("scenes") || !j["scenes"].is_array())
    return file.string() + ": expected {\"scenes\": [...]}";
  std::vector<std::string> names;
  for (const auto& s : j["scenes"]) {
    if (!s.is_string()) return file.string() + ": scene names must be strings, got " + s.dump();
    names.push_back(s.get<std::string>());
  }
  // Aliases: other names of listed scenes ({"Lobby": "MainMenu"}).
  std::map<std::string, std::string, std::less<>> aliases;
  if (j.contains("aliases")) {
    const auto& a = j["aliases"];
    if (!a.is_object()) return file.string() + ": \"aliases\" must be an object of names, got " + a.dump();
    for (const auto& [alias, target] : a.items()) {
      if (!target.is_string()) return file.string() + ": alias '" + alias + "' must name a scene, got " + target.dump();
      const std::string scene = target.get<std::string>();
      if (std::find(names.begin(), names.end(), scene) == names.end())
        return file.string() + ": alias '" + alias + "' names unknown scene '" + scene + "'";
      if (std::find(names.begin(), names.end(), alias) != names.end())
        return file.string() + ": alias '" + alias + "' is already a scene name";
      aliases.emplace(alias, scene);
    }
  }
  buildList_ = std::move(names);
  sceneAliases_ = std::move(aliases);
  return {};
}

std::string Engine::ResolveSceneName(const std::string& nameOrIndex, int* buildIndex) const {
  *buildIndex = -1;
  const bool numeric = !nameOrIndex.empty() && std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                                                           [](unsigned char c) { return std::isdigit(c) != 0; });
  if (numeric) {
    int i = -1;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    const auto parsed = std::from_chars(nameOrIndex.data(), end, i);
    if (parsed.ec != std::errc{} || parsed.ptr != end) return {};  // too large for an index
    if (i < 0 || i >= static_cast<int>(buildList_.size())) return {};
    *buildIndex = i;
    return buildList_[i];
  }
  const auto alias = sceneAliases_.find(nameOrIndex);
  const std::string& name = alias == sceneAliases_.end() ? nameOrIndex : alias->second;
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) *buildIndex = static_cast<int>(i);
  return name;
}

void Engine::LoadScene(int buildIndex, LoadSceneMode mode) { LoadSceneAsync(buildIndex, mode); }
void Engine::LoadScene(const std::string& name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return LoadSceneAsync(std::to_string(buildIndex), mode);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  sceneRequests_.push_back({SceneRequest::Kind::Load, name, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  sceneRequests_.push_back({SceneRequest::Kind::Unload, name, LoadSceneMode::Single, op});
  return op;
}

Scene* Engine::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.get() != keptScene_ && s->name_ == name) return s.get();
  return nullptr;
}

int Engine::sceneCount() const { return static_cast<int>(scenes_.size()) - 1; }

Scene* Engine::GetSceneAt(int index) const {
  if (index < 0 || index + 1 >= static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[index + 1].get();
}

Scene* Engine::CreateScene(std::string name, std::string path, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->path_ = std::move(path);
  s->buildIndex_ = buildIndex;
  s->handle_ = nextSceneHandle_++;
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

void Engine::UnloadSceneObjects(Scene& scene) {
  // OnDestroy hooks may put new roots into the scene (reparenting to the
  // root, say); destroy those too, a few rounds at most.
  for (int round = 0; round < 8; ++round) {
    std::vector<GameObject*> roots;
    for (GameObject* r : scene.roots_)
      if (!r->dying_ && !r->destroyed_) roots.push_back(r);
    if (roots.empty()) return;
    for (GameObject* r : roots)
      if (!r->dying_ && !r->destroyed_) DestroyNow(*r);  // may have gone with an earlier one
  }
  // Whatever hooks keep adding moves to the active scene rather than being
  // left in a scene that is about to go.
  if (activeScene_ == &scene) return;
  for (GameObject* r : std::vector<GameObject*>(scene.roots_)) {
    if (r->dying_ || r->destroyed_) continue;
    log_.LogWarning("object '" + r->name_ + "' was created while its scene was unloaded; moved to the active scene");
    RemoveRoot(*r);
    AddRoot(*r, activeScene_);
    std::function<void(GameObject&)> move = [&](GameObject& o) {
      o.scene_ = activeScene_;
      for (Transform* c : o.transform_->children_) move(c->gameObject());
    };
    move(*r);
  }
}

void Engine::RemoveScene(Scene* scene) {
  // Kept until the end of the frame: objects still finishing their
  // destruction may point at it.
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
    if (it->get() != scene) continue;
    deadScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    return;
  }
}

std::string Engine::LoadSceneNow(const std::string& nameOrIndex, LoadSceneMode mode) {
  return ExecuteSceneRequest({SceneRequest::Kind::Load, nameOrIndex, mode, std::make_shared<AsyncOperation>()});
}

std::string Engine::ExecuteSceneRequest(const SceneRequest& r) {
  int buildIndex = -1;
  if (r.kind == SceneRequest::Kind::Unload) {
    const auto alias = sceneAliases_.find(r.scene);
    Scene* scene = GetSceneByName(alias == sceneAliases_.end() ? r.scene : alias->second);
    if (!scene) {
      std::string err = "UnloadSceneAsync: scene '" + r.scene + "' is not loaded";
      log_.LogError(err);
      r.op->failed = r.op->isDone = true;
      return err;
    }
    // Choose the next active scene first: objects that OnDestroy hooks
    // create must not land in the scene being unloaded.
    if (activeScene_ == scene) {
      activeScene_ = nullptr;
      for (const auto& s : scenes_)
        if (s.get() != keptScene_ && s.get() != scene) {
          activeScene_ = s.get();
          break;
        }
      if (!activeScene_) activeScene_ = CreateScene("Untitled", {}, -1);
    }
    UnloadSceneObjects(*scene);
    RemoveScene(scene);
    r.op->progress = 1;
    r.op->isDone = true;
    return {};
  }
  const std::string name = ResolveSceneName(r.scene, &buildIndex);
  if (name.empty()) {
    std::string err = "LoadScene: build index " + r.scene + " is not in the build list";
    log_.LogError(err);
    r.op->failed = r.op->isDone = true;
    return err;
  }
  const auto file = options_.assetsPath / "scenes" / (name + ".json");
  const std::string label = "scene '" + name + "' (" + file.string() + ")";
  // Build the new scene first; the current scenes stay if it fails.
  Scene* scene = CreateScene(name, file.string(), buildIndex);
  std::vector<GameObject*> roots;
  try {
    if (!std::filesystem::exists(file)) throw SceneLoadError(label + ": no such scene file");
    roots = SceneLoader(*this).LoadFile(file, scene, label);
  } catch (const SceneLoadError& e) {
    RemoveScene(scene);
    log_.LogError(std::string("scene load failed: ") + e.what());
    r.op->failed = r.op->isDone = true;
    return e.what();
  }
  if (r.mode == LoadSceneMode::Single) {
    // The new scene is active before the old ones go, so that objects their
    // OnDestroy hooks create land in it.
    activeScene_ = scene;
    std::vector<Scene*> old;
    for (const auto& s : scenes_)
      if (s.get() != keptScene_ && s.get() != scene) old.push_back(s.get());
    for (Scene* s : old) UnloadSceneObjects(*s);
    for (Scene* s : old) RemoveScene(s);
  }
  // A hook of this load may itself have loaded another scene (LoadSceneNow
  // from Awake); what that destroyed stays destroyed.
  for (GameObject* root : roots)
    if (!root->destroyed_) MakeLive(*root);
  for (GameObject* root : roots)
    if (!root->destroyed_) root->RefreshActive(true);
  r.op->progress = 1;
  r.op->isDone = true;
  return {};
}

void Engine::RunSceneRequests() {
  auto requests = std::move(sceneRequests_);
  sceneRequests_.clear();
  for (const auto& r : requests) ExecuteSceneRequest(r);
}

GameObject* Engine::LoadResource(const std::string& name) {
  auto it = resources_.find(name);
  if (it != resources_.end() && it->second) return it->second;
  const auto file = options_.assetsPath / "prefabs" / (name + ".json");
  const std::string label = "prefab '" + name + "' (" + file.string() + ")";
  if (!IsResourceName(name) || !std::filesystem::exists(file)) {
    log_.LogError(label + ": no such prefab");
    return nullptr;
  }
  const bool nested = !loadingResources_.empty();
  try {
    // A prefab that includes itself, directly or through others, would be
    // read forever; it is an error of the outermost file.
    if (std::find(loadingResources_.begin(), loadingResources_.end(), name) != loadingResources_.end())
      throw SceneLoadError("prefab '" + name + "' includes itself (" + file.string() + ")");
    loadingResources_.push_back(name);
    std::vector<GameObject*> roots;
    try {
      roots = SceneLoader(*this).LoadFile(file, nullptr, label);
    } catch (...) {
      loadingResources_.pop_back();
      throw;
    }
    loadingResources_.pop_back();
    if (roots.size() != 1) {
      for (GameObject* r : roots) Discard(*r);
      throw SceneLoadError(label + ": a prefab holds exactly one root object");
    }
    roots[0]->isTemplate_ = true;
    resources_[name] = roots[0];
    return roots[0];
  } catch (const SceneLoadError& e) {
    if (nested) throw;  // reported once, by the file that started the load
    log_.LogError(std::string("prefab load failed: ") + e.what());
    return nullptr;
  }
}

// --------------------------------------------------------------------------
// The frame

double Engine::NextRealDelta() {
  if (options_.simulatedClock) return options_.frameStep;
  const double now = WallSeconds();
  const double dt = now - wallLast_;
  wallLast_ = now;
  return std::clamp(dt, 0.0, 0.25);
}

void Engine::RunMainQueue() {
  // Callbacks queued while running wait for the next frame.
  auto queue = std::move(mainQueue_);
  mainQueue_.clear();
  for (auto& f : queue) Guard(nullptr, "main-thread callback", f);
  // By index: a system may add another (a service created on first use).
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
}

void Engine::RunFixedSteps() {
  if (frameTimeScale_ <= 0) {
    // Paused: no steps, but keep the list from growing with enable churn.
    if (fixedHoles_) {
      CompactHookList(fixedList_, kHookFixedUpdate);
      fixedHoles_ = false;
    }
    return;
  }
  accumulator_ += time_.deltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
    accumulator_ -= time_.fixedDeltaTime;
    ++steps;
    RunHookList(fixedList_, kHookFixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, time_.fixedDeltaTime);
    FlushStarts();
  }
  if (steps == 8) accumulator_ = 0;
}

void Engine::RunDestruction() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].first <= time_.time) {
      destroyQueue_.push_back(delayedDestroys_[i].second);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
      if (Object* o = ref.get()) DestroyImmediate(o);
  }
}

void Engine::Step() {
  const double realDt = NextRealDelta();
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realDt);
  time_.realtimeSinceStartup += realDt;
  time_.unscaledTime = time_.realtimeSinceStartup;
  frameTimeScale_ = std::max(0.0f, time_.timeScale);
  const double scaled = std::min<double>(realDt, time_.maximumDeltaTime) * frameTimeScale_;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;

  FlushStarts();
  RunMainQueue();
  FlushStarts();
  RunFixedSteps();
  FlushStarts();
  RunHookList(updateList_, kHookUpdate);
  FlushStarts();
  RunInvokes();
  FlushStarts();
  RunRoutines();
  FlushStarts();
  RunHookList(lateList_, kHookLateUpdate);
  RunDestruction();
  RunSceneRequests();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw(*this);
  FreeDead();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunFor(double realSeconds) {
  const double end = time_.realtimeSinceStartup + realSeconds - 1e-9;
  while (time_.realtimeSinceStartup < end && !quitRequested_) Step();
}

void Engine::RunGameTime(double gameSeconds, int maxFrames) {
  const double end = time_.time + gameSeconds - 1e-9;
  for (int i = 0; i < maxFrames && time_.time < end && !quitRequested_; ++i) Step();
}

void Engine::SetApplicationFocus(bool hasFocus) {
  focused_ = hasFocus;
  std::vector<Ref<Behaviour>> targets;
  ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->onEnableCalled_) targets.emplace_back(b);
  });
  for (auto& ref : targets)
    if (Behaviour* b = ref.get()) Guard(b, "OnApplicationFocus", [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
}

bool Engine::Click(std::string_view path) {
  GameObject* o = FindByPath(path);
  if (!o || !o->activeInHierarchy()) return false;
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : o->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->onEnableCalled_) targets.emplace_back(b);
  for (auto& ref : targets)
    if (Behaviour* b = ref.get()) Guard(b, "OnPointerClick", [b] { b->OnPointerClick(); });
  return true;
}

}  // namespace engine
