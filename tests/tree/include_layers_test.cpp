// Reads every #include of the sources and checks it against the layer table
// in docs/architecture.md: a file may include its own folder and the folders
// of a lower rank, never one of its own rank or above, and no other folder's
// *_internal.h. Every subfolder of platform/, ads/ and core/ has its own row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
  int rank;
  std::string folder;  // "platform/engine/", longest match wins
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The rows of the "Include layers" table: | rank | folder/, folder/ |
std::vector<Layer> ReadLayerTable(const std::string& doc) {
  std::vector<Layer> layers;
  const size_t start = doc.find("### Include layers");
  if (start == std::string::npos) return layers;
  std::istringstream lines(doc.substr(start));
  std::string line;
  static const std::regex row(R"(^\|\s*(\d+)\s*\|([^|]+)\|)");
  static const std::regex folder(R"([a-z_/]+/)");
  bool inTable = false;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, row)) {
      inTable = true;
      const int rank = std::stoi(m[1]);
      const std::string cell = m[2];
      for (auto it = std::sregex_iterator(cell.begin(), cell.end(), folder); it != std::sregex_iterator(); ++it)
        layers.push_back({rank, it->str()});
    } else if (inTable && line.rfind('|', 0) != 0) {
      break;
    }
  }
  return layers;
}

const Layer* LayerOf(const std::vector<Layer>& layers, const std::string& path) {
  const Layer* best = nullptr;
  for (const Layer& l : layers)
    if (path.rfind(l.folder, 0) == 0 && (!best || l.folder.size() > best->folder.size())) best = &l;
  return best;
}

struct Include {
  std::string file;
  int line;
  std::string target;
};

// The quoted includes of the source folders (tests, benchmarks and fuzzers
// may include anything).
std::vector<Include> ReadIncludes(const fs::path& root, std::vector<std::string>& files) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const char* top : {"platform", "ads", "core", "levels", "menus", "app", "tools"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      files.push_back(rel);
      std::istringstream lines(ReadFile(entry.path()));
      std::string line;
      int number = 0;
      while (std::getline(lines, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, include)) out.push_back({rel, number, m[1]});
      }
    }
  }
  return out;
}

// The top folders whose every subfolder must have a row of its own.
bool NeedsOwnRow(const std::string& path) {
  for (const char* top : {"platform/", "ads/", "core/"})
    if (path.rfind(top, 0) == 0) return path.find('/', std::string(top).size()) != std::string::npos;
  return false;
}

// The subfolder a file of platform/, ads/ or core/ sits in: "core/parking/".
std::string Subfolder(const std::string& path) {
  const size_t first = path.find('/');
  return path.substr(0, path.find('/', first + 1) + 1);
}

// Rules of the layer table: returns one text per broken include.
std::vector<std::string> Check(const std::vector<Layer>& layers, const std::vector<Include>& includes,
                               const std::vector<std::string>& files) {
  std::vector<std::string> problems;
  for (const std::string& f : files) {
    const Layer* layer = LayerOf(layers, f);
    if (!layer)
      problems.push_back(f + ": its folder is not in the layer table");
    else if (NeedsOwnRow(f) && layer->folder.size() < Subfolder(f).size())
      problems.push_back(f + ": " + Subfolder(f) + " has no row of its own in the layer table");
  }
  for (const Include& inc : includes) {
    const Layer* from = LayerOf(layers, inc.file);
    const Layer* to = LayerOf(layers, inc.target);
    const std::string where = inc.file + ":" + std::to_string(inc.line) + ": \"" + inc.target + "\"";
    if (!from || !to) continue;  // a local or third-party header, or an unlisted folder (reported above)
    if (to->rank > from->rank)
      problems.push_back(where + " is in a layer above (" + to->folder + " over " + from->folder + ")");
    else if (to->rank == from->rank && to != from)
      problems.push_back(where + " is in another folder of the same rank (" + to->folder + " beside " +
                         from->folder + ")");
    const std::string name = fs::path(inc.target).filename().string();
    const std::string folder = fs::path(inc.target).parent_path().generic_string() + "/";
    if (name.size() > 11 && name.ends_with("_internal.h") && inc.file.rfind(folder, 0) != 0)
      problems.push_back(where + " is another folder's internal header");
  }
  return problems;
}

