// A camera: what the window draws the world through. Data in both run modes.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/ui/named_enum.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor };

inline constexpr EnumNames<CameraClearFlags, 2> kCameraClearFlagNames{{{
    {"Skybox", CameraClearFlags::Skybox},
    {"SolidColor", CameraClearFlags::SolidColor},
}}};

template <>
struct FieldTraits<CameraClearFlags> : NamedEnumTraits<CameraClearFlags, kCameraClearFlagNames> {};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // used for SolidColor, and when no sky is set
  float depth = 0;                                  // among enabled cameras the highest depth is drawn

  static void Bind(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView, "vertical field of view in degrees");
    c.field("nearClipPlane", &Camera::nearClipPlane, "near clip distance in metres");
    c.field("farClipPlane", &Camera::farClipPlane, "far clip distance in metres");
    c.field("clearFlags", &Camera::clearFlags, "Skybox or SolidColor");
    c.field("backgroundColor", &Camera::backgroundColor, "clear colour for SolidColor");
    c.field("depth", &Camera::depth, "draw priority: the highest enabled camera is shown");
  }
};

// The camera the window shows: among enabled cameras on active objects the
// one with the highest depth; on a tie the one tagged "MainCamera", else the
// first in scene order. Null when there is none.
Camera* FindMainCamera(const Engine& engine);

}  // namespace engine
