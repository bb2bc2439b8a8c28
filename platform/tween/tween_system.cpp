#include "platform/tween/tween_system.h"

#include <algorithm>

namespace engine {

Tween& Tween::SetDelay(float seconds) {
  if (auto* e = system_ ? system_->Find(id_) : nullptr) e->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* e = system_ ? system_->Find(id_) : nullptr) e->ease = ease;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto* e = system_ ? system_->Find(id_) : nullptr) e->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetOnComplete(Behaviour& target, std::string operation) {
  if (auto* e = system_ ? system_->Find(id_) : nullptr) {
    e->completeTarget = &target;
    e->completeOperation = std::move(operation);
  }
  return *this;
}

Tween& Tween::SetOnComplete(GameObject& target, std::string operation) {
  if (auto* e = system_ ? system_->Find(id_) : nullptr) {
    e->completeObject = &target;
    e->completeOperation = std::move(operation);
  }
  return *this;
}

Tween& Tween::SetOnComplete(std::function<void()> callback) {
  if (auto* e = system_ ? system_->Find(id_) : nullptr) e->completeCallback = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return system_ && system_->IsActive(id_); }

void Tween::Cancel() {
  if (system_) system_->Cancel(id_);
}

TweenSystem::Entry* TweenSystem::Find(int id) {
  for (Entry& e : entries_)
    if (e.id == id && !e.done) return &e;
  return nullptr;
}

const TweenSystem::Entry* TweenSystem::Find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id && !e.done) return &e;
  return nullptr;
}

Tween TweenSystem::MoveLocal(GameObject& object, Vector3 to, float seconds) {
  Entry e;
  e.id = nextId_++;
  e.object = &object;
  e.to = to;
  e.duration = std::max(0.0f, seconds);
  e.createdReal = engine_.time().realtimeSinceStartup;
  e.createdGame = engine_.time().time;
  entries_.push_back(std::move(e));
  return Tween(this, entries_.back().id);
}

void TweenSystem::Cancel(int id) {
  if (Entry* e = Find(id)) e->done = true;
}

void TweenSystem::CancelAll(const GameObject& object) {
  for (Entry& e : entries_)
    if (e.object.get() == &object) e.done = true;
}

bool TweenSystem::IsActive(int id) const { return Find(id) != nullptr; }

bool TweenSystem::IsTweening(const GameObject& object) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.done && e.object.get() == &object; });
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void TweenSystem::BeginFrame(Engine& engine) {
  const Time& time = engine.time();
  // Tweens started by completion calls wait for the next frame.
  const size_t count = entries_.size();
  std::vector<Entry> finished;
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.done) continue;
    GameObject* o = e.object.get();
    if (!o) {
      e.done = true;  // its object is gone: no completion
      continue;
    }
    const double elapsed = e.ignoreTimeScale ? time.realtimeSinceStartup - e.createdReal : time.time - e.createdGame;
    if (elapsed + 1e-6 < e.delay) continue;
    Transform& t = o->transform();
    if (!e.started) {
      e.started = true;
      e.from = t.localPosition();
    }
    const double progress = e.duration > 0 ? (elapsed - e.delay) / e.duration : 1.0;
    if (progress + 1e-6 >= 1.0) {
      t.SetLocalPosition(e.to);
      e.done = true;
      finished.push_back(e);
      continue;
    }
    const float k = Evaluate(e.ease, static_cast<float>(progress));
    t.SetLocalPosition(e.from + (e.to - e.from) * k);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.done; });
  // Completion calls last, so they may start, cancel or move freely.
  for (const Entry& e : finished) Complete(e);
}

void TweenSystem::Complete(const Entry& e) {
  if (e.completeCallback) engine_.Guard(nullptr, "tween completion", e.completeCallback);
  if (e.completeOperation.empty()) return;
  if (Component* c = e.completeTarget.get())
    engine_.CallOperation(*c, e.completeOperation);
  else if (GameObject* o = e.completeObject.get())
    engine_.SendMessage(*o, e.completeOperation);
}

TweenSystem& InstallTweens(Engine& engine) {
  if (TweenSystem* s = engine.GetSystem<TweenSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<TweenSystem>(engine));
}

Tween MoveLocal(GameObject& object, Vector3 to, float seconds) {
  return InstallTweens(object.engine()).MoveLocal(object, to, seconds);
}

void CancelTweens(const GameObject& object) {
  if (TweenSystem* s = object.engine().GetSystem<TweenSystem>()) s->CancelAll(object);
}

}  // namespace engine
