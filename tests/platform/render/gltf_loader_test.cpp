// The glTF loader: the shipped models load, the scenes name models and nodes
// that exist, and faulty files are refused with a clear error.
#include "platform/render/model/gltf_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/media/texture.h"
#include "tests/platform/render/gltf_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = GAME_SOURCE_DIR "/assets";

TEST(GltfLoader, ReadsTheQuadWithItsTexture) {
  const engine::ModelLoad load = engine::LoadGltfBytes(testing_support::TexturedQuadGltf().dump(), ".", "quad");
  ASSERT_TRUE(load.model) << load.error;
  const engine::ModelData& m = *load.model;
  ASSERT_EQ(m.primitives.size(), 1u);
  EXPECT_EQ(m.primitives[0].mesh.vertices.size(), 4u);
  EXPECT_EQ(m.primitives[0].mesh.indices.size(), 6u);
  ASSERT_EQ(m.primitives[0].image, 0);
  ASSERT_TRUE(m.images[0]);
  EXPECT_EQ(m.images[0]->width, 2);
  EXPECT_EQ(m.images[0]->pixels[0], 255);  // red texel first
  EXPECT_EQ(m.images[0]->pixels[5], 255);  // then green
  EXPECT_EQ(engine::FlattenModel(m, "Quad").size(), 1u);
  EXPECT_TRUE(engine::FlattenModel(m, "NoSuchNode").empty());
}

struct Refusal {
  const char* what;
  std::function<void(json&)> edit;  // applied to the valid quad
  const char* error;                // part of the error text
};

TEST(GltfLoader, RefusesFaultyFilesWithAClearError) {
  const Refusal cases[] = {
      {"wrong version", [](json& j) { j["asset"]["version"] = "1.0"; }, "version '1.0' is not 2.x"},
      {"index out of range", [](json& j) { j["accessors"][3]["count"] = 6; j["bufferViews"][3]["byteLength"] = 12;
         // indices 0..3 are valid; point the index view at the position floats instead, which read as huge indices
         j["bufferViews"][3]["byteOffset"] = 0; }, "out of range"},
      {"accessor out of range", [](json& j) { j["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }, "accessor"},
      {"accessor longer than its view", [](json& j) { j["accessors"][0]["count"] = 400; }, "outside its buffer view"},
      {"view outside its buffer", [](json& j) { j["bufferViews"][0]["byteOffset"] = 4000; }, "buffer"},
      {"buffer file outside the folder", [](json& j) { j["buffers"][0]["uri"] = "../../../etc/passwd"; }, "outside the model's folder"},
      {"child node out of range", [](json& j) { j["nodes"][0]["children"] = {7}; }, "node"},
      {"material out of range", [](json& j) { j["meshes"][0]["primitives"][0]["material"] = 3; }, "material"},
      {"image that does not decode", [](json& j) { j["images"][0]["uri"] = "data:image/png;base64,AAAAAAAA"; }, "image"},
      {"not triangles", [](json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }, "triangle"},
  };
  for (const Refusal& c : cases) {
    json j = testing_support::TexturedQuadGltf();
    c.edit(j);
    const engine::ModelLoad load = engine::LoadGltfBytes(j.dump(), GAME_SOURCE_DIR "/assets/models", "bad");
    EXPECT_FALSE(load.model) << c.what;
    EXPECT_NE(load.error.find("model 'bad': "), std::string::npos) << c.what << ": " << load.error;
    EXPECT_NE(load.error.find(c.error), std::string::npos) << c.what << ": " << load.error;
    EXPECT_EQ(load.error.find('\n'), std::string::npos) << c.what << ": one line";
  }
  // A file cut short, at several places.
  const std::string good = testing_support::TexturedQuadGltf().dump();
  for (size_t cut : {size_t{0}, size_t{1}, good.size() / 3, good.size() - 2}) {
    const engine::ModelLoad load = engine::LoadGltfBytes(good.substr(0, cut), ".", "cut");
    EXPECT_FALSE(load.model) << "cut at " << cut;
    EXPECT_FALSE(load.error.empty());
  }
  const engine::ModelLoad binary = engine::LoadGltfBytes(std::string("glTF\x02\0\0\0", 8), ".", "short.glb");
  EXPECT_FALSE(binary.model);
  EXPECT_FALSE(engine::LoadGltfFile(GAME_SOURCE_DIR "/assets/models/no_such_model.gltf").model);
}

// Every model and texture that ships loads; every ModelRenderer in the
// scenes and prefabs names a shipped model and, when it names a node, a
// node of that model.
TEST(GltfLoader, EveryShippedModelAndTextureLoadsAndTheScenesNameThem) {
  std::map<std::string, engine::ModelData> models;
  for (const auto& f : fs::directory_iterator(kAssets / "models")) {
    if (f.path().extension() != ".gltf") continue;
    engine::ModelLoad load = engine::LoadGltfFile(f.path());
    ASSERT_TRUE(load.model) << load.error;
    EXPECT_FALSE(engine::FlattenModel(*load.model, "").empty()) << f.path();
    EXPECT_LT(fs::file_size(f.path()), 200u * 1024) << f.path() << " is not small";
    models.emplace(f.path().stem().string(), std::move(*load.model));
  }
  EXPECT_GE(models.size(), 20u);
  for (const auto& f : fs::recursive_directory_iterator(kAssets / "textures")) {
    if (!f.is_regular_file()) continue;
    std::string error;
    EXPECT_TRUE(engine::LoadImageFile(f.path(), &error)) << f.path() << ": " << error;
  }
  int named = 0;
  std::function<void(const json&, const fs::path&)> walk = [&](const json& node, const fs::path& file) {
    if (node.is_object()) {
      if (node.value("type", "") == "ModelRenderer" && node.contains("fields")) {
        const json& fields = node["fields"];
        const std::string model = fields.value("model", ""), part = fields.value("node", "");
        ++named;
        auto it = models.find(model);
        ASSERT_NE(it, models.end()) << file << " names model '" << model << "'";
        if (!part.empty()) { EXPECT_FALSE(engine::FlattenModel(it->second, part).empty()) << file << ": " << model << "/" << part; }
      }
      for (const auto& [k, v] : node.items()) walk(v, file);
    } else if (node.is_array()) {
      for (const auto& v : node) walk(v, file);
    }
  };
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& f : fs::recursive_directory_iterator(kAssets / folder))
      if (f.path().extension() == ".json") walk(json::parse(std::ifstream(f.path())), f.path());
  EXPECT_GT(named, 30);
}

}  // namespace
