#include "platform/render/model/gltf_loader.h"

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Images go through the game's own decoders and limits, not tinygltf's.
struct ImageSink {
  ImageLimits limits;
  std::vector<TextureRef> images;
};

bool DecodeModelImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                      const unsigned char* bytes, int size, void* user) {
  auto& sink = *static_cast<ImageSink*>(user);
  std::string error;
  TextureRef t = DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)),
                             &error, image->name, sink.limits);
  if (!t) {
    if (err) *err += "image " + std::to_string(index) + ": " + error;
    return false;
  }
  image->width = t->width;
  image->height = t->height;
  if (sink.images.size() <= static_cast<size_t>(index)) sink.images.resize(static_cast<size_t>(index) + 1);
  sink.images[static_cast<size_t>(index)] = std::move(t);
  return true;
}

// File access for external buffers and images: only files inside the model's folder.
bool Inside(const fs::path& folder, const std::string& file) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  const fs::path target = fs::weakly_canonical(fs::path(file), ec);
  if (ec) return false;
  auto b = base.begin(), t = target.begin();
  for (; b != base.end(); ++b, ++t)
    if (t == target.end() || *b != *t) return false;
  return true;
}

bool FileExistsInside(const std::string& file, void* user) {
  return Inside(*static_cast<fs::path*>(user), file) && fs::is_regular_file(file);
}

std::string ExpandNothing(const std::string& path, void*) { return path; }

bool ReadInside(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
  if (!Inside(*static_cast<fs::path*>(user), file)) {
    if (err) *err += "'" + file + "' is outside the model's folder";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (err) *err += "cannot read '" + file + "'";
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are read-only";
  return false;
}

// External files a .gltf names must lie inside its folder; data URIs are fine.
std::string CheckUris(std::string_view bytes, const fs::path& folder) {
  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return {};  // tinygltf reports the parse error
  for (const char* list : {"buffers", "images"}) {
    const auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) continue;
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& entry = (*it)[i];
      if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
      const std::string uri = entry["uri"].get<std::string>();
      if (uri.rfind("data:", 0) == 0) continue;
      if (fs::path(uri).is_absolute() || !Inside(folder, (folder / uri).string()))
        return std::string(list, std::strlen(list) - 1) + " " + std::to_string(i) + ": '" + uri +
               "' is outside the model's folder";
    }
  }
  return {};
}

Mat4 NodeMatrix(const tinygltf::Node& n) {
  Mat4 m;
  if (n.matrix.size() == 16) {
    for (int i = 0; i < 16; ++i) m.m[static_cast<size_t>(i)] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    return m;
  }
  Vector3 t = Vector3::zero(), s = Vector3::one();
  Quaternion r = Quaternion::identity();
  if (n.translation.size() == 3) t = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
  if (n.scale.size() == 3) s = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
  if (n.rotation.size() == 4)
    r = Quaternion{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])};
  return Mat4::TRS(t, r, s);
}

// Reads an accessor's elements as floats (or integers for indices), checking
// every index and byte range against the buffers first.
class AccessorReader {
 public:
  explicit AccessorReader(const tinygltf::Model& m) : m_(m) {}

  std::string Floats(int index, int components, std::vector<float>& out) const {
    const tinygltf::Accessor* a = nullptr;
    const unsigned char* data = nullptr;
    size_t stride = 0;
    if (std::string e = Locate(index, a, data, stride); !e.empty()) return e;
    if (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type)) != components)
      return "accessor " + std::to_string(index) + " is not " + std::to_string(components) + " floats";
    out.resize(a->count * static_cast<size_t>(components));
    for (size_t i = 0; i < a->count; ++i)
      std::memcpy(&out[i * static_cast<size_t>(components)], data + i * stride, sizeof(float) * static_cast<size_t>(components));
    return {};
  }

  std::string Indices(int index, std::vector<uint32_t>& out) const {
    const tinygltf::Accessor* a = nullptr;
    const unsigned char* data = nullptr;
    size_t stride = 0;
    if (std::string e = Locate(index, a, data, stride); !e.empty()) return e;
    if (a->type != TINYGLTF_TYPE_SCALAR) return "index accessor " + std::to_string(index) + " is not scalar";
    out.resize(a->count);
    for (size_t i = 0; i < a->count; ++i) {
      const unsigned char* p = data + i * stride;
      switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); out[i] = v; break; }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
        default: return "index accessor " + std::to_string(index) + " has a non-integer type";
      }
    }
    return {};
  }

 private:
  std::string Locate(int index, const tinygltf::Accessor*& a, const unsigned char*& data, size_t& stride) const {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size()) return name + " is out of range";
    a = &m_.accessors[static_cast<size_t>(index)];
    if (a->sparse.isSparse) return name + " is sparse (not supported)";
    if (a->bufferView < 0 || static_cast<size_t>(a->bufferView) >= m_.bufferViews.size())
      return name + " names buffer view " + std::to_string(a->bufferView) + ", which is out of range";
    const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a->bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m_.buffers.size())
      return "buffer view " + std::to_string(a->bufferView) + " names a buffer that is out of range";
    const tinygltf::Buffer& b = m_.buffers[static_cast<size_t>(v.buffer)];
    const int elementSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a->componentType)) *
                            tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type));
    if (elementSize <= 0) return name + " has an unknown element type";
    stride = v.byteStride ? v.byteStride : static_cast<size_t>(elementSize);
    if (stride < static_cast<size_t>(elementSize)) return name + " has a stride shorter than its element";
    if (v.byteOffset > b.data.size() || v.byteLength > b.data.size() - v.byteOffset)
      return "buffer view " + std::to_string(a->bufferView) + " points outside its buffer";
    const size_t need = a->count == 0 ? 0 : a->byteOffset + (a->count - 1) * stride + static_cast<size_t>(elementSize);
    if (a->byteOffset > v.byteLength || need > v.byteLength) return name + " points outside its buffer view";
    data = b.data.data() + v.byteOffset + a->byteOffset;
    return {};
  }

  const tinygltf::Model& m_;
};

