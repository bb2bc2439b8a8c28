#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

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

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (destroyed_ || !gameObject().activeInHierarchy()) return;
  if (value) {
    engine().EnableBehaviour(*this);
  } else {
    engine().DisableBehaviour(*this, false);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(const std::string& operation, float delay) { engine().Invoke(*this, operation, delay, -1); }
void Behaviour::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
  engine().Invoke(*this, operation, delay, repeatRate);
}
void Behaviour::CancelInvoke() { engine().CancelInvoke(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) { engine().CancelInvoke(*this, &operation); }
bool Behaviour::IsInvoking(const std::string& operation) const { return engine().IsInvoking(*this, operation); }
int Behaviour::StartCoroutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine), {}); }
int Behaviour::StartCoroutine(const std::string& routineName) { return engine().StartRoutine(*this, routineName); }
void Behaviour::StopCoroutine(int routineId) { engine().StopRoutine(*this, routineId); }
void Behaviour::StopCoroutine(const std::string& routineName) { engine().StopRoutines(*this, &routineName); }
void Behaviour::StopAllCoroutines() { engine().StopRoutines(*this, nullptr); }

bool GameObject::keptAcrossLoads() const {
  return scene_ && scene_->name() == "DontDestroyOnLoad";
}

void GameObject::SetActive(bool value) {
  if (value == activeSelf_ || destroyed_) return;
  activeSelf_ = value;
  const Transform* p = transform_->parent();
  const bool parentActive = p ? p->gameObject().activeInHierarchy() : live_;
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive && live_ && !destroyed_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Components may be added by the hooks below; walk by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->destroyed_) continue;
    if (now) {
      engine_->Awaken(*b);
      if (b->enabled_ && activeInHierarchy_ && !b->onEnableCalled_) engine_->EnableBehaviour(*b);
    } else if (b->onEnableCalled_) {
      engine_->DisableBehaviour(*b, true);
    } else {
      engine_->StopRoutines(*b, nullptr);
    }
  }
  const auto children = transform_->children();
  for (Transform* c : children) c->gameObject().RefreshActive(activeInHierarchy_);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ClassInfo* info, unsigned hooks) {
  c->owner_ = this;
  c->classInfo_ = info;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    b->hooks_ = static_cast<unsigned char>(hooks);
    if (activeInHierarchy_) {
      engine_->Awaken(*b);
      if (b->enabled_ && activeInHierarchy_) engine_->EnableBehaviour(*b);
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
  return Attach(info->create(), info, info->hooks);
}

Component* GameObject::GetComponent(std::string_view className) const {
  const ClassInfo* wanted = engine_->classDb().Find(className);
  if (!wanted) return nullptr;
  for (const auto& c : components_)
    if (c->classInfo() && c->classInfo()->IsA(*wanted)) return c.get();
  return nullptr;
}

}  // namespace engine
