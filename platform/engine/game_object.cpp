#include "platform/engine/game_object.h"

#include "platform/engine/engine_internal.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }
Time& Component::time() const { return engine().time(); }
Logger& Component::log() const { return engine().log(); }
void Component::Log(std::string_view text) const { engine().log().Log(text); }
void Component::LogError(std::string_view text) const { engine().log().LogError(text); }

std::string CallbackErrorText(const Component* c, std::string_view hook, std::string_view what) {
  std::string text = c && c->classInfo() ? c->classInfo()->name : "behaviour";
  text += ".";
  text += hook;
  if (c) text += " on '" + c->gameObject().name() + "'";
  text += ": ";
  text += what;
  return text;
}

std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (destroyed_ || !gameObject().activeInHierarchy()) return;
  if (value) {
    Parts(engine()).lifecycle.Enable(*this);
  } else {
    Parts(engine()).lifecycle.Disable(*this, false);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(const std::string& operation, float delay) {
  Parts(engine()).invokes.Invoke(*this, operation, delay, -1);
}
void Behaviour::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
  Parts(engine()).invokes.Invoke(*this, operation, delay, repeatRate);
}
void Behaviour::CancelInvoke() { Parts(engine()).invokes.Cancel(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) { Parts(engine()).invokes.Cancel(*this, &operation); }
bool Behaviour::IsInvoking(const std::string& operation) const {
  return Parts(engine()).invokes.IsScheduled(*this, operation);
}
int Behaviour::StartCoroutine(Routine routine) { return Parts(engine()).routines.Start(*this, std::move(routine), {}); }
int Behaviour::StartCoroutine(const std::string& routineName) {
  return Parts(engine()).routines.Start(*this, routineName);
}
void Behaviour::StopCoroutine(int routineId) { Parts(engine()).routines.Stop(*this, routineId); }
void Behaviour::StopCoroutine(const std::string& routineName) { Parts(engine()).routines.StopAll(*this, &routineName); }
void Behaviour::StopAllCoroutines() { Parts(engine()).routines.StopAll(*this, nullptr); }

const std::string& GameObject::UntaggedTag() {
  static const std::string untagged = "Untagged";
  return untagged;
}

void GameObject::SetTag(std::string_view t) { tag_ = Parts(*engine_).objects.InternTag(t); }

bool GameObject::keptAcrossLoads() const { return scene_ && scene_->name() == "DontDestroyOnLoad"; }

void GameObject::SetActive(bool value) {
  if (value == activeSelf_ || destroyed_) return;
  activeSelf_ = value;
  const Transform* p = transform_->parent();
  const bool parentActive = p ? p->gameObject().activeForChildren() : live_;
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive && live_ && !destroyed_ && !dying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // A hook below may flip this object again (deactivate it in Awake,
  // reactivate it in OnDisable, destroy it): the call that did so has
  // brought the object and its subtree to the new state, so stop here.
  VisitBehaviours([&](Behaviour& b) {
    if (b.destroyed_) return true;
    if (now) {
      Parts(*engine_).lifecycle.Awaken(b);
      if (activeInHierarchy_ != now) return false;
      if (b.enabled_ && !b.onEnableCalled_) Parts(*engine_).lifecycle.Enable(b);
    } else if (b.onEnableCalled_) {
      Parts(*engine_).lifecycle.Disable(b, true);
    } else {
      Parts(*engine_).routines.StopAll(b, nullptr);
    }
    return activeInHierarchy_ == now;
  });
  if (activeInHierarchy_ != now) return;
  // A copy: hooks below may change the list.
  std::vector<Transform*> children;
  children.reserve(transform_->childCount());
  for (Transform* c : transform_->children()) children.push_back(c);
  for (Transform* c : children) {
    if (c->parent_ != transform_) continue;  // moved elsewhere by a hook
    c->gameObject().RefreshActive(activeInHierarchy_);
    if (activeInHierarchy_ != now) return;
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ClassInfo* info, unsigned hooks) {
  engine_->MakeCurrent();
  c->owner_ = this;
  c->classInfo_ = info;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (Behaviour* b = raw->AsBehaviour()) {
    b->hooks_ = static_cast<unsigned char>(hooks);
    if (activeInHierarchy_ && !dying_) {
      Parts(*engine_).lifecycle.Awaken(*b);
      if (b->enabled_ && activeInHierarchy_) Parts(*engine_).lifecycle.Enable(*b);
    }
  }
  return raw;
}

Component* GameObject::AddComponent(std::string_view className) {
  const ClassInfo* info = engine_->classDb().Find(className);
  if (!info || !info->create) {
    engine_->log().LogError("AddComponent: unknown class '" + std::string(className) + "'");
    return nullptr;
  }
  return AddComponent(*info);
}

Component* GameObject::AddComponent(const ClassInfo& info) { return Attach(info.create(), &info, info.hooks); }

Component* GameObject::GetComponent(std::string_view className) const {
  const ClassInfo* wanted = engine_->classDb().Find(className);
  if (!wanted) return nullptr;
  for (const auto& c : components_)
    if (c->classInfo() && c->classInfo()->IsA(*wanted)) return c.get();
  return nullptr;
}

}  // namespace engine
