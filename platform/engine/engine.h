// The engine: owns the objects and scenes, runs the frame loop and the clock,
// the routines, delayed calls and scene loads.
//
// Frame order (Step):
//   1. main-thread queue (finished web requests, SDK callbacks) and systems' BeginFrame
//   2. fixed-step physics in game time: FixedUpdate, then systems' FixedStep
//      (which report trigger and collision notifications)
//   3. Start for new behaviours, then Update
//   4. due delayed and repeated calls (game time)
//   5. routines whose wait has ended
//   6. LateUpdate
//   7. deferred destruction
//   8. pending scene loads and unloads
//   9. systems' Draw
// Pending Starts are run before phases 1 to 6.
//
// Input reaches the game only at three points of a frame (InputPoint): the
// very start of Step (before phase 1), after the fixed steps (before Update)
// and after the routines (before LateUpdate). Input given between frames
// counts as given at the start of the next one; input given inside a frame
// waits for the next point. A recording made at these points therefore
// replays exactly, and recording does not change what it records.
//
// While the app is in the background (SetApplicationInBackground: a
// full-screen ad's own screen is up, as on a phone) a frame runs only the
// systems' BeginFrame and Draw: real time goes on, game time stands still,
// and no game code runs (no main-thread callbacks, physics, updates, delayed
// calls, routines or scene loads). A system that brings the app back during
// BeginFrame lets the rest of that frame run from phase 1's queue on, so the
// callbacks held meanwhile reach the game before any update. Real-time waits
// that came due in the background end on the first frame back, as on a device.
//
// Destruction marks an object dead at once (every Ref to it tests false) but
// releases its memory at the end of the frame, so a callback that destroys
// its own object, or one being iterated, finishes safely.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/live_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings.h"
#include "platform/engine/time.h"

namespace engine {

class Engine;
struct EngineParts;

// A subsystem driven by the frame loop (physics, web, SDKs, drawing).
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(Engine&) {}
  virtual void FixedStep(Engine&, float /*dt*/) {}
  virtual void Draw(Engine&) {}
};

struct EngineOptions {
  bool simulatedClock = true;     // fixed real step per frame, as fast as the CPU goes
  bool headless = true;           // no window: nobody at the controls, so play-throughs drive
  double frameStep = 1.0 / 60.0;  // real seconds per simulated frame
  uint64_t seed = 1;
  std::filesystem::path assetsPath = "assets";
};

