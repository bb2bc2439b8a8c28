#include "platform/render/data/camera.h"
#include "platform/render/data/light.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/render_data_types.h"
#include "platform/render/data/sky.h"
#include "tests/platform/ui/scene_fixture.h"

namespace {

class RenderDataTest : public testing_support::SceneFixture {
 protected:
  RenderDataTest() { engine::RegisterRenderDataTypes(engine.classDb()); }
};

TEST_F(RenderDataTest, SceneFieldsLoadByName) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
      "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 500, "clearFlags": "SolidColor",
      "backgroundColor": [0.1, 0.2, 0.3]}}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"color": [1, 0.9, 0.8], "intensity": 1.2}}]},
    {"name": "Pole", "components": [{"type": "MeshRenderer", "fields": {"shape": "cylinder", "color": [1, 0, 0],
      "texture": "metal", "size": [0.2, 3, 0.2]}}]},
    {"name": "Sky", "components": [{"type": "Skybox", "fields": {"material": {"name": "Dusk", "top": [0, 0, 0.5], "bottom": [1, 0.5, 0]}}}]}
  ]})"),
            "");
  auto* cam = engine.Find("Cam")->GetComponent<engine::Camera>();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 500);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_FLOAT_EQ(engine.Find("Sun")->GetComponent<engine::Light>()->intensity, 1.2f);
  auto* pole = engine.Find("Pole")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(pole->shape, engine::MeshShape::Cylinder);
  EXPECT_EQ(pole->texture, "metal");
  EXPECT_FLOAT_EQ(pole->size.y, 3);
  const engine::SkyMaterial& sky = engine::FindSky(engine)->material;
  EXPECT_EQ(sky.name, "Dusk");
  EXPECT_EQ(sky.top, (engine::Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(sky.bottom, (engine::Color{1, 0.5f, 0, 1}));
}

TEST_F(RenderDataTest, BadEnumNameIsALoadErrorListingTheNames) {
  const std::string error = LoadScene(R"({"objects": [
    {"name": "Thing", "components": [{"type": "MeshRenderer", "fields": {"shape": "cone"}}]}]})");
  EXPECT_NE(error.find("unknown value 'cone'"), std::string::npos) << error;
  EXPECT_NE(error.find("Box, Plane, Cylinder, Sphere"), std::string::npos) << error;
}

TEST_F(RenderDataTest, MainCameraIsHighestDepthThenTagged) {
  ASSERT_EQ(LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Camera"}]},
    {"name": "B", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "C", "active": false, "components": [{"type": "Camera", "fields": {"depth": 5}}]},
    {"name": "D", "components": [{"type": "Camera", "enabled": false, "fields": {"depth": 9}}]}
  ]})"),
            "");
  EXPECT_EQ(&engine::FindMainCamera(engine)->gameObject(), engine.Find("B"));
  engine.FindByPath("C")->SetActive(true);  // a cut-scene camera switched on over the main one
  EXPECT_EQ(&engine::FindMainCamera(engine)->gameObject(), engine.Find("C"));
  engine.Find("C")->SetActive(false);
  engine.Find("B")->SetActive(false);
  EXPECT_EQ(&engine::FindMainCamera(engine)->gameObject(), engine.Find("A"));
  engine.Find("A")->SetActive(false);
  EXPECT_EQ(engine::FindMainCamera(engine), nullptr);
}

TEST_F(RenderDataTest, SetSkyReplacesOrCreatesTheSky) {
  ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Empty"}]})"), "");
  EXPECT_EQ(engine::FindSky(engine), nullptr);
  engine::SetSky(engine, engine::SkyMaterial::Flat({1, 0, 0, 1}, "Red"));
  ASSERT_NE(engine::FindSky(engine), nullptr);
  EXPECT_EQ(engine::FindSky(engine)->material.name, "Red");
  engine::FindSky(engine)->SetColor({0, 1, 0, 1});
  EXPECT_EQ(engine::FindSky(engine)->material.top, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(engine.FindObjectsOfType<engine::Skybox>().size(), 1u);
}

}  // namespace
