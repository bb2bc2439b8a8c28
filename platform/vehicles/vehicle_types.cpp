#include "platform/vehicles/vehicle_types.h"

#include "platform/vehicles/autopilot.h"
#include "platform/vehicles/bike_controller.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/course_goal.h"
#include "platform/vehicles/engine_sound.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/optional_prefab.h"
#include "platform/vehicles/vehicle_button.h"
#include "platform/vehicles/wheel_visual.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace engine {

void RegisterVehicleTypes(ClassDb& db) {
  db.Register<VehicleButton, Behaviour>("VehicleButton");
  db.Register<WheeledVehicle, Behaviour>("WheeledVehicle");
  db.Register<CarController, WheeledVehicle>("CarController");
  db.Register<BikeController, WheeledVehicle>("BikeController");
  db.Register<FollowCamera, Behaviour>("FollowCamera");
  db.Register<Autopilot, Behaviour>("Autopilot");
  db.Register<CourseGoal, Behaviour>("CourseGoal");
  db.Register<OptionalPrefab, Behaviour>("OptionalPrefab");
  db.Register<WheelVisual, Behaviour>("WheelVisual");
  db.Register<EngineSound, Behaviour>("EngineSound");
}

}  // namespace engine
