#include "app/demo/demo_behaviours.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace game::demo {

namespace {
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}
}  // namespace

void DemoRunCounter::Start() {
  auto* store = engine().Service<engine::KeyValueStore>();
  if (!store) {
    LogError("demo: no key-value store");
    return;
  }
  const int runs = store->GetInt(key) + 1;
  store->SetInt(key, runs);
  Log("demo: run counter " + std::to_string(runs));
}

void DemoTimeline::Start() {
  Invoke("OnDelayedCall", delay);
  StartCoroutine("Timeline");
}

void DemoTimeline::OnDelayedCall() { Log("demo: delayed call at game time " + Seconds(time().time)); }

void DemoTimeline::OnButton() { Log("demo: button pressed"); }

engine::Routine DemoTimeline::Timeline() {
  Log("demo: routine started");
  co_await engine::WaitForSeconds{2.0f};
  Log("demo: 2 s of game time passed, pausing");
  time().timeScale = 0;
  const double pausedAt = time().time;
  co_await engine::WaitForSecondsRealtime{pauseSeconds};
  Log("demo: " + Seconds(pauseSeconds) + " s of real time passed while paused; game time moved " +
      Seconds(time().time - pausedAt) + " s");
  time().timeScale = 1;
  co_await engine::WaitForSeconds{0.5f};
  Log("demo: resumed");
}

void DemoProgressBar::Update() {
  if (seconds <= 0) return;
  const double t = std::fmod(time().realtimeSinceStartup, seconds) / seconds;
  if (bar) bar->fillAmount = static_cast<float>(t);
  if (label) label->text = "LOADING " + std::to_string(static_cast<int>(t * 100)) + "%";
}

void RegisterDemoTypes(engine::ClassDb& db) {
  db.Register<DemoRunCounter, engine::Behaviour>("DemoRunCounter");
  db.Register<DemoTimeline, engine::Behaviour>("DemoTimeline");
  db.Register<DemoProgressBar, engine::Behaviour>("DemoProgressBar");
}

}  // namespace game::demo