std::string ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::vector<TextureRef>& images,
                          ModelPrimitive& out) {
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return "only triangle meshes are drawn";
  const AccessorReader read(m);
  auto attribute = [&](const char* key) {
    auto it = p.attributes.find(key);
    return it == p.attributes.end() ? -1 : it->second;
  };
  const int posIndex = attribute("POSITION");
  if (posIndex < 0) return "a primitive has no POSITION";
  std::vector<float> pos, nor, uv;
  if (std::string e = read.Floats(posIndex, 3, pos); !e.empty()) return e;
  const size_t count = pos.size() / 3;
  if (int i = attribute("NORMAL"); i >= 0)
    if (std::string e = read.Floats(i, 3, nor); !e.empty()) return e;
  if (int i = attribute("TEXCOORD_0"); i >= 0)
    if (std::string e = read.Floats(i, 2, uv); !e.empty()) return e;
  if ((!nor.empty() && nor.size() != count * 3) || (!uv.empty() && uv.size() != count * 2))
    return "a primitive's attributes differ in length";
  std::vector<uint32_t> indices;
  if (p.indices >= 0) {
    if (std::string e = read.Indices(p.indices, indices); !e.empty()) return e;
  } else {
    indices.resize(count);
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
  }
  if (indices.size() % 3) return "a primitive's index count is not a multiple of 3";
  for (uint32_t i : indices)
    if (i >= count) return "index " + std::to_string(i) + " is out of range (" + std::to_string(count) + " vertices)";
  out.mesh.vertices.resize(count);
  for (size_t i = 0; i < count; ++i) {
    MeshVertex& v = out.mesh.vertices[i];
    std::memcpy(v.position, &pos[i * 3], sizeof v.position);
    if (!nor.empty()) std::memcpy(v.normal, &nor[i * 3], sizeof v.normal);
    else v.normal[0] = 0, v.normal[1] = 1, v.normal[2] = 0;
    if (!uv.empty()) std::memcpy(v.uv, &uv[i * 2], sizeof v.uv);
    else v.uv[0] = v.uv[1] = 0;
  }
  out.mesh.indices = std::move(indices);
  if (p.material >= 0) {
    if (static_cast<size_t>(p.material) >= m.materials.size()) return "material " + std::to_string(p.material) + " is out of range";
    const auto& material = m.materials[static_cast<size_t>(p.material)];
    out.doubleSided = material.doubleSided;
    const auto& pbr = material.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      out.baseColor = {float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]), float(pbr.baseColorFactor[2]),
                       float(pbr.baseColorFactor[3])};
    if (const int t = pbr.baseColorTexture.index; t >= 0) {
      if (static_cast<size_t>(t) >= m.textures.size()) return "texture " + std::to_string(t) + " is out of range";
      const int source = m.textures[static_cast<size_t>(t)].source;
      if (source < 0 || static_cast<size_t>(source) >= images.size() || !images[static_cast<size_t>(source)])
        return "texture " + std::to_string(t) + " names a missing image";
      out.image = source;
    }
  }
  return {};
}

