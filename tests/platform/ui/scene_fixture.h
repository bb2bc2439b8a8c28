// A fresh engine whose assets folder is a temporary directory, so a test can
// write the scene (and the sounds, textures or animations) it needs.
#pragma once

#include <fstream>
#include <string>

#include "tests/support/engine_fixture.h"

namespace testing_support {

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() : engine(TestOptions(dir.path())), logs(engine.log()) {}

  void Write(const std::filesystem::path& relative, const std::string& text) const {
    const auto p = dir.path() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Writes assets/scenes/<name>.json and loads it as the only scene; returns the loader's error text.
  std::string LoadScene(const std::string& json, const std::string& name = "Test") {
    Write("scenes/" + name + ".json", json);
    return engine.LoadSceneNow(name);
  }

  TempDir dir;
  engine::Engine engine;
  LogCapture logs;
};

}  // namespace testing_support
