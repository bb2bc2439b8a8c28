// The test course and the package's prefabs with the drawing layer's
// classes registered, as the game runs them: their meshes, camera lens and
// light come in, and the run is unchanged.
#include "platform/render/data/camera.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/model_renderer.h"
#include "platform/render/data/render_data_types.h"
#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {
namespace {

TEST(CourseDrawingTest, TheCourseBringsItsMeshesAndCameraAndStillCompletes) {
  engine::Engine e(testing_support::TestOptions());
  testing_support::LogCapture logs(e.log());
  engine::RegisterRenderDataTypes(e.classDb());
  RegisterAll(e);
  ASSERT_EQ(e.LoadSceneNow("TestCourse"), "");
  EXPECT_GT(e.FindObjectsOfType<engine::MeshRenderer>().size() + e.FindObjectsOfType<engine::ModelRenderer>().size(), 10u);
  ASSERT_NE(e.Find("Car/Body(Clone)"), nullptr);
  auto* lens = e.FindObjectOfType<engine::Camera>();
  ASSERT_NE(lens, nullptr);
  EXPECT_EQ(engine::FindMainCamera(e), lens);

  auto* pilot = e.FindObjectOfType<engine::Autopilot>();
  while (!pilot->finished && e.time().time < 60) e.Step();
  EXPECT_TRUE(pilot->finished);
  EXPECT_EQ(logs.Count("TestCourse: zone reached"), 1);
  EXPECT_FLOAT_EQ(lens->fieldOfView, engine::FollowCamera::Current()->fieldOfView);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

TEST(CourseDrawingTest, TheBikePrefabLoadsWithItsBodyAndLens) {
  engine::Engine e(testing_support::TestOptions());
  testing_support::LogCapture logs(e.log());
  engine::RegisterRenderDataTypes(e.classDb());
  RegisterAll(e);
  engine::GameObject* source = e.LoadResource("Bike");
  ASSERT_NE(source, nullptr);
  engine::GameObject* bike = e.Instantiate(*source);
  EXPECT_NE(bike->transform().Find("BikeBody(Clone)"), nullptr);
  EXPECT_NE(bike->transform().Find("BikeCamera/Lens(Clone)"), nullptr);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
}  // namespace vehicle_test
