// house_art: draws the icon (256 x 256 PNG) and the full-screen house ad
// (1280 x 720 JPEG) of each promoted app that ships with the game.
//
//   house_art FONTS_FOLDER OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/icon/<package>.png and OUTPUT_FOLDER/full/<package>.jpg.
#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "vehicles.h"

namespace {

using namespace house_art;

struct PromotedApp {
  const char* package;
  const char* title;
  const char* shortName;
  const char* tagline;
  Vehicle vehicle;
  uint32_t top, bottom, body, accent;
};

constexpr PromotedApp kApps[] = {
    {"com.studio.racer", "Street Racer", "RACER", "Win the night races", Vehicle::Racer, 0x2b0f3a, 0xe8452c, 0xe8322c,
     0xffd23f},
    {"com.studio.towtruck", "Tow Truck Rescue", "TOW", "Clear the highway", Vehicle::TowTruck, 0x1d2733, 0xf5b700,
     0xf5b700, 0x3a3f47},
    {"com.studio.bikestunts", "Bike Stunts", "STUNTS", "Flip, jump and land", Vehicle::Motorbike, 0x0c2f1f, 0x3ecf6e,
     0x1f9e4a, 0xff6b35},
    {"com.studio.citybus", "City Bus Driver", "BUS", "Every stop on time", Vehicle::Bus, 0x0b2545, 0x4ea8de, 0x2f6fd6,
     0xffffff},
    {"com.studio.fueltanker", "Fuel Tanker", "TANKER", "Deliver every drop", Vehicle::Tanker, 0x2a1f3d, 0x9b5de5,
     0x7b2cbf, 0xd9dde3},
    {"com.studio.carwash", "Car Wash Salon", "WASH", "Make them shine", Vehicle::WashedCar, 0x063a4a, 0x2ec4d6,
     0x00a6c0, 0xffffff},
};

bool DrawIcon(const PromotedApp& app, const Font& bold, const std::string& file) {
  Canvas c(256, 256);
  c.VerticalGradient(Hex(app.top), Hex(app.bottom));
  c.Glow(128, 96, 150, Hex(0xffffff, 0.25f));
  c.RoundRect(128, 176, 128, 6, 2, Hex(0x000000, 0.18f));  // road
  DrawVehicle(c, app.vehicle, 128, 176, 1.0f, Hex(app.body), Hex(app.accent));
  c.Text(bold, app.shortName, 128, 234, 40, Hex(0x000000, 0.35f));
  c.Text(bold, app.shortName, 127, 231, 40, Hex(0xffffff));
  c.ClipRoundSquare(48);
  return c.WritePng(file);
}

bool DrawFullScreen(const PromotedApp& app, const Font& bold, const Font& regular, const std::string& file) {
  Canvas c(1280, 720);
  c.VerticalGradient(Hex(app.top), Hex(app.bottom));
  c.Glow(930, 250, 520, Hex(0xffffff, 0.22f));
  // The road the vehicle stands on, with its lane marks.
  c.RoundRect(640, 560, 700, 62, 0, Hex(0x2b2d33));
  for (int i = 0; i < 8; ++i) c.RoundRect(80 + i * 170, 560, 48, 5, 3, Hex(0xf4f4f4, 0.8f));
  DrawVehicle(c, app.vehicle, 900, 590, 2.6f, Hex(app.body), Hex(app.accent));
  c.Text(bold, app.title, 372, 210, 88, Hex(0x000000, 0.35f));
  c.Text(bold, app.title, 368, 204, 88, Hex(0xffffff));
  c.Text(regular, app.tagline, 368, 280, 44, Hex(0xffffff, 0.92f));
  c.Text(regular, "\u2605\u2605\u2605\u2605\u2605  4.8", 368, 350, 40, Hex(0xffd23f));
  c.Text(bold, "FREE", 368, 420, 36, Hex(0xffffff, 0.85f));
  // The install button the hint arrows point at (bottom centre).
  c.RoundRect(640, 638, 150, 44, 22, Hex(0x000000, 0.3f));
  c.RoundRect(640, 630, 150, 44, 22, Hex(0x34c759));
  c.Text(bold, "INSTALL", 640, 646, 44, Hex(0xffffff));
  return c.WriteJpeg(file, 86);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: house_art FONTS_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path fonts = argv[1], out = argv[2];
  const Font bold((fonts / "DejaVuSans-Bold.ttf").string()), regular((fonts / "DejaVuSans.ttf").string());
  if (!bold.ok() || !regular.ok()) {
    std::fprintf(stderr, "house_art: cannot read the fonts in %s\n", fonts.c_str());
    return 1;
  }
  std::filesystem::create_directories(out / "icon");
  std::filesystem::create_directories(out / "full");
  for (const PromotedApp& app : kApps) {
    const std::string icon = (out / "icon" / (std::string(app.package) + ".png")).string();
    const std::string full = (out / "full" / (std::string(app.package) + ".jpg")).string();
    if (!DrawIcon(app, bold, icon) || !DrawFullScreen(app, bold, regular, full)) {
      std::fprintf(stderr, "house_art: cannot write %s\n", app.package);
      return 1;
    }
    std::printf("%s\n%s\n", icon.c_str(), full.c_str());
  }
  return 0;
}
