// Opens a window on a scene with every widget, media and drawing class
// registered; scene buttons that call game classes are not available here.
#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/media/media_types.h"
#include "platform/render/data/render_data_types.h"
#include "platform/render/run_windowed.h"
#include "platform/ui/ui_types.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_preview ASSETS_DIR SCENE [--seconds N] [--screenshot FILE] [--size WxH]\n");
    return 2;
  }
  engine::EngineOptions eo;
  eo.simulatedClock = false;
  eo.assetsPath = argv[1];
  engine::Engine e(eo);
  e.log().AddSink(engine::Logger::StdoutSink());
  engine::RegisterMediaTypes(e.classDb());
  engine::RegisterUiTypes(e.classDb());
  engine::RegisterRenderDataTypes(e.classDb());
  engine::WindowOptions wo;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds")
      wo.seconds = std::stod(argv[i + 1]);
    else if (a == "--screenshot")
      wo.screenshot = argv[i + 1];
    else if (a == "--size")
      std::sscanf(argv[i + 1], "%dx%d", &wo.width, &wo.height);
  }
  if (const std::string err = e.LoadSceneNow(argv[2]); !err.empty()) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  return engine::RunWindowed(e, wo);
}
