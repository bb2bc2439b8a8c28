/*
 * Tracks the loaded scenes and their root objects, loads and unloads scenes at once or from a
 * queue, and caches prefab templates by name. Queued and immediate loads both end in Execute,
 * which resolves the name, builds the new scene, clears out the old ones for a Single load, and
 * only then activates the new roots. Destroying objects can run hooks that call back into this
 * class, so root lists are copied before they are walked, and active_ moves off a scene before its
 * objects are destroyed. A SceneLoadError is caught and logged here, and leaves only from a nested
 * prefab load to the one around it.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/engine_internal.h"
#include "platform/engine/scene_loader.h"

namespace engine {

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
    // An empty segment also covers slashes at either end: "a/" finishes with an empty segment, and
    // "/a" starts with one. The leading slash matters most, because appending an absolute path to
    // a filesystem path replaces the folder in front of it.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}
}  // namespace

// The kept scene must be created first: count(), GetAt() and every walk in scene order take
// scenes_[0] to be it. An empty "Untitled" scene follows, so that active_ is set before anything
// is loaded.
SceneManager::SceneManager(Engine& engine, EngineParts& parts) : engine_(engine), parts_(parts) {
  kept_ = Create("DontDestroyOnLoad", {}, -1);
  active_ = Create("Untitled", {}, -1);
}

// Closes the gaps RemoveRoot leaves, keeping the order of the roots. Each survivor's rootIndex_ is
// rewritten as it moves: [A, null, B] becomes [A, B] and B's index goes from 2 to 1. Slot numbers
// held across this call are stale.
void Scene::Compact() const {
  if (removed_ == 0) return;
  size_t w = 0;
  for (GameObject* r : roots_) {
    if (!r) continue;
    r->rootIndex_ = static_cast<int>(w);
    roots_[w++] = r;
  }
  roots_.resize(w);
  removed_ = 0;
}

// Sets scene_ on this object alone; its descendants need MoveToScene. The object is not taken out
// of an earlier scene's list, so RemoveRoot has to come first. With a null scene, as for a
// template, it joins no list.
void SceneManager::AddRoot(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  if (!scene) return;
  object.rootIndex_ = static_cast<int>(scene->roots_.size());
  scene->roots_.push_back(&object);
}

// Empties the slot instead of erasing it, so the other roots keep their indices and a removal
// needs no search. Does nothing unless the slot at rootIndex_ really holds this object, which
// makes a second call harmless. scene_ is left as it was.
void SceneManager::RemoveRoot(GameObject& object) {
  Scene* scene = object.scene_;
  const int i = object.rootIndex_;
  if (!scene || i < 0 || static_cast<size_t>(i) >= scene->roots_.size() || scene->roots_[i] != &object) return;
  scene->roots_[i] = nullptr;
  object.rootIndex_ = -1;
  // Compacts once more than half of the slots are empty: with four slots the second removal leaves
  // the gaps and the third closes them. The cost is thus spread over many removals.
  if (++scene->removed_ * 2 > scene->roots_.size()) scene->Compact();
}

// Relabels the whole subtree but touches no root list; callers pair it with RemoveRoot and AddRoot
// on the top object.
void SceneManager::MoveToScene(GameObject& root, Scene* scene) {
  root.scene_ = scene;
  for (Transform* c : root.transform_->children()) MoveToScene(c->gameObject(), scene);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.destroyed_ || object.dying_) return;
  if (object.transform().parent()) {
    engine_.log().LogWarning("DontDestroyOnLoad only works for root objects");
    return;
  }
  // Without this test a repeated call would move the object to the end of the kept scene's roots.
  if (object.scene_ == kept_) return;
  RemoveRoot(object);
  AddRoot(object, kept_);
  MoveToScene(object, kept_);
}

// Inactive objects are visited too. f must not create or remove scenes, since scenes_ itself is
// being iterated.
void SceneManager::ForEachObject(const std::function<void(GameObject&)>& f) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    f(o);
    for (Transform* c : o.transform_->children()) walk(c->gameObject());
  };
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    // A copy, so that f may add or remove roots: additions are not visited in this walk, and a
    // root destroyed meanwhile is skipped with its subtree.
    const auto roots = scene->roots_;
    for (GameObject* r : roots)
      if (r && !r->destroyed_) walk(*r);
  }
}

// "/Truck/Arm" and "Truck/Arm" are the same path: the first segment picks a root by name, the rest
// goes to its Transform::Find. When a root matches but has no such child, the search goes on, so a
// later root of the same name can still supply it.
GameObject* SceneManager::FindByPath(std::string_view path) const {
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& scene : scenes_) {
    for (GameObject* r : scene->roots_) {
      if (!r || r->destroyed_ || r->name_ != rootName) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform_->Find(path.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

// --- the build list

std::string SceneManager::LoadBuildList() {
  const auto file = engine_.assetsPath() / "build.json";
  std::ifstream in(file);
  if (!in) return "cannot open " + file.string();
  // With exceptions off, malformed text gives a discarded value, and contains() is false for
  // anything but an object; both end in the error below.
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
      // Aliases must name a listed scene directly. An alias of an alias is refused, which is why
      // one lookup is enough wherever they are resolved.
      if (std::find(names.begin(), names.end(), scene) == names.end())
        return file.string() + ": alias '" + alias + "' names unknown scene '" + scene + "'";
      if (std::find(names.begin(), names.end(), alias) != names.end())
        return file.string() + ": alias '" + alias + "' is already a scene name";
      aliases.emplace(alias, scene);
    }
  }
  // Assigned only after all checks have passed, so a bad file leaves the previous list and aliases
  // in place.
  buildList_ = std::move(names);
  aliases_ = std::move(aliases);
  return {};
}

// Text made only of digits is a build index, so "1" means the second listed scene even if a scene
// is named "1". An index outside the list gives an empty string. Any other name is returned, after
// alias lookup, even when it is not listed; its build index is then -1.
std::string SceneManager::ResolveName(const std::string& nameOrIndex, int* buildIndex) const {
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
  const auto alias = aliases_.find(nameOrIndex);
  const std::string& name = alias == aliases_.end() ? nameOrIndex : alias->second;
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) *buildIndex = static_cast<int>(i);
  return name;
}

// --- scenes

Scene* SceneManager::GetByName(std::string_view name) const {
  // The kept scene is skipped, so it can't be unloaded by name. If several scenes share the name,
  // the one created first is returned.
  for (const auto& s : scenes_)
    if (s.get() != kept_ && s->name_ == name) return s.get();
  return nullptr;
}

// Index 0 is scenes_[1], the first scene after the kept one; the kept scene can't be reached this
// way.
Scene* SceneManager::GetAt(int index) const {
  if (index < 0 || index + 1 >= static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[index + 1].get();
}

// Scenes are held by unique_ptr, so a Scene* stays valid while scenes_ grows or shifts. The
// vector's own iterators do not, so don't call this from a loop over scenes_.
Scene* SceneManager::Create(std::string name, std::string path, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->path_ = std::move(path);
  s->buildIndex_ = buildIndex;
  s->handle_ = nextHandle_++;
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

void SceneManager::UnloadObjects(Scene& scene) {
  // OnDestroy hooks may put new roots into the scene (reparenting to the
  // root, say); destroy those too, a few rounds at most.
  for (int round = 0; round < 8; ++round) {
    // Collected afresh each round, because destruction changes roots_ while it runs.
    std::vector<GameObject*> roots;
    roots.reserve(scene.roots_.size());
    for (GameObject* r : scene.roots_)
      if (r && !r->dying_ && !r->destroyed_) roots.push_back(r);
    if (roots.empty()) return;
    for (GameObject* r : roots)
      if (!r->dying_ && !r->destroyed_) parts_.objects.DestroyNow(*r);  // may have gone with an earlier one
  }
  // Whatever hooks keep adding moves to the active scene rather than being
  // left in a scene that is about to go.
  if (active_ == &scene) return;
  // Walks a copy because RemoveRoot can compact the list in the middle of the loop.
  for (GameObject* r : std::vector<GameObject*>(scene.roots_)) {
    if (!r || r->dying_ || r->destroyed_) continue;
    engine_.log().LogWarning("object '" + r->name_ +
                             "' was created while its scene was unloaded; moved to the active scene");
    RemoveRoot(*r);
    AddRoot(*r, active_);
    MoveToScene(*r, active_);
  }
}

void SceneManager::Remove(Scene* scene) {
  // Kept until the end of the frame: objects still finishing their
  // destruction may point at it.
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
    if (it->get() != scene) continue;
    deadScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    return;
  }
}

// The name isn't checked yet; a wrong one shows up as op->failed once RunRequests has handled it.
std::shared_ptr<AsyncOperation> SceneManager::RequestLoad(const std::string& nameOrIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  requests_.push_back({Request::Kind::Load, nameOrIndex, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestUnload(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  requests_.push_back({Request::Kind::Unload, name, LoadSceneMode::Single, op});
  return op;
}

// The queue is emptied before the first request runs, so a request made by a hook waits for the
// next call instead of growing the vector being walked. Returned errors can be dropped: Execute
// has already logged them and marked the operation.
void SceneManager::RunRequests() {
  auto requests = std::move(requests_);
  requests_.clear();
  for (const auto& r : requests) Execute(r);
}

std::string SceneManager::LoadNow(const std::string& nameOrIndex, LoadSceneMode mode) {
  return Execute({Request::Kind::Load, nameOrIndex, mode, std::make_shared<AsyncOperation>()});
}

// Aliases are resolved here, but digits are not: "1" is looked up as a scene name, not a build
// index.
std::string SceneManager::Unload(const Request& r) {
  const auto alias = aliases_.find(r.scene);
  Scene* scene = GetByName(alias == aliases_.end() ? r.scene : alias->second);
  if (!scene) {
    std::string err = "UnloadSceneAsync: scene '" + r.scene + "' is not loaded";
    engine_.log().LogError(err);
    r.op->failed = r.op->isDone = true;
    return err;
  }
  // Choose the next active scene first: objects that OnDestroy hooks
  // create must not land in the scene being unloaded.
  if (active_ == scene) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s.get() != kept_ && s.get() != scene) {
        active_ = s.get();
        break;
      }
    // Created after the loop, since Create appends to scenes_. There is thus an active scene even
    // when the last one is unloaded.
    if (!active_) active_ = Create("Untitled", {}, -1);
  }
  UnloadObjects(*scene);
  Remove(scene);
  r.op->progress = 1;
  r.op->isDone = true;
  return {};
}

std::string SceneManager::Execute(const Request& r) {
  if (r.kind == Request::Kind::Unload) return Unload(r);
  int buildIndex = -1;
  const std::string name = ResolveName(r.scene, &buildIndex);
  if (name.empty()) {
    std::string err = "LoadScene: build index " + r.scene + " is not in the build list";
    engine_.log().LogError(err);
    r.op->failed = r.op->isDone = true;
    return err;
  }
  const auto file = engine_.assetsPath() / "scenes" / (name + ".json");
  const std::string label = "scene '" + name + "' (" + file.string() + ")";
  // Build the new scene first; the current scenes stay if it fails.
  Scene* scene = Create(name, file.string(), buildIndex);
  std::vector<GameObject*> roots;
  try {
    if (!std::filesystem::exists(file)) throw SceneLoadError(label + ": no such scene file");
    roots = SceneLoader(engine_).LoadFile(file, scene, label);
  } catch (const SceneLoadError& e) {
    // The loader leaves no objects behind when it throws, so only the empty scene has to go.
    Remove(scene);
    engine_.log().LogError(std::string("scene load failed: ") + e.what());
    r.op->failed = r.op->isDone = true;
    return e.what();
  }
  // An additive load skips this block and leaves active_ as it is.
  if (r.mode == LoadSceneMode::Single) {
    // The new scene is active before the old ones go, so that objects their
    // OnDestroy hooks create land in it.
    active_ = scene;
    // The list is fixed before any hook runs, so a scene that a hook loads during the unloading is
    // not taken for an old one.
    std::vector<Scene*> old;
    for (const auto& s : scenes_)
      if (s.get() != kept_ && s.get() != scene) old.push_back(s.get());
    for (Scene* s : old) UnloadObjects(*s);
    for (Scene* s : old) Remove(s);
  }
  // A hook of this load may itself have loaded another scene (LoadSceneNow
  // from Awake); what that destroyed stays destroyed.
  for (GameObject* root : roots)
    if (!root->destroyed_) ObjectStore::MakeLive(*root);
  for (GameObject* root : roots)
    if (!root->destroyed_) root->RefreshActive(true);
  r.op->progress = 1;
  r.op->isDone = true;
  return {};
}

// --- prefab resources

void SceneManager::ForgetResource(const GameObject& object) {
  // The entry stays with a null pointer, which LoadResource treats as not loaded, so the next
  // request reads the file again.
  for (auto& r : resources_)
    if (r.second == &object) r.second = nullptr;
}

// Returns the cached template, or reads the file and caches its single root. Nested prefabs come
// back through here, with loadingResources_ as the stack of names being read. If A includes B and
// B includes A, the second A is found on the stack and throws; B's call passes the error on, and
// the outer call for A logs it and returns null.
GameObject* SceneManager::LoadResource(const std::string& name) {
  auto it = resources_.find(name);
  if (it != resources_.end() && it->second) return it->second;
  const auto file = engine_.assetsPath() / "prefabs" / (name + ".json");
  const std::string label = "prefab '" + name + "' (" + file.string() + ")";
  // The name is tested first, so a malformed one never reaches the file system.
  if (!IsResourceName(name) || !std::filesystem::exists(file)) {
    engine_.log().LogError(label + ": no such prefab");
    return nullptr;
  }
  // Must be read before this name is pushed, or the outermost load would count as nested and throw
  // to its caller.
  const bool nested = !loadingResources_.empty();
  try {
    // A prefab that includes itself, directly or through others, would be
    // read forever; it is an error of the outermost file.
    if (std::find(loadingResources_.begin(), loadingResources_.end(), name) != loadingResources_.end())
      throw SceneLoadError("prefab '" + name + "' includes itself (" + file.string() + ")");
    loadingResources_.push_back(name);
    std::vector<GameObject*> roots;
    try {
      roots = SceneLoader(engine_).LoadFile(file, nullptr, label);
    } catch (...) {
      // Popped on failure as well; a name left on the stack would make later loads of this prefab
      // look like a cycle.
      loadingResources_.pop_back();
      throw;
    }
    loadingResources_.pop_back();
    if (roots.size() != 1) {
      // The loader succeeded here, so its objects belong to this call and have to be discarded
      // before throwing.
      for (GameObject* r : roots) parts_.objects.Discard(*r);
      throw SceneLoadError(label + ": a prefab holds exactly one root object");
    }
    roots[0]->isTemplate_ = true;
    resources_[name] = roots[0];
    return roots[0];
  } catch (const SceneLoadError& e) {
    if (nested) throw;  // reported once, by the file that started the load
    engine_.log().LogError(std::string("prefab load failed: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine
