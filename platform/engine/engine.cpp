/*
 * Advances the game one frame at a time and passes object, scene and timer requests on to the
 * parts held in parts_. Step wraps StepFrame, which moves the clock first and then gives control
 * to each phase in a fixed order, with pending Starts flushed in between. Callbacks dispatched
 * here go through Guard or a hook list's error handler, so one that throws is logged and the next
 * still runs. The calling thread's current engine is shared state that decides which registry
 * CurrentRegistry returns, so many entry points set it before game code can run.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/engine/engine_internal.h"

namespace engine {

namespace {
// One per thread: an engine made current on one thread is not current on another.
thread_local Engine* current = nullptr;

// Steady clock, so changing the system time cannot make a frame jump. Its starting point is
// arbitrary; only differences between two readings mean anything.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// random_ reads the seed from options_, not from the moved-from parameter; this relies on options_
// being declared before random_.
Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  log_.SetClock([this] { return time_.realtimeSinceStartup; });
  classDb_.Register<Transform>("Transform");
  classDb_.Register<Behaviour>("Behaviour");
  parts_ = std::make_unique<EngineParts>(*this);
  wallLast_ = WallSeconds();
  MakeCurrent();
}

Engine::~Engine() {
  // Null when this engine was current, so no pointer to a destroyed engine stays behind; otherwise
  // the other engine becomes current again after the teardown.
  Engine* const before = current == this ? nullptr : current;
  MakeCurrent();
  // Tear down without callbacks into a half-destroyed engine: end routines
  // first, then drop objects.
  parts_->routines.DestroyAll();
  parts_->objects.Clear();
  current = before;
}

Engine* Engine::Current() { return current; }
void Engine::MakeCurrent() { current = this; }

// With no current engine, callers share one registry per thread, so the returned reference is
// valid either way.
LiveRegistry& CurrentRegistry() {
  if (current) return current->registry();
  thread_local LiveRegistry outside;
  return outside;
}

// --------------------------------------------------------------------------
// Objects

GameObject* Engine::CreateGameObject(std::string name) {
  MakeCurrent();
  GameObject* obj = parts_->objects.NewObject(std::move(name), activeScene(), nullptr, false);
  obj->live_ = true;
  obj->RefreshActive(true);
  return obj;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  MakeCurrent();
  return parts_->objects.Instantiate(original, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  MakeCurrent();
  return parts_->objects.Instantiate(original, parent, &position, &rotation);
}

void Engine::Destroy(Object* target, float delay) { parts_->objects.Destroy(target, delay); }
void Engine::DestroyImmediate(Object* target) { parts_->objects.DestroyImmediate(target); }

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object) parts_->scenes.DontDestroyOnLoad(*object);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& f) const { parts_->scenes.ForEachObject(f); }

GameObject* Engine::FindByPath(std::string_view path) const { return parts_->scenes.FindByPath(path); }

GameObject* Engine::Find(std::string_view pathOrName) const {
  if (pathOrName.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(pathOrName);
    // FindByPath also returns inactive objects, so they are filtered out here.
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  // The visit cannot be stopped early; the test on found keeps the first match in visiting order.
  ForEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.name() == pathOrName) found = &o;
  });
  return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
  });
  return out;
}

// --------------------------------------------------------------------------
// Callbacks

void Engine::Guard(const Behaviour* b, const char* hook, const std::function<void()>& f) {
  // Catches non-standard exceptions too, so the caller's loop goes on whatever f throws.
  try {
    f();
  } catch (...) {
    LogHookError(b, hook, std::current_exception());
  }
}

void Engine::LogHookError(const Behaviour* b, const char* hook, const std::exception_ptr& error) {
  log_.LogError(CallbackErrorText(b, hook, ExceptionText(error)));
}

bool Engine::CallOperation(Component& target, std::string_view operation, const Arg& arg) {
  MakeCurrent();
  const ClassInfo* info = target.classInfo();
  // The argument's type is part of the lookup: an operation known by name still fails here when it
  // does not take this type.
  const OpInfo* op = info ? info->FindOp(operation, arg.type()) : nullptr;
  if (!op) {
    log_.LogError("no operation " + (info ? info->name : std::string("?")) + "." + std::string(operation) + "(" +
                  ArgTypeName(arg.type()) + ") on '" + target.gameObject().name() + "'");
    return false;
  }
  Guard(dynamic_cast<Behaviour*>(&target), op->name.c_str(), [&] { op->call(target, arg); });
  // True means the operation was found and called, even if it threw and was logged.
  return true;
}

bool Engine::SendMessage(GameObject& target, std::string_view operation, const Arg& arg) {
  bool any = false;
  // By index with the size read anew each turn, since an operation may add a component and so
  // invalidate iterators. Unlike CallOperation, a component without the operation is skipped with
  // no error.
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    const ClassInfo* info = c.classInfo();
    const OpInfo* op = info ? info->FindOp(operation, arg.type()) : nullptr;
    if (!op) continue;
    any = true;
    Guard(dynamic_cast<Behaviour*>(&c), op->name.c_str(), [&] { op->call(c, arg); });
  }
  return any;
}

void Engine::TakeChangedTransforms(std::vector<Ref<Transform>>& out) { parts_->objects.TakeChangedTransforms(out); }

size_t Engine::runningRoutines() const { return parts_->routines.running(); }
size_t Engine::pendingInvokes() const { return parts_->invokes.pending(); }

// --------------------------------------------------------------------------
// Scenes

std::string Engine::LoadBuildList() { return parts_->scenes.LoadBuildList(); }
const std::vector<std::string>& Engine::buildList() const { return parts_->scenes.buildList(); }
void Engine::SetBuildList(std::vector<std::string> sceneNames) { parts_->scenes.SetBuildList(std::move(sceneNames)); }
const std::map<std::string, std::string, std::less<>>& Engine::sceneAliases() const { return parts_->scenes.aliases(); }

void Engine::LoadScene(int buildIndex, LoadSceneMode mode) { LoadSceneAsync(buildIndex, mode); }
void Engine::LoadScene(const std::string& name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  // An index travels as its decimal text, 2 as "2", so both overloads end in the same request.
  return LoadSceneAsync(std::to_string(buildIndex), mode);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return parts_->scenes.RequestLoad(name, mode);
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
  return parts_->scenes.RequestUnload(name);
}

std::string Engine::LoadSceneNow(const std::string& nameOrIndex, LoadSceneMode mode) {
  MakeCurrent();
  return parts_->scenes.LoadNow(nameOrIndex, mode);
}

Scene* Engine::activeScene() const { return parts_->scenes.active(); }
void Engine::SetActiveScene(Scene* scene) { parts_->scenes.SetActive(scene); }
Scene* Engine::GetSceneByName(std::string_view name) const { return parts_->scenes.GetByName(name); }
int Engine::sceneCount() const { return parts_->scenes.count(); }
Scene* Engine::GetSceneAt(int index) const { return parts_->scenes.GetAt(index); }
GameObject* Engine::LoadResource(const std::string& name) { return parts_->scenes.LoadResource(name); }

// --------------------------------------------------------------------------
// The frame

double Engine::NextRealDelta() {
  // A frame time source wins over the simulated clock, and that over the wall clock. Neither of
  // the first two is clamped or moves wallLast_.
  if (frameTimeSource_) return frameTimeSource_();
  if (options_.simulatedClock) return options_.frameStep;
  const double now = WallSeconds();
  const double dt = now - wallLast_;
  wallLast_ = now;
  // A long stall counts as a quarter second at most: after 3 seconds in a debugger the frame gets
  // 0.25.
  return std::clamp(dt, 0.0, 0.25);
}

void Engine::FlushStarts() { parts_->lifecycle.FlushStarts(); }

void Engine::RunMainQueue() {
  // Callbacks queued while running wait for the next frame.
  auto queue = std::move(mainQueue_);
  mainQueue_.clear();
  // Counts the callbacks already begun, one that threw included, so none runs twice. If the third
  // of five sends the app to the background, next is 3 and the last two go back to the front of
  // the queue.
  size_t next = 0;
  while (next < queue.size() && !background_) Guard(nullptr, "main-thread callback", queue[next++]);
  // The app went to the background: the rest waits for its return, ahead of newer callbacks.
  mainQueue_.insert(mainQueue_.begin(), std::make_move_iterator(queue.begin() + static_cast<std::ptrdiff_t>(next)),
                    std::make_move_iterator(queue.end()));
}

void Engine::RunSystemsBeginFrame() {
  // By index: a system may add another (a service created on first use).
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
}

void Engine::EndFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw(*this);
  // Last, so pointers to objects destroyed during the frame stay readable through drawing.
  parts_->objects.FreeDead();
}

void Engine::RunFixedSteps() {
  HookList& fixed = parts_->lifecycle.hooks().fixed;
  if (frameTimeScale_ <= 0) {
    fixed.Compact();  // paused: no steps, but keep the list from growing with enable churn
    return;
  }
  accumulator_ += time_.deltaTime;
  int steps = 0;
  // The small margin keeps rounding from putting off a step that is due. With a step of 0.02, a
  // frame of 0.05 runs two steps and carries 0.01 over to the next frame.
  while (accumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
    accumulator_ -= time_.fixedDeltaTime;
    ++steps;
    fixed.Run([](Behaviour* b) { b->FixedUpdate(); },
              [this](Behaviour* b, const std::exception_ptr& e) { LogHookError(b, "FixedUpdate", e); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, time_.fixedDeltaTime);
    // Behaviours created in this step start before the next step can call their FixedUpdate.
    FlushStarts();
  }
  // Drops the backlog so that slow frames cannot pile up ever more steps. With 0.2 to cover and a
  // step of 0.02, eight steps take 0.16 and the other 0.04 is lost to physics.
  if (steps == 8) accumulator_ = 0;
}

void Engine::RunInvokes() {
  if (frameTimeScale_ <= 0) return;  // none fire while paused, not even a delay of 0
  parts_->invokes.RunDue([this](Behaviour& target, const OpInfo& op) {
    Guard(&target, op.name.c_str(), [&] { op.call(target, Arg{}); });
  });
}

void Engine::DeliverInput(InputPoint point) {
  if (inputDelivery_) Guard(nullptr, "input delivery", [&] { inputDelivery_(point); });
}

void Engine::Step() {
  MakeCurrent();
  // Input given between frames belongs to this frame's start.
  DeliverInput(InputPoint::FrameStart);
  // Set only after the first delivery, so inFrame() is still false while that one runs.
  inFrame_ = true;
  try {
    StepFrame();
  } catch (...) {
    // Without this reset an escaping exception would leave inFrame() true between frames.
    inFrame_ = false;
    throw;
  }
  inFrame_ = false;
}

void Engine::StepFrame() {
  const double realDt = NextRealDelta();
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realDt);
  time_.realtimeSinceStartup += realDt;
  time_.unscaledTime = time_.realtimeSinceStartup;
  // Read once per frame: a callback that changes the time scale affects the next frame, not the
  // phases left in this one. A negative scale counts as 0.
  frameTimeScale_ = std::max(0.0f, time_.timeScale);
  // Game time stands still in the background, the frame that comes back included.
  const double scaled = background_ ? 0.0 : std::min<double>(realDt, time_.maximumDeltaTime) * frameTimeScale_;
  // With maximumDeltaTime 0.1 and scale 0.5, a real frame of 0.25 adds 0.05 of game time. The
  // total below adds the double, not this rounded float.
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;

  if (background_) {
    // Before the queue here, the reverse of the foreground order, because a system may bring the
    // app back and the held callbacks must then run in this same frame.
    RunSystemsBeginFrame();
    if (background_) return EndFrame();
    FlushStarts();
    RunMainQueue();
  } else {
    FlushStarts();
    RunMainQueue();
    RunSystemsBeginFrame();
  }
  if (background_) {
    // The app went to the background in phase 1: nothing of the game runs on.
    time_.time -= scaled;
    // Only game time is taken back; frameCount and the real-time clocks keep this frame.
    time_.deltaTime = 0;
    return EndFrame();
  }

  HookLists& hooks = parts_->lifecycle.hooks();
  FlushStarts();
  RunFixedSteps();
  DeliverInput(InputPoint::AfterFixedSteps);
  FlushStarts();
  hooks.update.Run([](Behaviour* b) { b->Update(); },
                   [this](Behaviour* b, const std::exception_ptr& e) { LogHookError(b, "Update", e); });
  FlushStarts();
  RunInvokes();
  FlushStarts();
  parts_->routines.RunDue();
  DeliverInput(InputPoint::AfterRoutines);
  FlushStarts();
  hooks.late.Run([](Behaviour* b) { b->LateUpdate(); },
                 [this](Behaviour* b, const std::exception_ptr& e) { LogHookError(b, "LateUpdate", e); });
  // Comes after the last game hook and before scene requests. Delays are measured against game
  // time, so they do not run down while it stands still.
  parts_->objects.RunDestruction(time_.time);
  parts_->scenes.RunRequests();
  EndFrame();
}

void Engine::RunFrames(int frames) {
  // A quit request is looked at between frames; the frame that made it runs to its end.
  for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunFor(double realSeconds) {
  // The margin absorbs rounding: sixty steps of 1/60 may add up to slightly less than 1, and
  // RunFor(1) would otherwise run one frame more.
  const double end = time_.realtimeSinceStartup + realSeconds - 1e-9;
  while (time_.realtimeSinceStartup < end && !quitRequested_) Step();
}

void Engine::RunGameTime(double gameSeconds, int maxFrames) {
  const double end = time_.time + gameSeconds - 1e-9;
  // maxFrames ends the loop when game time stands still, as at time scale 0 or in the background.
  for (int i = 0; i < maxFrames && time_.time < end && !quitRequested_; ++i) Step();
}

void Engine::SetApplicationFocus(bool hasFocus) {
  focused_ = hasFocus;
  // Targets are gathered before any hook runs, because a hook may create or destroy objects and
  // change the lists being walked. The Refs let the second loop skip behaviours destroyed
  // meanwhile; one merely disabled meanwhile is still called.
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
  MakeCurrent();
  GameObject* o = FindByPath(path);
  if (!o || !o->activeInHierarchy()) return false;
  // Gathered first for the same reason as in SetApplicationFocus. Only this object's own
  // behaviours are told, not those of its parents.
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : o->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->onEnableCalled_) targets.emplace_back(b);
  for (auto& ref : targets)
    if (Behaviour* b = ref.get()) Guard(b, "OnPointerClick", [b] { b->OnPointerClick(); });
  // True even when no behaviour was there to receive the click.
  return true;
}

}  // namespace engine
