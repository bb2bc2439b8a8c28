/*
 * Renders ImGui's draw data into a kept texture and copies that to the window, redrawing just the
 * box around the commands that changed. Draw hashes the commands into current_, compares them by
 * position with previous_, and joins the old and new boxes of those that differ. The joined box
 * limits both the clear and the commands' clip rectangles. Allocate and Release tie valid_ to the
 * texture, so a new or resized target is drawn in full.
 */
#include "platform/render/gl/ui_frame_cache.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gl {

namespace {

// Anti-aliased edges and filtered texels reach a little past the vertices.
constexpr float kMargin = 2;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// Floats are compared by bit pattern: 0 and -0 differ, which costs a needless redraw but does not
// miss a change.
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // Boxes without area are ignored and the first real one replaces the default, since joining it
  // with the zero box would stretch it to the origin: 50..60 would turn into 0..60.
  void Add(float ax0, float ay0, float ax1, float ay1) {
    if (ax1 <= ax0 || ay1 <= ay0) return;
    if (empty()) {
      *this = {ax0, ay0, ax1, ay1};
      return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
};

}  // namespace

UiFrameCache::~UiFrameCache() { Release(); }

// The names are zeroed after deletion, so a second call, such as the destructor's after a failed
// Allocate, deletes nothing.
void UiFrameCache::Release() {
  if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
  if (texture_) gl_.DeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  width_ = height_ = 0;
  valid_ = false;
}

bool UiFrameCache::Allocate(int width, int height) {
  // An unchanged size keeps the texture and its contents, which partial redraws depend on.
  if (fbo_ && width == width_ && height == height_) return true;
  Release();
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.GenFramebuffers(1, &fbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool UiFrameCache::Draw(ImDrawData& data, Color clear, int width, int height, std::uint64_t textureGeneration) {
  if (width <= 0 || height <= 0 || !Allocate(width, height)) return false;

  // Each command's hash and the box it can touch, in display coordinates.
  current_.clear();
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // The texture enters by its handle alone, so new pixels under an old name go unseen here;
      // textureGeneration covers that.
      std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(cmd.TextureId), cmd.ElemCount);
      h = Mix(h, cmd.UserCallback != nullptr);
      for (const float c : {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w}) h = Mix(h, Bits(c));
      // Starts inside out: a command without vertices ends with an empty box, which Box::Add
      // ignores.
      float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
      const ImDrawIdx* index = list.IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* vertices = list.VtxBuffer.Data + cmd.VtxOffset;
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const ImDrawVert& v = vertices[index[i]];
        h = Mix(h, Bits(v.pos.x) | Bits(v.pos.y) << 32);
        h = Mix(h, Bits(v.uv.x) | Bits(v.uv.y) << 32);
        h = Mix(h, v.col);
        x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
      }
      const Box box{std::max(x0 - kMargin, cmd.ClipRect.x), std::max(y0 - kMargin, cmd.ClipRect.y),
                    std::min(x1 + kMargin, cmd.ClipRect.z), std::min(y1 + kMargin, cmd.ClipRect.w)};
      current_.push_back({h, box.x0, box.y0, box.x1, box.y1});
    }
  }

  // What must be drawn again: everything, or the boxes of the commands that
  // changed, where they were and where they are.
  const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
  const Box all{origin.x, origin.y, origin.x + width / scale.x, origin.y + height / scale.y};
  Box redraw;
  // Commands are paired by index, so lists of different length cannot be compared.
  const bool everything = !valid_ || current_.size() != previous_.size() || textureGeneration != textureGeneration_ ||
                          std::memcmp(&clear, &clear_, sizeof clear) != 0;
  if (everything) {
    redraw = all;
  } else {
    for (size_t i = 0; i < current_.size(); ++i) {
      const Command &now = current_[i], &before = previous_[i];
      if (now.hash == before.hash) continue;
      // Both places are needed, or the old picture would stay: a button moved from x 10..50 to
      // 30..70 redraws 10..70.
      redraw.Add(now.x0, now.y0, now.x1, now.y1);
      redraw.Add(before.x0, before.y0, before.x1, before.y1);
    }
  }
  std::swap(previous_, current_);
  valid_ = true;
  clear_ = clear;
  textureGeneration_ = textureGeneration;

  // In framebuffer pixels, whole and inside the target.
  const int px0 = std::clamp(static_cast<int>(std::floor((redraw.x0 - origin.x) * scale.x)), 0, width);
  const int py0 = std::clamp(static_cast<int>(std::floor((redraw.y0 - origin.y) * scale.y)), 0, height);
  const int px1 = std::clamp(static_cast<int>(std::ceil((redraw.x1 - origin.x) * scale.x)), 0, width);
  const int py1 = std::clamp(static_cast<int>(std::ceil((redraw.y1 - origin.y) * scale.y)), 0, height);
  lastRedrawn_ = redraw.empty() ? 0 : static_cast<std::int64_t>(px1 - px0) * (py1 - py0);

  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (lastRedrawn_ > 0) {
    gl_.Viewport(0, 0, width, height);
    gl_.Enable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: rows 100 to 150 of a 720 high target give y 570 and height
    // 50.
    gl_.Scissor(px0, height - py1, px1 - px0, py1 - py0);
    gl_.ClearColor(clear.r, clear.g, clear.b, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.Disable(GL_SCISSOR_TEST);
    // Commands outside the redrawn box end up with an empty clip and are skipped.
    const ImVec4 keep((px0 / scale.x) + origin.x, (py0 / scale.y) + origin.y, (px1 / scale.x) + origin.x,
                      (py1 / scale.y) + origin.y);
    for (int l = 0; l < data.CmdListsCount; ++l)
      for (ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer) {
        // Narrowed after hashing, since the hash includes the clip rectangle and must not depend
        // on the redrawn box.
        ImVec4& c = cmd.ClipRect;
        c = {std::max(c.x, keep.x), std::max(c.y, keep.y), std::min(c.z, keep.z), std::min(c.w, keep.w)};
      }
    ImGui_ImplOpenGL3_RenderDrawData(&data);
  }
  // Copied even when nothing changed, because the window's back buffer need not hold the last
  // frame after a swap.
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace engine::gl