class Engine final {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- facilities
  ClassDb& classDb() { return classDb_; }
  Time& time() { return time_; }
  Logger& log() { return log_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Settings& settings() { return settings_; }
  const EngineOptions& options() const { return options_; }
  // The game's live behaviours and session records (live_registry.h).
  LiveRegistry& registry() { return registry_; }

  // The engine whose code runs now on this thread: the one created, stepped,
  // given a scene, an object or a call last; null when none is alive.
  // LiveInstance and SessionField (live_access.h) read its registry.
  static Engine* Current();
  void MakeCurrent();

  // Services owned by the engine, one per type (store, device, web, SDKs).
  template <class T>
  T* Provide(std::unique_ptr<T> service) {
    T* raw = service.get();
    services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
    return raw;
  }
  template <class T>
  T* Service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs f on the main thread in phase 1 of the next frame.
  void Post(std::function<void()> f) { mainQueue_.push_back(std::move(f)); }

  // --- objects
  // A new active, empty object at the root of the active scene.
  GameObject* CreateGameObject(std::string name = "GameObject");
  // Copies of a template (an object, a prefab resource): under parent keeping
  // the template's local pose, or at a world position and rotation.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Destroys an object (with its descendants) or one component at the end of
  // the frame, or after `delay` game seconds.
  void Destroy(Object* target, float delay = 0);
  void Destroy(const GameObject& target, float delay = 0) { Destroy(const_cast<GameObject*>(&target), delay); }
  void DestroyImmediate(Object* target);
  // Keeps a root object across single scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // An active object by name, or by a path of names from a root ("Canvas/Panel/Button").
  GameObject* Find(std::string_view pathOrName) const;
  // By path from a root, inactive objects included.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Components of a type on active objects (all objects with includeInactive);
  // a disabled behaviour on an active object counts.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Visits every object of the loaded scenes, depth first in scene order.
  void ForEachObject(const std::function<void(GameObject&)>& f) const;

  // --- scenes
  const std::vector<std::string>& buildList() const;
  void SetBuildList(std::vector<std::string> sceneNames);
  // Reads assets/build.json ({"scenes": [names...], "aliases": {"Other": "Name"}});
  // returns an error text or empty. Loading a scene by an alias loads the
  // scene it names, under that scene's own name.
  std::string LoadBuildList();
  const std::map<std::string, std::string, std::less<>>& sceneAliases() const;
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  // Loads a scene now, outside the frame loop (start-up and tests). Returns
  // an error text, or empty when the scene is loaded.
  std::string LoadSceneNow(const std::string& nameOrIndex, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* activeScene() const;
  void SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  int sceneCount() const;  // loaded scenes, the kept-objects scene excluded
  Scene* GetSceneAt(int index) const;

  // A prefab resource (assets/prefabs/<name>.json) as an inactive template,
  // loaded once; null with a logged error when missing or broken.
  GameObject* LoadResource(const std::string& name);
  const std::filesystem::path& assetsPath() const { return options_.assetsPath; }

  // --- calls by name
  // Calls the named operation of a component; false (with an error logged)
  // when the class has no such operation for the argument.
  bool CallOperation(Component& target, std::string_view operation, const Arg& arg = {});
  // Calls the operation on every behaviour of the object that has it.
  bool SendMessage(GameObject& target, std::string_view operation, const Arg& arg = {});

  // --- the frame loop
  void Step();
  void RunFrames(int frames);
  // Runs frames until `seconds` of real time have passed.
  void RunFor(double realSeconds);
  // Runs frames until `seconds` of game time have passed (at most maxFrames).
  void RunGameTime(double gameSeconds, int maxFrames = 10'000'000);
  // Called at each input point of every frame (see the frame order); one
  // at a time, the player input installs it.
  void SetInputDelivery(std::function<void(InputPoint)> deliver) { inputDelivery_ = std::move(deliver); }
  // True while Step runs: input given now waits for the next input point.
  bool inFrame() const { return inFrame_; }
  // Replaces the real time of the coming frames (a replay of a run on the
  // wall clock); null goes back to the engine's own clock.
  void SetFrameTimeSource(std::function<double()> source) { frameTimeSource_ = std::move(source); }
  void SetApplicationFocus(bool hasFocus);
  bool applicationFocused() const { return focused_; }
  // See the frame order above. Focus is separate: the caller changes both.
  void SetApplicationInBackground(bool inBackground) { background_ = inBackground; }
  bool applicationInBackground() const { return background_; }
  // Clicks the widget at a path of object names; false when there is no
  // active object there.
  bool Click(std::string_view path);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Replaces out with the watched transforms that changed since the last
  // call (see Transform::Watch); a destroyed one tests false.
  void TakeChangedTransforms(std::vector<Ref<Transform>>& out);

  // --- diagnostics
  size_t runningRoutines() const;
  size_t pendingInvokes() const;

  // Runs a callback, logging what it throws (missing references included),
  // as the engine does around every callback it dispatches.
  void Guard(const Behaviour* b, const char* hook, const std::function<void()>& f);

 private:
  friend EngineParts& Parts(Engine& engine);
  friend const EngineParts& Parts(const Engine& engine);

  double NextRealDelta();
  void FlushStarts();
  void RunMainQueue();
  void RunSystemsBeginFrame();
  void EndFrame();
  void RunFixedSteps();
  void DeliverInput(InputPoint point);
  void StepFrame();
  void RunInvokes();
  void LogHookError(const Behaviour* b, const char* hook, const std::exception_ptr& error);

  EngineOptions options_;
  ClassDb classDb_;
  Time time_;
  Logger log_;
  Random random_;
  Input input_;
  Settings settings_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  LiveRegistry registry_;  // outlives the objects, whose teardown may still read it
  std::vector<std::unique_ptr<System>> systems_;
  std::deque<std::function<void()>> mainQueue_;
  std::function<void(InputPoint)> inputDelivery_;
  std::function<double()> frameTimeSource_;
  // Objects, scenes, the lifecycle, routines and delayed calls (engine_internal.h).
  std::unique_ptr<EngineParts> parts_;

  float frameTimeScale_ = 1;  // the time scale read at the start of this frame
  double accumulator_ = 0;
  double wallLast_ = 0;
  bool focused_ = true;
  bool background_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

// --- templates that need the engine

template <class T>
T* GameObject::AddComponent() {
  auto c = std::make_unique<T>();
  const ClassInfo* info = engine_->classDb().Find<T>();
  return static_cast<T*>(Attach(std::move(c), info, HookBitsOf<T>()));
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (found || (!includeInactive && !o.activeInHierarchy())) return;
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        return;
      }
  });
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

}  // namespace engine
