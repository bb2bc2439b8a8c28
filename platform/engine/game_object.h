// Scene objects: a name, a tag, an active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_pool.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;

// An object's components, the transform first. The list's storage comes from
// the engine's slabs, beside the objects.
using ComponentList = std::vector<std::unique_ptr<Component>, object_pool::Allocator<std::unique_ptr<Component>>>;

class GameObject : public Object {
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_ ? *tag_ : UntaggedTag(); }
  void SetTag(std::string_view t);
  bool CompareTag(std::string_view t) const { return tag() == t; }

  Transform& transform() const { return *transform_; }
  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake/OnEnable of the subtree that becomes active;
  // deactivation runs OnDisable and ends their routines.
  void SetActive(bool value);

  // Adds a component of class T (constructed here, awake at once when active).
  template <class T>
  T* AddComponent();
  // Adds a component created from the class database by class name.
  Component* AddComponent(std::string_view className);
  // The same for a class already looked up (it must be creatable).
  Component* AddComponent(const ClassInfo& info);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The first component whose class is, or derives from, the named class.
  Component* GetComponent(std::string_view className) const;
  const ComponentList& components() const { return components_; }

  bool isDestroyed() const { return destroyed_; }
  bool keptAcrossLoads() const;

 private:
  friend class Engine;
  friend class Lifecycle;
  friend class ObjectStore;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  GameObject() = default;
  static const std::string& UntaggedTag();
  Component* Attach(std::unique_ptr<Component> c, const ClassInfo* info, unsigned hooks);
  void RefreshActive(bool parentActive);
  // Whether children of this object may be active (never while it is being destroyed).
  bool activeForChildren() const { return activeInHierarchy_ && !dying_; }
  // Calls f(Behaviour&) for each behaviour by index; f returns false to stop.
  // Hooks run by f may add or remove components: the walk then finds its
  // place again, or starts over (every visit must be safe to repeat).
  template <class F>
  void VisitBehaviours(F&& f);

  std::string name_;
  // Tags are few and shared by many objects: each is kept once by the object
  // store and objects point at it (null: "Untagged").
  const std::string* tag_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool dying_ = false;       // its destruction callbacks are running
  bool isTemplate_ = false;  // prefab resources: never active, never in a scene
  bool live_ = false;        // part of the running world (false while a file is being built)
  Engine* engine_ = nullptr;
  Scene* scene_ = nullptr;
  int rootIndex_ = -1;  // slot in the scene's root list while a root
  int storeSlot_ = -1;  // slot in the object store's list of owned objects
  Transform* transform_ = nullptr;
  ComponentList components_;
};

template <class F>
void GameObject::VisitBehaviours(F&& f) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Behaviour* b = components_[i]->AsBehaviour();
    if (!b) continue;
    if (!f(*b)) return;
    if (i < components_.size() && components_[i].get() == b) continue;
    size_t at = 0;
    while (at < components_.size() && components_[at].get() != b) ++at;
    i = at < components_.size() ? at : static_cast<size_t>(-1);  // -1: start over
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
