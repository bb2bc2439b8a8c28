// What a collision notification carries (Behaviour::OnCollisionEnter).
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;     // world position
  Vector3 normal;    // world direction, pointing from the other collider towards this one
  float separation;  // negative while the shapes overlap, metres
};

// Seen from the receiving side: `collider` is the other one. The pointers are
// valid for the duration of the callback; keep a Ref to hold on to them.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the other collider's attached body; may be null
  GameObject* gameObject = nullptr;  // the other collider's object
  Vector3 relativeVelocity;          // other's velocity minus this one's at the first contact, m/s
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
