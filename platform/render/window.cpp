#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/render/gl/ad_overlay_drawer.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/gl/ui_drawer.h"
#include "platform/render/gl/ui_frame_cache.h"
#include "platform/render/gl/world_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/opaque_cover.h"
#include "platform/ui/player_input.h"
#include "platform/ui/safe_area.h"

namespace engine {

namespace {

constexpr int kMousePointer = -1;

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Controller axes: raw -32768..32767 to -1..1 (triggers 0..1), zero inside
// the dead zone and rescaled past it so values start from 0 at its edge.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.1f;

float PadAxis(Sint16 raw, float deadZone) {
  const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  const float magnitude = std::abs(v);
  if (magnitude <= deadZone) return 0;
  return std::copysign((magnitude - deadZone) / (1 - deadZone), v);
}

// Keeps the value of larger magnitude (several controllers).
void Strongest(float& into, float v) {
  if (std::abs(v) > std::abs(into)) into = v;
}

int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

struct Window::Impl {
  Engine& engine;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool imgui = false;
  gl::Api api{};
  std::unique_ptr<gl::Textures> textures;
  std::unique_ptr<gl::WorldRenderer> world;
  PlayerInput& input;  // every key, pointer and focus event goes through it
  std::unique_ptr<gl::UiDrawer> ui;
  std::unique_ptr<gl::UiFrameCache> uiCache;  // for covered frames; not on a multisampled window
  std::unique_ptr<gl::AdOverlayDrawer> ads;   // the SDKs' screens, above the widgets; they see pointers first
  std::map<SDL_FingerID, int> fingers;        // finger -> pointer id
  int nextFinger = 1;
  bool controllers = false;                            // the game controller subsystem is up
  std::map<SDL_JoystickID, SDL_GameController*> pads;  // open controllers by instance id
  bool padFed = false;  // input.gamepad holds controller state (left alone otherwise, for play scripts)

  explicit Impl(Engine& e) : engine(e), input(PlayerInput::Of(e)) {}

  ~Impl() {
    SafeArea::Of(engine).SetCovers(nullptr);
    input.SetCover(nullptr);
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ads.reset();
    uiCache.reset();
    ui.reset();
    world.reset();
    textures.reset();
    if (imgui) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  ScreenSize Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  void LoseFocus() {
    fingers.clear();
    input.SetFocus(false);
  }

  void OpenController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
      engine.log().LogError(std::string("cannot open game controller: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads.emplace(id, pad).second) {
      SDL_GameControllerClose(pad);  // already open: drop the extra reference
      return;
    }
    const char* name = SDL_GameControllerName(pad);
    engine.log().Log(std::string("game controller connected: ") + (name ? name : "?"));
  }

  void CloseController(SDL_JoystickID id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->second);
    pads.erase(it);
    engine.log().Log("game controller disconnected");
  }

