#include "platform/engine/object_store.h"

#include <algorithm>
#include <functional>

#include "platform/engine/engine_internal.h"

namespace engine {

ObjectStore::~ObjectStore() { Clear(); }

void ObjectStore::Clear() {
  // No callbacks into a half-destroyed engine.
  for (auto& obj : objects_)
    if (obj)
      for (auto& c : obj->components_)
        if (Behaviour* b = c->AsBehaviour()) b->destroyed_ = true;
  objects_.clear();
  freeSlots_.clear();
  deadComponents_.clear();
  deadObjects_.clear();
}

const std::string* ObjectStore::InternTag(std::string_view tag) {
  auto it = tags_.find(tag);
  if (it == tags_.end()) it = tags_.emplace(tag).first;
  return &*it;
}

GameObject* ObjectStore::NewObject(std::string name, Scene* scene, Transform* parent, bool isTemplate) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = obj.get();
  raw->engine_ = &engine_;
  raw->name_ = std::move(name);
  raw->isTemplate_ = isTemplate;
  auto t = std::make_unique<Transform>();
  t->owner_ = raw;
  t->classInfo_ = engine_.classDb().Find<Transform>();
  raw->transform_ = t.get();
  raw->components_.reserve(2);  // the transform and, mostly, one more
  raw->components_.push_back(std::move(t));
  if (freeSlots_.empty()) {
    raw->storeSlot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(obj));
  } else {
    raw->storeSlot_ = freeSlots_.back();
    freeSlots_.pop_back();
    objects_[raw->storeSlot_] = std::move(obj);
  }
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->AddChild(*raw->transform_);
    raw->scene_ = parent->gameObject().scene_;
    raw->isTemplate_ = parent->gameObject().isTemplate_;
  } else {
    SceneManager::AddRoot(*raw, scene);
  }
  return raw;
}

void ObjectStore::MakeLive(GameObject& root) {
  root.live_ = true;
  for (Transform* c : root.transform_->children()) MakeLive(c->gameObject());
}

GameObject* ObjectStore::CloneTree(const GameObject& original, Transform* parent, Scene* scene, RemapTable& table) {
  // First copy the objects and components, detached, then place the copy and
  // remap references inside it. Copying detached keeps a copy placed inside
  // its own original from being copied again.
  std::vector<Component*> copies;
  std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src, Transform* p) {
    GameObject* dst = NewObject(src.name_, nullptr, p, false);
    dst->tag_ = src.tag_;
    dst->activeSelf_ = src.activeSelf_;
    table.map[&src] = dst;
    const Transform& st = *src.transform_;
    dst->transform_->localPosition_ = st.localPosition_;
    dst->transform_->localRotation_ = st.localRotation_;
    dst->transform_->localScale_ = st.localScale_;
    ++dst->transform_->changeCount_;
    table.map[src.transform_] = dst->transform_;
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component& sc = *src.components_[i];
      const ClassInfo* info = sc.classInfo();
      if (!info || !info->clone) {
        engine_.log().LogError("Instantiate: component of object '" + src.name_ + "' cannot be copied");
        continue;
      }
      std::unique_ptr<Component> cc = info->clone(sc);
      cc->owner_ = dst;
      cc->classInfo_ = info;
      table.map[&sc] = cc.get();
      copies.push_back(cc.get());
      dst->components_.push_back(std::move(cc));
    }
    for (Transform* child : st.children()) copy(child->gameObject(), dst->transform_);
    return dst;
  };
  GameObject* root = copy(original, nullptr);
  const bool isTemplate = parent && parent->gameObject().isTemplate_;
  if (parent) {
    root->transform_->parent_ = parent;
    parent->AddChild(*root->transform_);
    scene = parent->gameObject().scene_;
  } else {
    SceneManager::AddRoot(*root, scene);
  }
  std::function<void(GameObject&)> place = [&](GameObject& o) {
    o.scene_ = scene;
    o.isTemplate_ = isTemplate;
    for (Transform* c : o.transform_->children()) place(c->gameObject());
  };
  place(*root);
  for (Component* dst : copies)
    dst->classInfo()->ForEachField([&](const FieldInfo& f) {
      if (f.remap) f.remap(*dst, table);
    });
  return root;
}

