#include "platform/render/gl/gl_api.h"

#include <SDL2/SDL.h>

namespace engine::gl {

namespace {

template <class F>
bool Get(F& fn, const char* name, std::string& missing) {
  fn = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  if (!fn && missing.empty()) missing = name;
  return fn != nullptr;
}

}  // namespace

std::string Load(Api& a) {
  std::string m;
  Get(a.GetString, "glGetString", m);
  Get(a.GetIntegerv, "glGetIntegerv", m);
  Get(a.GetError, "glGetError", m);
  Get(a.Viewport, "glViewport", m);
  Get(a.ClearColor, "glClearColor", m);
  Get(a.Clear, "glClear", m);
  Get(a.Enable, "glEnable", m);
  Get(a.Disable, "glDisable", m);
  Get(a.Scissor, "glScissor", m);
  Get(a.DepthMask, "glDepthMask", m);
  Get(a.DepthFunc, "glDepthFunc", m);
  Get(a.BlendFunc, "glBlendFunc", m);
  Get(a.CreateShader, "glCreateShader", m);
  Get(a.ShaderSource, "glShaderSource", m);
  Get(a.CompileShader, "glCompileShader", m);
  Get(a.GetShaderiv, "glGetShaderiv", m);
  Get(a.GetShaderInfoLog, "glGetShaderInfoLog", m);
  Get(a.DeleteShader, "glDeleteShader", m);
  Get(a.CreateProgram, "glCreateProgram", m);
  Get(a.AttachShader, "glAttachShader", m);
  Get(a.LinkProgram, "glLinkProgram", m);
  Get(a.GetProgramiv, "glGetProgramiv", m);
  Get(a.GetProgramInfoLog, "glGetProgramInfoLog", m);
  Get(a.DeleteProgram, "glDeleteProgram", m);
  Get(a.UseProgram, "glUseProgram", m);
  Get(a.GetUniformLocation, "glGetUniformLocation", m);
  Get(a.UniformMatrix4fv, "glUniformMatrix4fv", m);
  Get(a.Uniform3fv, "glUniform3fv", m);
  Get(a.Uniform4fv, "glUniform4fv", m);
  Get(a.Uniform1i, "glUniform1i", m);
  Get(a.GenVertexArrays, "glGenVertexArrays", m);
  Get(a.BindVertexArray, "glBindVertexArray", m);
  Get(a.DeleteVertexArrays, "glDeleteVertexArrays", m);
  Get(a.GenBuffers, "glGenBuffers", m);
  Get(a.BindBuffer, "glBindBuffer", m);
  Get(a.BufferData, "glBufferData", m);
  Get(a.DeleteBuffers, "glDeleteBuffers", m);
  Get(a.EnableVertexAttribArray, "glEnableVertexAttribArray", m);
  Get(a.VertexAttribPointer, "glVertexAttribPointer", m);
  Get(a.VertexAttribDivisor, "glVertexAttribDivisor", m);
  Get(a.DrawElementsInstanced, "glDrawElementsInstanced", m);
  Get(a.DrawArrays, "glDrawArrays", m);
  Get(a.GenTextures, "glGenTextures", m);
  Get(a.BindTexture, "glBindTexture", m);
  Get(a.TexImage2D, "glTexImage2D", m);
  Get(a.TexParameteri, "glTexParameteri", m);
  Get(a.DeleteTextures, "glDeleteTextures", m);
  Get(a.ActiveTexture, "glActiveTexture", m);
  Get(a.GenerateMipmap, "glGenerateMipmap", m);
  Get(a.PixelStorei, "glPixelStorei", m);
  Get(a.ReadPixels, "glReadPixels", m);
  Get(a.ReadBuffer, "glReadBuffer", m);
  Get(a.Finish, "glFinish", m);
  Get(a.GenFramebuffers, "glGenFramebuffers", m);
  Get(a.BindFramebuffer, "glBindFramebuffer", m);
  Get(a.BlitFramebuffer, "glBlitFramebuffer", m);
  Get(a.FramebufferTexture2D, "glFramebufferTexture2D", m);
  Get(a.CheckFramebufferStatus, "glCheckFramebufferStatus", m);
  Get(a.DeleteFramebuffers, "glDeleteFramebuffers", m);
  Get(a.DrawBuffer, "glDrawBuffer", m);
  Get(a.Uniform1f, "glUniform1f", m);
  Get(a.TexParameterfv, "glTexParameterfv", m);
  Get(a.PolygonOffset, "glPolygonOffset", m);
  Get(a.CullFace, "glCullFace", m);
  Get(a.FrontFace, "glFrontFace", m);
  Get(a.ColorMask, "glColorMask", m);
  return m;
}

}  // namespace engine::gl
