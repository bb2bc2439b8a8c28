// A small glTF 2.0 document for tests: one textured quad lying flat (y = 0,
// 2 m square), its texture two texels wide (left half red, right half
// green). Tests edit the JSON to make faulty files.
#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

inline std::string Base64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
    out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    const uint32_t v = uint8_t(bytes[i]) << 16;
    out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8;
    out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
  }
  return out;
}

inline std::string PngBytes(int w, int h, const std::vector<uint8_t>& rgba) {
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

inline nlohmann::json TexturedQuadGltf() {
  const float pos[] = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1};
  const float nor[] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
  const float uv[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const uint16_t idx[] = {0, 2, 1, 0, 3, 2};
  std::string buffer;
  auto add = [&](const void* p, size_t n) {
    const size_t at = buffer.size();
    buffer.append(static_cast<const char*>(p), n);
    return at;
  };
  const size_t pAt = add(pos, sizeof pos), nAt = add(nor, sizeof nor), uAt = add(uv, sizeof uv), iAt = add(idx, sizeof idx);
  using nlohmann::json;
  json views = json::array({{{"buffer", 0}, {"byteOffset", pAt}, {"byteLength", sizeof pos}},
                            {{"buffer", 0}, {"byteOffset", nAt}, {"byteLength", sizeof nor}},
                            {{"buffer", 0}, {"byteOffset", uAt}, {"byteLength", sizeof uv}},
                            {{"buffer", 0}, {"byteOffset", iAt}, {"byteLength", sizeof idx}}});
  json accessors = json::array(
      {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}, {"min", {-1, 0, -1}}, {"max", {1, 0, 1}}},
       {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
       {{"bufferView", 2}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
       {{"bufferView", 3}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}});
  const std::vector<uint8_t> texels = {255, 0, 0, 255, 0, 255, 0, 255};
  return {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Quad"}, {"mesh", 0}, {"translation", {0, 0, 0}}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}, {"material", 0}}}}}}},
      {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 1}}, {"baseColorTexture", {{"index", 0}}}}}}}},
      {"textures", {{{"source", 0}, {"sampler", 0}}}},
      {"samplers", {{{"magFilter", 9728}, {"minFilter", 9728}}}},
      {"images", {{{"uri", "data:image/png;base64," + Base64(PngBytes(2, 1, texels))}}}},
      {"accessors", accessors},
      {"bufferViews", views},
      {"buffers", {{{"byteLength", buffer.size()}, {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}}},
  };
}

}  // namespace testing_support