GameObject* ObjectStore::Instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation) {
  RemapTable table;
  Scene* scene = parent ? parent->gameObject().scene_ : engine_.activeScene();
  GameObject* copy = CloneTree(original, parent, scene, table);
  copy->name_ = original.name_ + "(Clone)";
  if (position) copy->transform_->SetPosition(*position);
  if (rotation) copy->transform_->SetRotation(*rotation);
  MakeLive(*copy);
  copy->RefreshActive(parent ? parent->gameObject().activeForChildren() : true);
  return copy;
}

void ObjectStore::Destroy(Object* target, float delay) {
  if (!target || !target->IsAlive()) return;
  if (delay > 0) {
    delayedDestroys_.emplace_back(engine_.time().time + delay, Ref<Object>(target));
    return;
  }
  destroyQueue_.emplace_back(target);
}

void ObjectStore::DestroyImmediate(Object* target) {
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

void ObjectStore::DestroyNow(GameObject& object) {
  if (object.destroyed_ || object.dying_) return;  // dying: the running call finishes it
  // Callbacks may change the subtree: destroy parts of it, add components or
  // children. Each round works on the subtree as it is now, every OnDisable
  // before any OnDestroy, until a round finds nothing left to do; rounds past
  // the cap run no callbacks, so hooks that keep adding cannot loop forever.
  constexpr int kCallbackRounds = 8;
  Lifecycle& lifecycle = parts_.lifecycle;
  // Hooks may destroy other objects at once, so calls nest: the outermost
  // one reuses the store's list, nested ones have their own.
  std::vector<GameObject*> nested;
  std::vector<GameObject*>& subtree = destroyDepth_ == 0 ? subtreeScratch_ : nested;
  ++destroyDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{destroyDepth_};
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
          lifecycle.Disable(b, true);
        } else {
          b.onEnableCalled_ = false;
          lifecycle.Unlist(b);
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
    t.parent_->RemoveChild(t);
    t.parent_ = nullptr;
  } else {
    SceneManager::RemoveRoot(object);
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    if (o->isTemplate_) parts_.scenes.ForgetResource(*o);
    o->MarkDead();
    for (auto& c : o->components_) c->MarkDead();
    if (auto owned = Release(*o)) deadObjects_.push_back(std::move(owned));
  }
}

std::unique_ptr<GameObject> ObjectStore::Release(GameObject& object) {
  const int slot = object.storeSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= objects_.size() || objects_[slot].get() != &object) return nullptr;
  object.storeSlot_ = -1;
  freeSlots_.push_back(slot);
  return std::move(objects_[slot]);
}

void ObjectStore::RetireBehaviour(Behaviour& b, bool callbacks) {
  b.destroyed_ = true;
  parts_.routines.StopAll(b, nullptr);
  parts_.invokes.Cancel(b, nullptr);
  if (b.awoken_ && callbacks) engine_.Guard(&b, "OnDestroy", [&b] { b.OnDestroy(); });
}

void ObjectStore::ListChangedTransform(Transform& t) { changedTransforms_.emplace_back(&t); }

void ObjectStore::TakeChangedTransforms(std::vector<Ref<Transform>>& out) {
  out.clear();
  out.swap(changedTransforms_);
  for (const Ref<Transform>& t : out)
    if (t) t->changeListed_ = false;
}

void ObjectStore::FreeDead() {
  // Destructors may destroy more; what they add is released next frame.
  auto components = std::move(deadComponents_);
  auto objects = std::move(deadObjects_);
  auto scenes = parts_.scenes.TakeDeadScenes();
  deadComponents_.clear();
  deadObjects_.clear();
}

void ObjectStore::DiscardSubtree(GameObject& object) {
  // Children go with their parent, so none is taken out of a sibling list.
  for (Transform* c : object.transform_->children()) DiscardSubtree(c->gameObject());
  for (auto& c : object.components_)
    if (Behaviour* b = c->AsBehaviour()) b->destroyed_ = true;
  Release(object);
}

void ObjectStore::Discard(GameObject& object) {
  if (object.transform_->parent_) {
    object.transform_->parent_->RemoveChild(*object.transform_);
  } else {
    SceneManager::RemoveRoot(object);
  }
  DiscardSubtree(object);
}

void ObjectStore::DestroyComponentNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    engine_.log().LogError("Destroy: a Transform cannot be destroyed on its own");
    return;
  }
  GameObject& owner = component.gameObject();
  if (Behaviour* b = component.AsBehaviour()) {
    if (b->destroyed_) return;
    if (b->onEnableCalled_) parts_.lifecycle.Disable(*b, true);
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

void ObjectStore::RunDestruction(double now) {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].first <= now) {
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

}  // namespace engine
