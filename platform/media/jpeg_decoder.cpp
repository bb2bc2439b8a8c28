#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/media/image_decoders.h"

namespace engine {

namespace {

// Progressive JPEGs of a few hundred bytes can hold hundreds of scans, each a
// pass over every block; real images have a dozen at most.
constexpr int kMaxScans = 100;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void Fail(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are not printed; data cut short is an error, since a truncated
// download would otherwise show as a half-grey picture.
void Warn(j_common_ptr cinfo, int level) {
  if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) Fail(cinfo);
}

void WatchScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxScans);
    std::longjmp(err->jump, 1);
  }
}

// All state lives here so nothing with a destructor sits in the frame that
// longjmp returns to.
struct Decode {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  std::string refusal;
};

// Returns false with err.message (or refusal) set.
bool Run(Decode& d, std::string_view bytes, const ImageLimits& limits, Texture& out, bool headerOnly) {
  if (setjmp(d.err.jump)) return false;
  jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  d.refusal = CheckImageSize(d.cinfo.image_width, d.cinfo.image_height, limits);
  if (!d.refusal.empty()) return false;
  if (d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK) {
    d.refusal = "CMYK images are not supported";
    return false;
  }
  if (headerOnly) {
    out.width = static_cast<int>(d.cinfo.image_width);
    out.height = static_cast<int>(d.cinfo.image_height);
    return true;
  }
  d.cinfo.out_color_space = JCS_EXT_RGBA;
  d.progress.progress_monitor = WatchScans;
  d.cinfo.progress = &d.progress;
  jpeg_start_decompress(&d.cinfo);
  const size_t stride = static_cast<size_t>(d.cinfo.output_width) * 4;
  out.width = static_cast<int>(d.cinfo.output_width);
  out.height = static_cast<int>(d.cinfo.output_height);
  out.pixels.resize(stride * d.cinfo.output_height);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    JSAMPROW row = out.pixels.data() + stride * d.cinfo.output_scanline;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

}  // namespace

namespace {

std::string RunJpeg(std::string_view bytes, const ImageLimits& limits, Texture& out, bool headerOnly) {
  Decode d;
  d.cinfo.err = jpeg_std_error(&d.err.base);
  d.err.base.error_exit = Fail;
  d.err.base.emit_message = Warn;
  d.err.base.output_message = [](j_common_ptr) {};
  jpeg_create_decompress(&d.cinfo);
  const bool ok = Run(d, bytes, limits, out, headerOnly);
  jpeg_destroy_decompress(&d.cinfo);
  if (ok) return {};
  out.pixels = {};
  return d.refusal.empty() ? std::string(d.err.message) : d.refusal;
}

}  // namespace

std::string DecodeJpeg(std::string_view bytes, const ImageLimits& limits, Texture& out) {
  return RunJpeg(bytes, limits, out, false);
}

std::string ReadJpegSize(std::string_view bytes, const ImageLimits& limits, Texture& out) {
  return RunJpeg(bytes, limits, out, true);
}

}  // namespace engine
