// Shader programs from GLSL source. Internal to platform/render.
#pragma once

#include <string>

#include "platform/render/gl/gl_api.h"

namespace engine::gl {

// Compiles and links a vertex and a fragment shader; throws
// std::runtime_error with the driver's log when a step fails.
GLuint LinkProgram(const Api& gl, const std::string& vertex, const std::string& fragment);

}  // namespace engine::gl
