#include "platform/vehicles/wheeled_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/nearby_solids.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Wheel rays see solid geometry only, never triggers or the vehicle itself.
// The solids around all wheels are gathered once a step; each wheel's ray is
// then tested exactly against those.
class SolidRaycaster : public btVehicleRaycaster {
 public:
  SolidRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}
  // Before each step's wheel updates.
  void NewStep(const btRaycastVehicle& vehicle) {
    vehicle_ = &vehicle;
    nearby_.Clear();
  }
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    if (!nearby_.Covers(lo, hi)) {
      WheelRayBounds(lo, hi);
      nearby_.Gather(world_, lo, hi, &self_);
    }
    physics_detail::SegmentHit hit;
    const btCollisionObject* o = nearby_.Cast(from, to, hit);
    const btRigidBody* body = o ? btRigidBody::upcast(o) : nullptr;
    if (!body) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  // Grows [lo, hi] over every wheel's ray as the vehicle placed them.
  void WheelRayBounds(btVector3& lo, btVector3& hi) const {
    if (vehicle_)
      for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        const btVector3& from = w.m_raycastInfo.m_hardPointWS;
        const btVector3 to =
            from + w.m_raycastInfo.m_wheelDirectionWS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
      }
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    lo -= pad;
    hi += pad;
  }

  btDynamicsWorld& world_;
  const btCollisionObject& self_;
  const btRaycastVehicle* vehicle_ = nullptr;
  physics_detail::NearbySolids nearby_;
};

}  // namespace

class VehicleRig {
 public:
  btRigidBody* chassis = nullptr;
  uint32_t generation = 0;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<SolidRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  int frontCount = 0;
  float wheelbase = 0;  // metres between the front and rear axles
};

namespace {
constexpr float kDefaultWheelbase = 2.6f;  // before the rig is built

float MeanZ(const std::vector<Vector3>& points) {
  float sum = 0;
  for (const Vector3& p : points) sum += p.z;
  return points.empty() ? 0 : sum / static_cast<float>(points.size());
}
}  // namespace

RigHolder::RigHolder() = default;
RigHolder::RigHolder(const RigHolder&) {}
RigHolder& RigHolder::operator=(const RigHolder&) { return *this; }
RigHolder::~RigHolder() = default;

void FieldTraits<DriveWheels>::FromJson(DriveWheels& v, const FieldSource& s) {
  if (s.IsNumber()) {
    v = static_cast<DriveWheels>(std::clamp(s.AsInt(), 0, 2));
    return;
  }
  std::string t = s.AsString();
  for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (t == "front")
    v = DriveWheels::Front;
  else if (t == "rear")
    v = DriveWheels::Rear;
  else if (t == "all")
    v = DriveWheels::All;
  else
    s.Fail("unknown drive '" + t + "' (one of: Front, Rear, All)");
}

Rigidbody* WheeledVehicle::rigidbody() const { return GetComponent<Rigidbody>(); }

float WheeledVehicle::SteerLimit(float speedKph) const {
  const float metresPerSecond = std::fabs(speedKph) / 3.6f;
  const float wheelbase = holder_.rig ? holder_.rig->wheelbase : kDefaultWheelbase;
  // A wheelbase L turning at speed v with the front wheels at angle a pulls
  // round at v² tan(a) / L.
  const float grip = std::atan2(wheelbase * std::max(cornerAcceleration, 0.0f), metresPerSecond * metresPerSecond);
  return std::min(maxSteerAngle, grip * Mathf::Rad2Deg);
}

VehicleButton* WheeledVehicle::Button(ButtonKind kind) const {
  const Ref<VehicleButton>* field = kind == ButtonKind::Gas     ? &gasButton
                                    : kind == ButtonKind::Brake ? &brakeButton
                                    : kind == ButtonKind::Left  ? &leftButton
                                                                : &rightButton;
  if (VehicleButton* b = field->get()) return b;
  return VehicleButton::Instance(kind);
}

int WheeledVehicle::wheelCount() const {
  const VehicleRig* r = holder_.rig.get();
  return r && r->vehicle ? r->vehicle->getNumWheels() : 0;
}

