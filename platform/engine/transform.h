// Position, rotation and scale of an object, and its place in the hierarchy.
// Local values are stored; world values are derived through the parents.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Changed();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // Counts the changes of the local pose, scale and parent, so that a
  // system can skip what has not moved (see poseStamp).
  uint32_t changeCount() const { return changeCount_; }
  // Changes whenever this transform or one above it changes or is
  // re-parented; equal stamps mean the same world pose and scale.
  uint64_t poseStamp() const;

  // Watching: a system that mirrors some transforms (the physics world's
  // static colliders) watches them instead of reading them every frame. A
  // change of a watched transform, or of one above it, or a new parent, puts
  // the transform that changed on the engine's list once
  // (Engine::TakeChangedTransforms); the system then visits the watched
  // transforms below it (ForEachWatched). Watches count: unwatch as often as
  // watched.
  void Watch() { AddWatched(1); ++watchCount_; }
  void Unwatch() {
    if (watchCount_ == 0) return;
    --watchCount_;
    AddWatched(-1);
  }
  bool watched() const { return watchCount_ > 0; }
  // Calls f for this transform and every transform below it that is watched.
  template <class F>
  void ForEachWatched(F&& f) {
    if (watchedBelow_ == 0) return;
    if (watchCount_ > 0) f(*this);
    for (Transform* c : children_)
      if (c && c->watchedBelow_ > 0) c->ForEachWatched(f);
  }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  // Turns forward towards target with up as the up hint.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  // The children in order. Iterating reads the list as it is at each step:
  // a child removed meanwhile is not visited, one added at the end is.
  class ChildList;

  Transform* parent() const { return parent_; }
  // Re-parents; worldPositionStays keeps the world pose (else the local one).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size() - holes_); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'. Null when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& other) const;
  ChildList children() const;

 private:
  friend class GameObject;
  friend class ObjectStore;
  // Removing a child empties its slot, so destroying the children of one
  // parent one at a time is linear; the list is compacted when an index is
  // asked for while holes sit among the children, or when half of it is
  // holes. Holes that all lead the list need no compaction: an index is
  // then the slot less their count.
  void AddChild(Transform& child);
  void RemoveChild(Transform& child);
  // Counts one change; a watched subtree also goes on the engine's list.
  void Changed() {
    ++changeCount_;
    if (watchedBelow_ > 0 && !changeListed_) ListChange();
  }
  void ListChange();
  void AddWatched(int delta);  // to watchedBelow_ here and above
  void CompactChildren() const;
  bool holesOnlyLead() const { return holes_ == leading_; }

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  mutable std::vector<Transform*> children_;  // null: the slot of a removed child
  uint32_t changeCount_ = 0;
  uint32_t watchCount_ = 0;    // watches of this transform
  uint32_t watchedBelow_ = 0;  // watches here and in the subtree below
  bool changeListed_ = false;  // on the engine's list of changed transforms
  mutable int32_t childSlot_ = -1;  // slot in the parent's children_
  mutable uint32_t holes_ = 0;      // empty slots in children_
  mutable uint32_t leading_ = 0;    // empty slots before the first child
};

class Transform::ChildList {
 public:
  struct End {};
  class Iterator {
   public:
    Transform* operator*() const { return (*list_)[at_]; }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(End) const { return at_ >= list_->size(); }

   private:
    friend class ChildList;
    Iterator(const std::vector<Transform*>& list, size_t at) : list_(&list), at_(at) { Skip(); }
    void Skip() {
      while (at_ < list_->size() && !(*list_)[at_]) ++at_;
    }
    const std::vector<Transform*>* list_;
    size_t at_;
  };

  Iterator begin() const { return {owner_->children_, owner_->leading_}; }
  End end() const { return {}; }
  int size() const { return owner_->childCount(); }
  bool empty() const { return size() == 0; }

 private:
  friend class Transform;
  explicit ChildList(const Transform& owner) : owner_(&owner) {}
  const Transform* owner_;
};

inline Transform::ChildList Transform::children() const {
  if (holes_ * 2 > children_.size()) CompactChildren();
  return ChildList(*this);
}

}  // namespace engine
