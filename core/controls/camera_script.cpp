#include "core/controls/camera_script.h"

#include "platform/vehicles/follow_camera.h"

namespace game {

void CameraScript::Bind(engine::ClassBuilder<CameraScript>& c) {
  c.field("TPSDistance", &CameraScript::TPSDistance, "third-person distance, metres");
  c.field("TPSHeight", &CameraScript::TPSHeight, "third-person height, metres");
  c.field("TPSPitchAngle", &CameraScript::TPSPitchAngle, "pitch, degrees");
  c.field("TPSMinimumFOV", &CameraScript::TPSMinimumFOV, "minimum field of view, degrees; 0 keeps the camera's");
  c.field("TPSAutofocus", &CameraScript::TPSAutofocus, "fit distance and height to the target");
}

void CameraScript::Start() {
  engine::FollowCamera* camera = engine::FollowCamera::Current();
  if (!camera) {
    Log("CameraScript: no follow camera to set up");
    return;
  }
  camera->autoFocus = TPSAutofocus;
  camera->distance = TPSDistance;
  camera->height = TPSHeight;
  camera->pitchAngle = TPSPitchAngle;
  if (TPSMinimumFOV > 0) camera->minimumFov = TPSMinimumFOV;
}

}  // namespace game
