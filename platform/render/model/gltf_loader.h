// Loads glTF 2.0 models (.gltf with embedded or neighbouring buffers, or
// .glb) through tinygltf into ModelData: triangle meshes with positions,
// normals and texture coordinates, base-colour factors and textures, and the
// node tree. Anything it cannot draw faithfully is refused with one error
// line naming the file and the fault, never a crash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/image_limits.h"
#include "platform/render/model/model_data.h"

namespace engine {

struct ModelLoad {
  std::optional<ModelData> model;
  std::string error;  // set when model is empty
};

// `folder` is where relative buffer and image files are looked for; a URI
// that leaves it is refused.
ModelLoad LoadGltfBytes(std::string_view bytes, const std::filesystem::path& folder, const std::string& name,
                        const ImageLimits& limits = {});
ModelLoad LoadGltfFile(const std::filesystem::path& file, const ImageLimits& limits = {});

}  // namespace engine