  // Controller state for this frame; neutral while the window is not focused.
  void ReadControllers() {
    if (pads.empty() && !padFed) return;
    Gamepad out;
    out.connected = !pads.empty();
    padFed = out.connected;
    if (!engine.applicationFocused()) {
      input.SetGamepad(out);
      return;
    }
    for (const auto& [id, pad] : pads) {
      Strongest(out.leftX, PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), kStickDeadZone));
      Strongest(out.leftY, -PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY),
                                    kStickDeadZone));  // SDL's y is down
      Strongest(out.leftTrigger,
                PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), kTriggerDeadZone));
      Strongest(out.rightTrigger,
                PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), kTriggerDeadZone));
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        if (!SDL_GameControllerGetButton(pad, button)) continue;
        if (const char* name = SDL_GameControllerGetStringForButton(button)) out.buttons.insert(name);
      }
    }
  }

  bool Handle(const SDL_Event& e) {
    Input& in = engine.input();
    input.SetScreen(Size());
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && engine.applicationFocused()) LoseFocus();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !engine.applicationFocused()) input.SetFocus(true);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (const int i = MouseIndex(e.button.button); i > 0) in.mouseButtons[i] = down;
        if (e.button.button == SDL_BUTTON_LEFT) {
          // The mouse counts as one finger, so touch-driven game code plays on a desktop.
          if (down)
            input.PointerDown(kMousePointer, e.button.x, e.button.y);
          else
            input.PointerUp(kMousePointer, e.button.x, e.button.y);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(kMousePointer, e.motion.x, e.motion.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const ScreenSize screen = input.screen();
        const float x = e.tfinger.x * screen.width, y = e.tfinger.y * screen.height;
        if (e.type == SDL_FINGERDOWN) {
          const int id = nextFinger;
          nextFinger = nextFinger % (PlayerInput::kScriptedPointer - 1) + 1;
          fingers[e.tfinger.fingerId] = id;
          input.PointerDown(id, x, y);
        } else if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
          if (e.type == SDL_FINGERMOTION) {
            input.PointerMove(it->second, x, y);
          } else {
            input.PointerUp(it->second, x, y);
            fingers.erase(it);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) input.KeyDown(KeyName(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        input.KeyUp(KeyName(e.key.keysym.sym));
        break;
      case SDL_CONTROLLERDEVICEADDED:
        OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
      default:
        break;
    }
    return true;
  }
};

Window::Window(Engine& engine, const WindowOptions& options) : impl_(std::make_unique<Impl>(engine)) {
  Impl& w = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  // A landscape game: a phone keeps the screen in either landscape turn.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const int samples = software && std::string(software) != "0" ? 0 : std::max(0, options.multisamples);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!w.window && samples > 0) {
    engine.log().Log(std::string("no multisampled window, drawing without: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  }
  if (!w.window) throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) throw std::runtime_error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w.window, w.context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (const std::string missing = gl::Load(w.api); !missing.empty())
    throw std::runtime_error("OpenGL lacks " + missing);
  // Controllers attached now arrive as device-added events on the first poll.
  w.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!w.controllers) engine.log().Log(std::string("no game controllers: ") + SDL_GetError());

  w.textures = std::make_unique<gl::Textures>(w.api, &engine.log());
  if (samples > 0) w.api.Enable(GL_MULTISAMPLE);
  gl::WorldOptions world;
  world.shadows = options.shadows;
  w.world = std::make_unique<gl::WorldRenderer>(w.api, *w.textures, world);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  w.imgui = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(w.window, w.context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  w.ui = std::make_unique<gl::UiDrawer>(*w.textures, w.input.router());
  std::vector<std::filesystem::path> folders = options.fontFolders;
  if (folders.empty()) folders = {engine.assetsPath() / "fonts", "/usr/share/fonts/truetype/dejavu"};
  w.ui->LoadFonts(engine, folders);
  w.ads = std::make_unique<gl::AdOverlayDrawer>(*w.ui);
  // Blitting into a multisampled window is not allowed.
  if (samples == 0) w.uiCache = std::make_unique<gl::UiFrameCache>(w.api);
  SafeArea::Of(engine).SetCovers([&engine](ScreenSize screen) { return gl::AdViewCovers(engine, screen); });
  w.input.SetCover([&w](int pointer, PointerPhase phase, float x, float y) {
    const gl::PointerPhase p = phase == PointerPhase::Down ? gl::PointerPhase::Down
                               : phase == PointerPhase::Up ? gl::PointerPhase::Up
                                                           : gl::PointerPhase::Move;
    return w.ads->Pointer(w.engine, w.Size(), pointer, p, x, y);
  });
  const char* renderer = reinterpret_cast<const char*>(w.api.GetString(GL_RENDERER));
  engine.log().Log(std::string("window ") + std::to_string(options.width) + "x" + std::to_string(options.height) +
                   " on " + (renderer ? renderer : "?"));
}

Window::~Window() = default;

bool Window::PollEvents() {
  // A press held on a widget when a full-screen ad or the consent form comes
  // up is let go without a click, so its release cannot click under the cover.
  if (impl_->input.router().pressCount() > 0 && impl_->ads->Covers(impl_->engine)) impl_->input.CancelPointers();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    open = impl_->Handle(e) && open;
  }
  impl_->ReadControllers();
  return open;
}

RenderStats Window::Render() {
  Impl& w = *impl_;
  int fw = 0, fh = 0;
  SDL_GL_GetDrawableSize(w.window, &fw, &fh);
  // A screen-filling opaque widget (a menu's backdrop) hides the world and
  // the widgets before it: none of them is drawn. Such a page is kept from
  // frame to frame and only what changed is drawn again.
  const std::optional<OpaqueCover> cover = FindOpaqueCover(w.engine, w.Size());
  gl::FrameStats world;
  if (!cover) {
    if (w.uiCache) w.uiCache->Invalidate();
    world = w.world->Draw(w.engine, fw, fh);
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const gl::UiStats ui = w.ui->Draw(w.engine, w.Size(), cover);
  w.ads->Draw(w.engine, w.Size());
  ImGui::Render();
  ImDrawData& widgets = *ImGui::GetDrawData();
  const Color backdrop = cover ? cover->object->GetComponent<Image>()->color : Color{};
  const bool kept = cover && w.uiCache && w.uiCache->Draw(widgets, backdrop, fw, fh, w.textures->generation());
  if (!kept) {
    if (cover) {
      w.api.Disable(GL_SCISSOR_TEST);
      w.api.DepthMask(GL_TRUE);
      w.api.Viewport(0, 0, fw, fh);
      w.api.ClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
      w.api.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ImGui_ImplOpenGL3_RenderDrawData(&widgets);
  }
  w.textures->Collect();
  return {world.meshes, world.drawCalls, ui.widgets, world.culled, kept ? w.uiCache->lastRedrawnPixels() : -1};
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

TextureRef Window::Capture() {
  Impl& w = *impl_;
  int fw = 0, fh = 0;
  SDL_GL_GetDrawableSize(w.window, &fw, &fh);
  auto shot = std::make_shared<Texture>();
  shot->name = "screenshot";
  shot->width = fw;
  shot->height = fh;
  std::vector<uint8_t> raw(static_cast<size_t>(fw) * fh * 4);
  w.api.ReadBuffer(GL_BACK);
  w.api.PixelStorei(GL_PACK_ALIGNMENT, 1);
  w.api.ReadPixels(0, 0, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  shot->pixels.resize(raw.size());
  const size_t row = static_cast<size_t>(fw) * 4;
  for (int y = 0; y < fh; ++y) std::copy_n(&raw[(fh - 1 - y) * row], row, &shot->pixels[y * row]);
  for (size_t i = 3; i < shot->pixels.size(); i += 4) shot->pixels[i] = 255;
  return shot;
}

ScreenSize Window::size() const { return impl_->Size(); }

}  // namespace engine