bool WheeledVehicle::WheelGrounded(int index) const {
  if (index < 0 || index >= wheelCount()) return false;
  return holder_.rig->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

Vector3 WheeledVehicle::WheelPosition(int index) const {
  if (index < 0 || index >= wheelCount()) return transform().position();
  return FromBt(holder_.rig->vehicle->getWheelInfo(index).m_worldTransform.getOrigin());
}

VehicleRig* WheeledVehicle::EnsureRig() {
  Rigidbody* rb = rigidbody();
  if (!rb) return nullptr;
  uint32_t generation = 0;
  btRigidBody* body = physics_detail::NativeBody(*rb, &generation);
  btDiscreteDynamicsWorld* world = physics_detail::NativeWorld(engine());
  if (!body || !world) {
    holder_.rig.reset();
    return nullptr;
  }
  VehicleRig* current = holder_.rig.get();
  if (current && current->chassis == body && current->generation == generation) return current;

  // (Re)build on the body as it is now.
  auto rig = std::make_unique<VehicleRig>();
  rig->chassis = body;
  rig->generation = generation;
  const float k = suspensionStiffness;
  rig->tuning.m_suspensionStiffness = k;
  rig->tuning.m_suspensionCompression = dampingCompression * 2 * std::sqrt(k);
  rig->tuning.m_suspensionDamping = dampingRelaxation * 2 * std::sqrt(k);
  rig->tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100;
  rig->tuning.m_frictionSlip = frictionSlip;
  rig->tuning.m_maxSuspensionForce = std::max(1.0f, rb->mass()) * 9.81f * 3;
  rig->raycaster = std::make_unique<SolidRaycaster>(*world, *body);
  rig->vehicle = std::make_unique<btRaycastVehicle>(rig->tuning, body, rig->raycaster.get());
  rig->vehicle->setCoordinateSystem(0, 1, 2);
  body->setActivationState(DISABLE_DEACTIVATION);

  // Attachment points in the body's frame (the object's frame moved to the
  // centre of mass), following the object's scale.
  const Vector3 scale = transform().lossyScale();
  const Vector3 com = Vector3::Scale(rb->centerOfMass(), scale);
  const auto front = frontWheels.empty() ? DefaultFrontWheels() : frontWheels;
  const auto rear = rearWheels.empty() ? DefaultRearWheels() : rearWheels;
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (Vector3 p : front)
    rig->vehicle->addWheel(ToBt(Vector3::Scale(p, scale) - com), down, axle, suspensionRestLength, wheelRadius,
                           rig->tuning, true);
  for (Vector3 p : rear)
    rig->vehicle->addWheel(ToBt(Vector3::Scale(p, scale) - com), down, axle, suspensionRestLength, wheelRadius,
                           rig->tuning, false);
  rig->frontCount = static_cast<int>(front.size());
  rig->wheelbase = std::max(std::fabs(MeanZ(front) - MeanZ(rear)) * scale.z, 0.5f);
  for (int i = 0; i < rig->vehicle->getNumWheels(); ++i) rig->vehicle->getWheelInfo(i).m_rollInfluence = rollInfluence;
  holder_.rig = std::move(rig);
  return holder_.rig.get();
}

void WheeledVehicle::FixedUpdate() {
  Rigidbody* rb = rigidbody();
  if (!rb) return;
  const Vector3 v = rb->velocity();
  speed = v.magnitude() * 3.6f;
  forwardSpeed = Vector3::Dot(v, transform().forward()) * 3.6f;
  if (rb->isKinematic()) {
    throttleInput = brakeInput = 0;
    return;
  }
  VehicleRig* rig = EnsureRig();
  if (!rig) return;
  btRaycastVehicle& vehicle = *rig->vehicle;
  const float dt = time().fixedDeltaTime;

  auto value = [&](ButtonKind k) {
    VehicleButton* b = canControl ? Button(k) : nullptr;
    return b ? Mathf::Clamp01(b->Value()) : 0.0f;
  };
  const float gas = value(ButtonKind::Gas);
  const float brake = value(ButtonKind::Brake);
  steerInput = value(ButtonKind::Right) - value(ButtonKind::Left);

  const float feed = Mathf::Clamp01(EngineFeed());
  float drive = 0;    // newtons along the vehicle's forward
  float braking = 0;  // newtons per wheel
  throttleInput = 0;
  brakeInput = 0;
  if (gas > 0) {
    throttleInput = gas;
    if (forwardSpeed < -1)
      braking = gas * brakeTorque;  // rolling back: gas stops it first
    else
      drive = gas * engineTorque * feed * Mathf::Clamp01(1 - forwardSpeed / maxSpeed);
  }
  if (brake > 0) {
    brakeInput = brake;
    if (forwardSpeed > 1)
      braking = std::max(braking, brake * brakeTorque);
    else if (gas == 0)  // from a standstill the brake pedal reverses
      drive = -brake * reverseTorque * feed * Mathf::Clamp01(1 + forwardSpeed / maxReverseSpeed);
  }
  if (drive == 0 && braking == 0) {
    // Coasting slows the vehicle; near a standstill it holds on slopes.
    braking = std::fabs(forwardSpeed) < 2 ? brakeTorque * 0.6f : brakeTorque * 0.15f;
  }

  steerAngle = Mathf::MoveTowards(steerAngle, steerInput * SteerLimit(forwardSpeed), steerSpeed * dt);

  const int n = vehicle.getNumWheels();
  int driven = 0;
  for (int i = 0; i < n; ++i) {
    const bool isFront = i < rig->frontCount;
    driven += driveWheels == DriveWheels::All || (driveWheels == DriveWheels::Front) == isFront;
  }
  for (int i = 0; i < n; ++i) {
    const bool isFront = i < rig->frontCount;
    const bool isDriven = driveWheels == DriveWheels::All || (driveWheels == DriveWheels::Front) == isFront;
    vehicle.applyEngineForce(isDriven && driven > 0 ? drive / driven : 0, i);
    // The raycast vehicle's brake is the largest impulse per step.
    vehicle.setBrake(braking * dt, i);
    vehicle.setSteeringValue(isFront ? steerAngle * Mathf::Deg2Rad : 0, i);
  }
  rig->raycaster->NewStep(vehicle);
  vehicle.updateVehicle(dt);
  AfterDrive(throttleInput, dt);
}

void WheeledVehicle::LateUpdate() {
  VehicleRig* rig = holder_.rig.get();
  if (!rig || !rig->vehicle || wheelModels.empty()) return;
  // The rig may be stale if the body was replaced since the last step.
  Rigidbody* rb = rigidbody();
  uint32_t generation = 0;
  if (!rb || rig->chassis != physics_detail::NativeBody(*rb, &generation) || rig->generation != generation) return;
  for (int i = 0; i < rig->vehicle->getNumWheels() && i < static_cast<int>(wheelModels.size()); ++i) {
    GameObject* model = wheelModels[i].get();
    if (!model) continue;
    rig->vehicle->updateWheelTransform(i, false);
    const btTransform& t = rig->vehicle->getWheelInfo(i).m_worldTransform;
    model->transform().SetPosition(FromBt(t.getOrigin()));
    model->transform().SetRotation(FromBt(t.getRotation()));
  }
}

void WheeledVehicle::OnDisable() { holder_.rig.reset(); }

void WheeledVehicle::Bind(ClassBuilder<WheeledVehicle>& c) {
  c.field("gasButton", &WheeledVehicle::gasButton, "gas button; unset: the last-created one");
  c.field("brakeButton", &WheeledVehicle::brakeButton, "brake button; unset: the last-created one");
  c.field("leftButton", &WheeledVehicle::leftButton, "steer-left button; unset: the last-created one");
  c.field("rightButton", &WheeledVehicle::rightButton, "steer-right button; unset: the last-created one");
  c.field("canControl", &WheeledVehicle::canControl, "reads its buttons");
  c.field("engineRunning", &WheeledVehicle::engineRunning, "the engine runs (drives)");
  c.field("engineTorque", &WheeledVehicle::engineTorque, "drive force at full gas, N");
  c.field("reverseTorque", &WheeledVehicle::reverseTorque, "reverse drive force, N");
  c.field("brakeTorque", &WheeledVehicle::brakeTorque, "brake force per wheel, N");
  c.field("maxSpeed", &WheeledVehicle::maxSpeed, "top speed, km/h");
  c.field("maxReverseSpeed", &WheeledVehicle::maxReverseSpeed, "top reverse speed, km/h");
  c.field("maxSteerAngle", &WheeledVehicle::maxSteerAngle, "steering lock at low speed, degrees");
  c.field("cornerAcceleration", &WheeledVehicle::cornerAcceleration,
          "m/s²: full lock at speed pulls round at most this hard, so the lock falls with speed");
  c.field("steerSpeed", &WheeledVehicle::steerSpeed, "steering rate, degrees per second");
  c.field("frontWheels", &WheeledVehicle::frontWheels, "front wheel attachment points, object-local");
  c.field("rearWheels", &WheeledVehicle::rearWheels, "rear wheel attachment points, object-local");
  c.field("driveWheels", &WheeledVehicle::driveWheels, "Front, Rear or All");
  c.field("wheelRadius", &WheeledVehicle::wheelRadius, "metres");
  c.field("suspensionRestLength", &WheeledVehicle::suspensionRestLength, "metres");
  c.field("suspensionStiffness", &WheeledVehicle::suspensionStiffness, "per kilogram of the body");
  c.field("dampingCompression", &WheeledVehicle::dampingCompression, "fraction of critical damping");
  c.field("dampingRelaxation", &WheeledVehicle::dampingRelaxation, "fraction of critical damping");
  c.field("frictionSlip", &WheeledVehicle::frictionSlip, "tyre grip");
  c.field("rollInfluence", &WheeledVehicle::rollInfluence, "how much sideways forces roll the body");
  c.field("wheelModels", &WheeledVehicle::wheelModels, "visual wheels, front first");
  c.field("speed", &WheeledVehicle::speed, "km/h (read each step)");
  c.field("steerAngle", &WheeledVehicle::steerAngle, "front wheel angle, degrees");
}

}  // namespace engine
