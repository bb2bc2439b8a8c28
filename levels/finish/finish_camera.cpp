/*
 * Prepares the finish camera for a smooth cut, then turns it round the vehicle. While another
 * camera is shown, LateUpdate copies its pose, field of view and far plane and records the
 * followed target's position; once that stops, the camera orbits the last recorded position.
 */
#include "levels/finish/finish_camera.h"

#include "platform/render/data/camera.h"
#include "platform/vehicles/follow_camera.h"

namespace game {

void FinishCamera::Bind(engine::ClassBuilder<FinishCamera>& c) {
  c.field("orbitDegreesPerSecond", &FinishCamera::orbitDegreesPerSecond,
          "real-time turn about the parked vehicle once it is the camera shown");
}

void FinishCamera::LateUpdate() {
  engine::Camera* own = GetComponent<engine::Camera>();
  const engine::Camera* shown = engine::FindMainCamera(engine());
  if (!own) return;
  if (shown && shown != own) {
    transform().SetPositionAndRotation(shown->transform().position(), shown->transform().rotation());
    own->fieldOfView = shown->fieldOfView;
    own->farClipPlane = shown->farClipPlane;
    if (const engine::FollowCamera* follow = engine::FollowCamera::Current())
      if (const engine::GameObject* target = follow->CurrentTarget()) {
        pivot_ = target->transform().position();
        hasPivot_ = true;
      }
    return;
  }
  // With no target ever recorded there is nothing to circle, so the camera keeps its pose.
  if (!hasPivot_ || orbitDegreesPerSecond == 0) return;
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(
      orbitDegreesPerSecond * engine().time().unscaledDeltaTime, engine::Vector3::up());
  // Offset and orientation get the same turn, which keeps distance and framing: 20 degrees per
  // second over a 0.02 s frame gives 0.4 degrees.
  const engine::Vector3 from = transform().position() - pivot_;
  transform().SetPositionAndRotation(pivot_ + turn * from, turn * transform().rotation());
}

}  // namespace game
