#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/engine_internal.h"
#include "platform/engine/game_object.h"

namespace engine {

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

uint64_t Transform::poseStamp() const {
  // FNV-1a over (transform, change count) up the chain: a new parent or any
  // change above shows, without computing the world pose.
  uint64_t h = 0xcbf29ce484222325ull;
  for (const Transform* t = this; t; t = t->parent_) {
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 0x100000001b3ull;
    h = (h ^ t->changeCount_) * 0x100000001b3ull;
  }
  return h;
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).normalized();
  Changed();
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  const Vector3 dir = target - position();
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (!holesOnlyLead()) CompactChildren();
  return children_[leading_ + index];
}

void Transform::ListChange() {
  changeListed_ = true;
  Parts(gameObject().engine()).objects.ListChangedTransform(*this);
}

void Transform::AddWatched(int delta) {
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += static_cast<uint32_t>(delta);
}

void Transform::AddChild(Transform& child) {
  if (child.watchedBelow_ > 0) AddWatched(static_cast<int>(child.watchedBelow_));
  if (holes_ * 2 > children_.size()) CompactChildren();
  child.childSlot_ = static_cast<int32_t>(children_.size());
  children_.push_back(&child);
}

void Transform::RemoveChild(Transform& child) {
  const int32_t slot = child.childSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= children_.size() || children_[slot] != &child) return;
  children_[slot] = nullptr;
  child.childSlot_ = -1;
  if (child.watchedBelow_ > 0) AddWatched(-static_cast<int>(child.watchedBelow_));
  ++holes_;
  if (static_cast<uint32_t>(slot) == leading_)
    while (leading_ < children_.size() && !children_[leading_]) ++leading_;
  // Holes at the end are dropped at once (children destroyed last to first).
  while (!children_.empty() && !children_.back()) {
    children_.pop_back();
    --holes_;
  }
  if (children_.empty()) leading_ = 0;
}

void Transform::CompactChildren() const {
  if (holes_ == 0) return;
  size_t w = 0;
  for (Transform* c : children_) {
    if (!c) continue;
    c->childSlot_ = static_cast<int32_t>(w);
    children_[w++] = c;
  }
  children_.resize(w);
  holes_ = 0;
  leading_ = 0;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children()) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const Scene* s = gameObject().scene();
    if (!s) return 0;
    const auto& roots = s->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
  }
  if (!parent_->holesOnlyLead()) parent_->CompactChildren();
  return childSlot_ - static_cast<int>(parent_->leading_);
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  parent_->CompactChildren();
  auto& sib = parent_->children_;
  sib.erase(sib.begin() + childSlot_);
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  for (size_t i = 0; i < sib.size(); ++i) sib[i]->childSlot_ = static_cast<int32_t>(i);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

namespace {
void SetSceneOf(GameObject& o, Scene* scene, void (*set)(GameObject&, Scene*)) {
  set(o, scene);
  for (Transform* c : o.transform().children()) SetSceneOf(c->gameObject(), scene, set);
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // no cycles
  GameObject& self = gameObject();
  if (self.dying_ || self.destroyed_ || (newParent && newParent->gameObject().destroyed_)) {
    // Moving out of (or into) a hierarchy whose destruction is under way
    // would leave a dangling parent or an object that is never destroyed.
    self.engine().log().LogError("SetParent: object '" + self.name() + "' is being destroyed");
    return;
  }
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) {
    parent_->RemoveChild(*this);
  } else {
    SceneManager::RemoveRoot(self);
  }
  parent_ = newParent;
  Changed();
  if (newParent) {
    newParent->AddChild(*this);
    // The whole subtree moves into the new parent's scene.
    SetSceneOf(self, newParent->gameObject().scene_, [](GameObject& o, Scene* s) { o.scene_ = s; });
  } else {
    SceneManager::AddRoot(self, self.scene_ ? self.scene_ : self.engine().activeScene());
    SetSceneOf(self, self.scene_, [](GameObject& o, Scene* s) { o.scene_ = s; });
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    Changed();
  }
  self.RefreshActive(parent_ ? parent_->gameObject().activeForChildren() : self.live_);
}

}  // namespace engine