TEST(IncludeLayers, NoFileIncludesALayerAboveItsOwn) {
  const fs::path root = GAME_SOURCE_DIR;
  const auto layers = ReadLayerTable(ReadFile(root / "docs/architecture.md"));
  ASSERT_FALSE(layers.empty()) << "docs/architecture.md has no \"Include layers\" table";
  std::vector<std::string> files;
  const auto includes = ReadIncludes(root, files);
  ASSERT_GT(includes.size(), 100u);
  const auto problems = Check(layers, includes, files);
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(IncludeLayers, TheRulesCatchUpwardSiblingAndInternalIncludes) {
  const std::vector<Layer> layers = {{0, "platform/engine/"}, {1, "platform/physics/"}, {2, "ads/"},
                                     {3, "core/progress/"}, {3, "core/score/"}, {4, "core/transport/"},
                                     {5, "core/"}};
  const std::vector<std::string> files = {"platform/engine/a.cpp", "ads/b.cpp", "core/progress/c.cpp",
                                          "menus/d.cpp", "core/canvas/e.cpp"};
  const std::vector<Include> includes = {
      {"platform/engine/a.cpp", 3, "platform/physics/collider.h"},          // engine below the rest of platform
      {"ads/b.cpp", 4, "core/score/score_manager.h"},                        // ads below core
      {"core/progress/c.cpp", 5, "ads/config/ad_ids.h"},                     // fine
      {"core/progress/c.cpp", 6, "platform/engine/engine_internal.h"},       // another folder's internals
      {"platform/engine/a.cpp", 7, "platform/engine/engine_internal.h"},     // its own: fine
      {"core/progress/c.cpp", 8, "nlohmann/json.hpp"},                       // not ours: fine
      {"core/progress/c.cpp", 9, "core/transport/game_controller.h"},        // up inside core
      {"core/progress/c.cpp", 10, "core/score/score_manager.h"},             // a sibling of the same rank
      {"core/transport/f.cpp", 11, "core/progress/prefs.h"},                 // down inside core: fine
  };
  const auto problems = Check(layers, includes, files);
  ASSERT_EQ(problems.size(), 7u);
  EXPECT_NE(problems[0].find("menus/d.cpp: its folder is not in the layer table"), std::string::npos);
  EXPECT_NE(problems[1].find("core/canvas/e.cpp: core/canvas/ has no row of its own"), std::string::npos)
      << problems[1];
  EXPECT_NE(problems[2].find("platform/engine/a.cpp:3"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("ads/b.cpp:4"), std::string::npos) << problems[3];
  EXPECT_NE(problems[4].find("internal header"), std::string::npos) << problems[4];
  EXPECT_NE(problems[5].find("core/progress/c.cpp:9"), std::string::npos) << problems[5];
  EXPECT_NE(problems[6].find("same rank"), std::string::npos) << problems[6];
}

// The shipped table itself ranks the folders inside core/: the include that
// once ran from the level timer in the controls up to the transport
// controller is refused.
TEST(IncludeLayers, TheShippedTableRefusesAnUpwardIncludeInsideCore) {
  const auto layers = ReadLayerTable(ReadFile(fs::path(GAME_SOURCE_DIR) / "docs/architecture.md"));
  const std::vector<std::string> files = {"core/controls/timer.cpp", "core/support/helpers.h"};
  const std::vector<Include> includes = {
      {"core/controls/timer.cpp", 1, "core/transport/game_controller.h"},
      {"core/support/helpers.h", 2, "core/vehicles/level_controls.h"},
      {"core/controls/timer.cpp", 3, "core/support/scene_objects.h"},
  };
  const auto problems = Check(layers, includes, files);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("core/controls/timer.cpp:1"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("core/support/helpers.h:2"), std::string::npos) << problems[1];
}

}  // namespace
