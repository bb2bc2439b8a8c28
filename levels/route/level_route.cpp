#include "levels/route/level_route.h"

#include "platform/ui/player_input.h"
#include "platform/vehicles/autopilot.h"

namespace engine {

void FieldTraits<game::RouteStep>::FromJson(game::RouteStep& v, const FieldSource& s) {
  if (!s.IsObject() || !s.Has("do")) s.Fail("a route step needs \"do\"");
  v.action = s["do"].AsString();
  if (v.action != "drive" && v.action != "click" && v.action != "waitFor" && v.action != "wait")
    s.Fail("unknown route step \"" + v.action + "\" (drive, click, waitFor, wait)");
  if (s.Has("target")) v.target = s["target"].AsObject();
  if (s.Has("path")) v.path = s["path"].AsString();
  if (s.Has("waypoints")) FieldTraits<std::vector<Vector3>>::FromJson(v.waypoints, s["waypoints"]);
  if (s.Has("speed")) v.speed = s["speed"].AsFloat();
  if (s.Has("seconds")) v.seconds = s["seconds"].AsFloat();
  if (s.Has("note")) v.note = s["note"].AsString();
  if ((v.action == "click" || v.action == "waitFor") && !s.Has("target") && !s.Has("path"))
    s.Fail(v.action + " needs a target or a path");
  if (v.action == "drive" && v.waypoints.empty()) s.Fail("drive needs waypoints");
}

}  // namespace engine

namespace game {

void LevelRoute::Bind(engine::ClassBuilder<LevelRoute>& c) {
  c.field("steps", &LevelRoute::steps, "drive, click, waitFor and wait steps in order");
  c.field("autopilot", &LevelRoute::autopilot, "object with the Autopilot that drives");
}

bool LevelRoute::IsPlaying() const {
  const engine::Settings& s = engine().settings();
  if (s.Has("autopilot.enabled")) return s.GetBool("autopilot.enabled");
  return engine().options().headless;
}

void LevelRoute::Start() {
  if (IsPlaying()) StartCoroutine(Play());
}

engine::Routine LevelRoute::Play() {
  engine::Autopilot* pilot = autopilot ? autopilot->GetComponent<engine::Autopilot>()
                                       : engine().FindObjectOfType<engine::Autopilot>(true);
  for (currentStep = 0; currentStep < static_cast<int>(steps.size()); ++currentStep) {
    RouteStep step = steps[static_cast<size_t>(currentStep)];
    if (!step.target && !step.path.empty()) step.target = engine().FindByPath(step.path);
    if (!step.note.empty()) lastNote = step.note;
    // Patience counts game time while nothing covers the screen: a player
    // waits out an ad before looking for the next control.
    const float patience = step.seconds > 0 ? step.seconds : kDefaultPatience;
    double waited = 0;
    const auto outOfPatience = [&] {
      if (!engine::PlayerInput::Of(engine()).screenCovered()) waited += time().deltaTime;
      return waited > patience;
    };
    if (step.action == "wait") {
      co_await engine::WaitForSeconds{step.seconds};
    } else if (step.action == "waitFor") {
      co_await engine::WaitUntil{[&] { return (step.target && step.target->activeInHierarchy()) || outOfPatience(); }};
      if (!step.target || !step.target->activeInHierarchy())
        LogError("LevelRoute: step " + std::to_string(currentStep) + " waited in vain for " +
                 (step.target ? step.target->name() : std::string("a missing object")));
    } else if (step.action == "click") {
      // A person taps what is on screen: wait until the control can be
      // touched (shown, on top, accepting taps), then tap where it is.
      engine::PlayerInput& input = engine::PlayerInput::Of(engine());
      auto touchable = [&] { return step.target && input.TouchPoint(*step.target).has_value(); };
      co_await engine::WaitUntil{[&] { return touchable() || outOfPatience(); }};
      if (touchable())
        input.Tap(*step.target);
      else
        LogError("LevelRoute: step " + std::to_string(currentStep) + " found nothing to tap on " +
                 (step.target ? step.target->name() + " (" + input.WhyNotTouchable(*step.target) + ")"
                              : std::string("a missing object")));
    } else if (step.action == "drive") {
      if (!pilot) {
        LogError("LevelRoute: no autopilot to drive");
        continue;
      }
      if (step.speed > 0) pilot->cruiseSpeed = step.speed;
      pilot->Follow(step.waypoints);
      co_await engine::WaitUntil{[pilot] { return pilot->finished; }};
    }
  }
  done = true;
  Log("LevelRoute: route complete");
}

}  // namespace game
