#include "vehicles.h"

namespace house_art {

namespace {

const Rgba kTyre = Hex(0x1b1d22);
const Rgba kRim = Hex(0xc9ced6);
const Rgba kGlass = Hex(0xa8d8f0, 0.95f);
const Rgba kShadow = {0, 0, 0, 0.28f};

void Wheel(Canvas& c, float x, float ground, float r) {
  c.Circle(x, ground - r, r, kTyre);
  c.Circle(x, ground - r, r * 0.55f, kRim);
  c.Circle(x, ground - r, r * 0.18f, kTyre);
}

void Shadow(Canvas& c, float cx, float ground, float halfWidth, float s) {
  c.RoundRect(cx, ground + 2 * s, halfWidth, 5 * s, 5 * s, kShadow);
}

void Car(Canvas& c, float cx, float g, float s, Rgba body, Rgba accent, bool sporty) {
  Shadow(c, cx, g, 100 * s, s);
  const float roofH = sporty ? 24 : 30;
  c.RoundRect(cx - 8 * s, g - 58 * s - roofH * s / 2, 52 * s, roofH * s / 2 + 6 * s, 16 * s, body);  // cabin
  c.RoundRect(cx - 14 * s, g - 60 * s - roofH * s / 2, 20 * s, roofH * s / 2 - 2 * s, 6 * s, kGlass);
  c.RoundRect(cx + 24 * s, g - 60 * s - roofH * s / 2, 16 * s, roofH * s / 2 - 2 * s, 6 * s, kGlass);
  c.RoundRect(cx, g - 36 * s, 98 * s, 20 * s, 14 * s, body);                       // lower body
  c.RoundRect(cx + 4 * s, g - 40 * s, 90 * s, 3 * s, 2 * s, accent);               // stripe
  c.RoundRect(cx + 92 * s, g - 40 * s, 6 * s, 5 * s, 3 * s, Hex(0xfff3b0));        // head lamp
  c.RoundRect(cx - 94 * s, g - 40 * s, 5 * s, 5 * s, 3 * s, Hex(0xff3b30));        // tail lamp
  if (sporty) c.RoundRect(cx - 86 * s, g - 62 * s, 14 * s, 3 * s, 2 * s, accent);  // spoiler
  Wheel(c, cx - 58 * s, g, 20 * s);
  Wheel(c, cx + 60 * s, g, 20 * s);
}

void TowTruck(Canvas& c, float cx, float g, float s, Rgba body, Rgba accent) {
  Shadow(c, cx, g, 104 * s, s);
  c.Capsule(cx - 20 * s, g - 58 * s, cx - 88 * s, g - 110 * s, 5 * s, accent);  // boom
  c.Capsule(cx - 88 * s, g - 110 * s, cx - 88 * s, g - 74 * s, 2 * s, kTyre);   // cable
  c.Ring(cx - 88 * s, g - 68 * s, 6 * s, 3 * s, kTyre);                         // hook
  c.RoundRect(cx - 36 * s, g - 40 * s, 64 * s, 16 * s, 4 * s, accent);          // bed
  c.RoundRect(cx + 50 * s, g - 62 * s, 42 * s, 38 * s, 10 * s, body);           // cab
  c.RoundRect(cx + 62 * s, g - 76 * s, 22 * s, 16 * s, 5 * s, kGlass);
  c.RoundRect(cx + 50 * s, g - 104 * s, 16 * s, 5 * s, 3 * s, Hex(0xff9500));  // beacon
  c.RoundRect(cx + 90 * s, g - 36 * s, 5 * s, 5 * s, 3 * s, Hex(0xfff3b0));
  Wheel(c, cx - 60 * s, g, 20 * s);
  Wheel(c, cx + 58 * s, g, 20 * s);
}

void Motorbike(Canvas& c, float cx, float g, float s, Rgba body, Rgba accent) {
  Shadow(c, cx, g, 84 * s, s);
  const float r = 26 * s;
  c.Ring(cx - 56 * s, g - r, r * 0.82f, 8 * s, kTyre);
  c.Ring(cx + 58 * s, g - r, r * 0.82f, 8 * s, kTyre);
  c.Circle(cx - 56 * s, g - r, 6 * s, kRim);
  c.Circle(cx + 58 * s, g - r, 6 * s, kRim);
  c.Capsule(cx - 56 * s, g - r, cx - 4 * s, g - 58 * s, 5 * s, kRim);                 // swing arm
  c.Capsule(cx + 58 * s, g - r, cx + 34 * s, g - 84 * s, 5 * s, kRim);                // fork
  c.RoundRect(cx + 4 * s, g - 62 * s, 34 * s, 14 * s, 10 * s, body);                  // tank and engine
  c.RoundRect(cx - 34 * s, g - 70 * s, 24 * s, 6 * s, 5 * s, kTyre);                  // seat
  c.Capsule(cx - 22 * s, g - 78 * s, cx + 6 * s, g - 124 * s, 10 * s, accent);        // rider
  c.Capsule(cx + 6 * s, g - 114 * s, cx + 34 * s, g - 90 * s, 5 * s, accent);         // arm
  c.Capsule(cx - 16 * s, g - 74 * s, cx + 10 * s, g - 46 * s, 6 * s, Hex(0x2c3e50));  // leg
  c.Circle(cx + 12 * s, g - 138 * s, 14 * s, body);                                   // helmet
  c.RoundRect(cx + 20 * s, g - 140 * s, 7 * s, 5 * s, 3 * s, kGlass);
}

void Bus(Canvas& c, float cx, float g, float s, Rgba body, Rgba accent) {
  Shadow(c, cx, g, 110 * s, s);
  c.RoundRect(cx, g - 62 * s, 110 * s, 48 * s, 12 * s, body);
  for (int i = 0; i < 5; ++i) c.RoundRect(cx - 80 * s + i * 34 * s, g - 80 * s, 13 * s, 14 * s, 4 * s, kGlass);
  c.RoundRect(cx + 98 * s, g - 76 * s, 10 * s, 22 * s, 4 * s, kGlass);
  c.RoundRect(cx, g - 48 * s, 108 * s, 4 * s, 2 * s, accent);
  c.RoundRect(cx + 104 * s, g - 26 * s, 5 * s, 5 * s, 3 * s, Hex(0xfff3b0));
  Wheel(c, cx - 70 * s, g, 18 * s);
  Wheel(c, cx + 70 * s, g, 18 * s);
}

void Tanker(Canvas& c, float cx, float g, float s, Rgba body, Rgba accent) {
  Shadow(c, cx, g, 112 * s, s);
  c.RoundRect(cx - 28 * s, g - 64 * s, 78 * s, 30 * s, 30 * s, accent);  // tank
  c.RoundRect(cx - 28 * s, g - 64 * s, 78 * s, 4 * s, 2 * s, body);
  c.RoundRect(cx - 28 * s, g - 30 * s, 84 * s, 5 * s, 2 * s, kTyre);  // chassis
  c.RoundRect(cx + 78 * s, g - 58 * s, 28 * s, 34 * s, 9 * s, body);  // cab
  c.RoundRect(cx + 86 * s, g - 74 * s, 14 * s, 14 * s, 4 * s, kGlass);
  Wheel(c, cx - 78 * s, g, 17 * s);
  Wheel(c, cx - 40 * s, g, 17 * s);
  Wheel(c, cx + 80 * s, g, 17 * s);
}

}  // namespace

void DrawVehicle(Canvas& c, Vehicle kind, float cx, float ground, float s, Rgba body, Rgba accent) {
  switch (kind) {
    case Vehicle::Racer:
      Car(c, cx, ground, s, body, accent, true);
      break;
    case Vehicle::TowTruck:
      TowTruck(c, cx, ground, s, body, accent);
      break;
    case Vehicle::Motorbike:
      Motorbike(c, cx, ground, s, body, accent);
      break;
    case Vehicle::Bus:
      Bus(c, cx, ground, s, body, accent);
      break;
    case Vehicle::Tanker:
      Tanker(c, cx, ground, s, body, accent);
      break;
    case Vehicle::WashedCar:
      Car(c, cx, ground, s, body, accent, false);
      for (int i = 0; i < 9; ++i) {
        const float x = cx - 90 * s + (i * 37 % 180) * s, y = ground - 120 * s + (i * 53 % 70) * s;
        c.Ring(x, y, (8 + i % 3 * 5) * s, 2.5f * s, Hex(0xffffff, 0.85f));
      }
      break;
  }
}

}  // namespace house_art
