// Frame cost of drawing in window mode: 2,000 boxes, a 200-widget canvas,
// and both together, at 1280x720 (Mesa's software renderer under Xvfb in CI).
// One iteration is Render() + Present() with vsync off.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/render/data/camera.h"
#include "platform/render/data/light.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/render_data_types.h"
#include "platform/render/data/sky.h"
#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_types.h"
#include "bench/render/frame_bench.h"

namespace {

using namespace engine;

void AddWorld(Engine& e) {
  GameObject* cam = e.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 25, -60});
  cam->transform().SetEulerAngles({25, 0, 0});
  cam->AddComponent<Camera>();
  e.CreateGameObject("Sun")->AddComponent<Light>();
  e.CreateGameObject("Sun")->transform().SetEulerAngles({50, -30, 0});
  SetSky(e, {"Day", {0.2f, 0.45f, 0.85f, 1}, {0.75f, 0.85f, 0.95f, 1}});
  auto* ground = e.CreateGameObject("Ground")->AddComponent<MeshRenderer>();
  ground->shape = MeshShape::Plane;
  ground->size = {400, 1, 400};
  ground->color = {0.3f, 0.55f, 0.25f, 1};
}

void AddBoxes(Engine& e, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = e.CreateGameObject("Box");
    o->transform().SetPosition(
        {static_cast<float>(i % 50) * 2.5f - 60, 0.5f + (i % 3), static_cast<float>(i / 50) * 2.5f});
    o->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->color = {0.3f + (i % 7) * 0.1f, 0.4f, 0.9f - (i % 5) * 0.15f, 1};
  }
}

GameObject* Widget(Engine& e, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* o = e.CreateGameObject("W");
  o->transform().SetParent(&parent->transform(), false);
  auto* r = o->AddComponent<Rect>();
  r->anchorMin = r->anchorMax = {0, 1};
  r->pivot = {0, 1};
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return o;
}

// 50 buttons with labels, 50 filled images, 50 texts: 200 widget objects.
void AddCanvas(Engine& e) {
  GameObject* canvas = e.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 50; ++i) {
    const Vector2 cell{20.0f + (i % 10) * 125, -20.0f - (i / 10) * 140};
    GameObject* b = Widget(e, canvas, cell, {115, 60});
    b->AddComponent<Image>()->color = {0.95f, 0.45f, 0.1f, 1};
    b->AddComponent<Button>();
    GameObject* label = Widget(e, b, {0, 0}, {115, 60});
    auto* t = label->AddComponent<Text>();
    t->text = "LEVEL " + std::to_string(i + 1);
    t->fontSize = 20;
    t->color = Color::white();
    auto* fill = Widget(e, canvas, {cell.x, cell.y - 65}, {115, 12})->AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = i % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
    fill->fillAmount = (i % 10) / 10.0f;
    fill->color = {0.2f, 0.8f, 0.3f, 1};
    auto* caption = Widget(e, canvas, {cell.x, cell.y - 80}, {115, 40})->AddComponent<Text>();
    caption->text = "Coins " + std::to_string(i * 150);
    caption->fontSize = 16;
  }
}

class Scene {
 public:
  Scene(bool world, bool canvas) {
    EngineOptions o;
    o.assetsPath = GAME_ASSETS_DIR;
    engine_ = std::make_unique<Engine>(o);
    RegisterRenderDataTypes(engine_->classDb());
    RegisterUiTypes(engine_->classDb());
    if (world) {
      AddWorld(*engine_);
      AddBoxes(*engine_, 2000);
    }
    if (canvas) AddCanvas(*engine_);
    WindowOptions wo;
    wo.audio = false;
    wo.vsync = false;
    window_ = std::make_unique<Window>(*engine_, wo);
    window_->PollEvents();
    engine_->Step();
  }
  RenderStats Frame() {
    const RenderStats s = window_->Render();
    window_->Present();
    return s;
  }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Window> window_;
};

void Run(benchmark::State& state, bool world, bool canvas) {
  Scene scene(world, canvas);
  RenderStats stats = scene.Frame();
  for (auto _ : state) stats = scene.Frame();
  frame_bench::ReportFrame(state, stats);
}

void BM_Frame2000Boxes(benchmark::State& state) { Run(state, true, false); }
void BM_Frame200WidgetCanvas(benchmark::State& state) { Run(state, false, true); }
void BM_Frame2000BoxesAnd200Widgets(benchmark::State& state) { Run(state, true, true); }

BENCHMARK(BM_Frame2000Boxes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame200WidgetCanvas)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Frame2000BoxesAnd200Widgets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return frame_bench::RunOnADisplay(argc, argv); }
