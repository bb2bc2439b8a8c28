// Owns every object: creates and copies hierarchies, destroys objects and
// components (callbacks first, memory at the end of the frame) and keeps the
// queue of deferred and delayed destructions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class Behaviour;
class Component;
class Engine;
class GameObject;
class Scene;
class Transform;
struct EngineParts;
struct RemapTable;
struct Vector3;
struct Quaternion;

// Lets the tag set be searched with a string_view.
struct TagHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class ObjectStore {
 public:
  ObjectStore(Engine& engine, EngineParts& parts) : engine_(engine), parts_(parts) {}
  ~ObjectStore();
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  // A new object that is not yet active in the hierarchy: a root of `scene`
  // (or a template when scene is null) or a child of parent.
  GameObject* NewObject(std::string name, Scene* scene, Transform* parent, bool isTemplate);
  // Copies a hierarchy without activating it; references inside it are remapped.
  GameObject* CloneTree(const GameObject& original, Transform* parent, Scene* scene, RemapTable& table);
  // A live copy, placed under parent or at a world pose.
  GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation);
  // Marks a built hierarchy as part of the running world (it may then activate).
  static void MakeLive(GameObject& root);
  // Destroys objects that never became active, without callbacks.
  void Discard(GameObject& object);

  // Queues a destruction for the end of the frame, or `delay` game seconds on.
  void Destroy(Object* target, float delay);
  void DestroyImmediate(Object* target);
  void DestroyNow(GameObject& object);
  // Runs the queued destructions whose time has come (game time `now`).
  void RunDestruction(double now);
  // Releases the memory of what was destroyed this frame.
  void FreeDead();
  // Drops every object without callbacks (engine shutdown).
  void Clear();
  // The store's one copy of a tag; it lasts as long as the store.
  const std::string* InternTag(std::string_view tag);
  // Watched transforms that changed (see Transform::Watch), each once until taken.
  void ListChangedTransform(Transform& t);
  void TakeChangedTransforms(std::vector<Ref<Transform>>& out);

 private:
  void DestroyComponentNow(Component& component);
  void DiscardSubtree(GameObject& object);
  // Ends a behaviour for good: routines, delayed calls, then OnDestroy.
  void RetireBehaviour(Behaviour& b, bool callbacks);
  // Takes an object out of the owned list; the caller frees it or keeps it to the frame's end.
  std::unique_ptr<GameObject> Release(GameObject& object);

  Engine& engine_;
  EngineParts& parts_;
  // Every live object, each at its storeSlot_; a destroyed object's slot is
  // emptied and reused, so neither creating nor destroying one searches.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<int> freeSlots_;
  std::unordered_set<std::string, TagHash, std::equal_to<>> tags_;
  // Destroyed this frame, released at its end.
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<GameObject*> subtreeScratch_;  // the subtree of the outermost DestroyNow
  int destroyDepth_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::pair<double, Ref<Object>>> delayedDestroys_;
  std::vector<Ref<Transform>> changedTransforms_;  // a destroyed one tests false
};

}  // namespace engine
