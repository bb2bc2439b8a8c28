// Bullet access for the .cpp files of the physics layer and the vehicle
// package. Never include this from a public header: it pulls in Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

class Engine;
class Rigidbody;

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Broadphase groups. Static geometry never pairs with static geometry or
// with kinematic bodies; queries (rays, sweeps) use their own group.
enum Group : int {
  kStaticSolid = 1 << 6,
  kDynamicSolid = 1 << 7,
  kKinematicSolid = 1 << 8,
  kStaticTrigger = 1 << 9,
  kBodyTrigger = 1 << 10,
  kQuery = 1 << 11,
  kAllSolid = kStaticSolid | kDynamicSolid | kKinematicSolid,
  kAllTrigger = kStaticTrigger | kBodyTrigger,
};
int MaskFor(int group);

// The engine's Bullet world, or null when physics is not installed.
btDiscreteDynamicsWorld* NativeWorld(const Engine& engine);
// The native body of a rigid body, built now if it is pending; null while the
// body is not in a world. `generation` changes whenever the native body is
// replaced (its pointer may repeat).
btRigidBody* NativeBody(Rigidbody& body, uint32_t* generation = nullptr);
// The rigid body a native collision object belongs to (null for static
// geometry and triggers).
Rigidbody* BodyOf(const btCollisionObject* object);

}  // namespace physics_detail
}  // namespace engine