std::string Convert(const tinygltf::Model& m, std::vector<TextureRef> images, ModelData& out) {
  if (m.asset.version.rfind("2.", 0) != 0) return "glTF version '" + m.asset.version + "' is not 2.x";
  out.images = std::move(images);
  out.images.resize(m.images.size());
  std::vector<std::vector<int>> meshPrimitives(m.meshes.size());
  for (size_t i = 0; i < m.meshes.size(); ++i)
    for (const tinygltf::Primitive& p : m.meshes[i].primitives) {
      ModelPrimitive prim;
      if (std::string e = ReadPrimitive(m, p, out.images, prim); !e.empty())
        return "mesh " + std::to_string(i) + ": " + e;
      meshPrimitives[i].push_back(static_cast<int>(out.primitives.size()));
      out.primitives.push_back(std::move(prim));
    }
  const int nodeCount = static_cast<int>(m.nodes.size());
  std::vector<int> parents(m.nodes.size(), -1);
  for (int i = 0; i < nodeCount; ++i) {
    const tinygltf::Node& n = m.nodes[static_cast<size_t>(i)];
    ModelNode node{n.name, NodeMatrix(n), {}, {}};
    if (n.mesh >= 0) {
      if (n.mesh >= static_cast<int>(m.meshes.size())) return "node " + std::to_string(i) + " names a mesh out of range";
      node.primitives = meshPrimitives[static_cast<size_t>(n.mesh)];
    }
    for (int c : n.children) {
      if (c < 0 || c >= nodeCount) return "node " + std::to_string(i) + " names a child out of range";
      if (parents[static_cast<size_t>(c)] != -1 || c == i) return "node " + std::to_string(c) + " has two parents";
      parents[static_cast<size_t>(c)] = i;
      node.children.push_back(c);
    }
    out.nodes.push_back(std::move(node));
  }
  // A cycle leaves every node of it with a parent, so no root reaches it;
  // roots must be parentless, which rules cycles out of what is drawn.
  if (!m.scenes.empty()) {
    const size_t scene = m.defaultScene >= 0 ? static_cast<size_t>(m.defaultScene) : 0;
    if (scene >= m.scenes.size()) return "the default scene is out of range";
    for (int r : m.scenes[scene].nodes) {
      if (r < 0 || r >= nodeCount) return "the scene names a node out of range";
      if (parents[static_cast<size_t>(r)] != -1) return "scene node " + std::to_string(r) + " is also a child";
      out.roots.push_back(r);
    }
  } else {
    for (int i = 0; i < nodeCount; ++i)
      if (parents[static_cast<size_t>(i)] == -1) out.roots.push_back(i);
  }
  return {};
}

}  // namespace

ModelLoad LoadGltfBytes(std::string_view bytes, const fs::path& folder, const std::string& name,
                        const ImageLimits& limits) {
  ModelLoad result;
  tinygltf::TinyGLTF loader;
  ImageSink sink{limits, {}};
  loader.SetImageLoader(DecodeModelImage, &sink);
  fs::path base = folder;
  loader.SetFsCallbacks({FileExistsInside, ExpandNothing, ReadInside, WriteNothing, &base});
  tinygltf::Model model;
  std::string err, warn;
  const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
  bool ok = false;
  try {
    ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<unsigned>(bytes.size()), folder.string())
                : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()),
                                             folder.string());
  } catch (const std::exception& e) {
    err = e.what();
  }
  auto fail = [&](std::string why) {
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    for (char& c : why)
      if (c == '\n') c = ';';
    result.error = "model '" + name + "': " + why;
    return result;
  };
  if (!binary)
    if (std::string e = CheckUris(bytes, folder); !e.empty()) return fail(e);
  if (!ok) return fail(err.empty() ? "not a glTF file" : err);
  ModelData data;
  if (std::string e = Convert(model, std::move(sink.images), data); !e.empty()) return fail(e);
  result.model = std::move(data);
  return result;
}

ModelLoad LoadGltfFile(const fs::path& file, const ImageLimits& limits) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "model '" + file.string() + "': cannot read the file"};
  std::ostringstream text;
  text << in.rdbuf();
  return LoadGltfBytes(text.str(), file.parent_path(), file.string(), limits);
}

std::vector<ModelPart> FlattenModel(const ModelData& model, const std::string& node) {
  std::vector<ModelPart> parts;
  // Depth-first from the chosen start nodes; the visited set guards against
  // a node reached twice.
  std::vector<char> seen(model.nodes.size(), 0);
  auto walk = [&](auto& self, int index, const Mat4& parent) -> void {
    if (seen[static_cast<size_t>(index)]) return;
    seen[static_cast<size_t>(index)] = 1;
    const ModelNode& n = model.nodes[static_cast<size_t>(index)];
    const Mat4 here = parent * n.local;
    for (int p : n.primitives) parts.push_back({p, here});
    for (int c : n.children) self(self, c, here);
  };
  if (node.empty()) {
    for (int r : model.roots) walk(walk, r, Mat4{});
    return parts;
  }
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    if (model.nodes[i].name != node) continue;
    seen[i] = 1;
    for (int p : model.nodes[i].primitives) parts.push_back({p, Mat4{}});
    for (int c : model.nodes[i].children) walk(walk, c, Mat4{});
    break;
  }
  return parts;
}

}  // namespace engine
