// The package's follow camera: stays `distance` behind and `height` above
// its target, looking along the target's heading tilted down by pitchAngle.
// When something solid stands between the target and that place, the camera
// comes in in front of it at once and eases back out once the view is clear.
// The field of view widens with speed from minimumFov to maximumFov and is
// written to a "Camera" component on the same object (or a direct child)
// when there is one.
// With autoFocus, distance and height are fitted to the target's size each
// time a new target is taken. The package's current camera is the last one
// enabled.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/live_access.h"

namespace engine {

class FollowCamera : public Behaviour {
 public:
  Ref<GameObject> target;  // unset: the current car, else the current bike
  float distance = 6;      // metres behind
  float height = 2;        // metres above
  float pitchAngle = 8;    // degrees, looking down
  float fieldOfView = 60;  // degrees, the value now (read)
  float minimumFov = 55;   // degrees, standing still
  float maximumFov = 70;   // degrees, at fovSpeed
  float fovSpeed = 120;    // km/h at which the view is widest
  bool autoFocus = false;
  float positionDamping = 6;  // 1/s; 0 snaps
  float rotationDamping = 4;  // 1/s; 0 snaps

  static FollowCamera* Current();
  // The object followed now (null when there is none).
  GameObject* CurrentTarget() const;
  // Jumps to the place behind the target at once.
  void Snap();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Bind(ClassBuilder<FollowCamera>& c);

 private:
  void Follow(GameObject& t, float dt, bool snap);
  void Focus(GameObject& t);
  void ApplyFov();
  // `place`, or the nearest point on the way there from the target that no solid hides.
  Vector3 Unblocked(const GameObject& t, Vector3 place) const;
  static constexpr float kPivotHeight = 1.2f;      // metres above the target's origin the view starts from
  static constexpr float kClearanceMetres = 0.4f;  // kept in front of what hides the view
  static constexpr float kNearestMetres = 1.5f;    // never closer to the pivot than this
  Ref<GameObject> focused_;
  Ref<GameObject> followed_;
  float yaw_ = 0;
  float appliedFov_ = -1;
  static inline LiveInstance<FollowCamera> current_;
};

}  // namespace engine
