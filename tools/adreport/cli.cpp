#include "tools/adreport/cli.h"

#include <fstream>
#include <ostream>

#include "tools/adreport/figures_json.h"
#include "tools/adreport/report_page.h"

namespace adreport {

namespace {

constexpr const char* kUsage = "usage: adreport [--json] [--out FILE] [--set NAME] PATH... [--set NAME PATH...]...";

}  // namespace

std::vector<LoadedFile> LoadSet(const InputSet& set) {
  std::vector<LoadedFile> files;
  for (const std::string& path : set.paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      const auto found = engine::AnalyticsFilesIn(path);
      if (found.empty()) {
        LoadedFile none{path, {}};
        none.read.error = "no analytics files in this folder";
        files.push_back(std::move(none));
      }
      for (const auto& file : found) files.push_back({file.string(), engine::ReadAnalyticsFile(file)});
    } else {
      files.push_back({path, engine::ReadAnalyticsFile(path)});
    }
  }
  return files;
}

int RunAdreport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  std::string outFile;
  std::vector<InputSet> sets;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kUsage << "\n";
      return kExitOk;
    }
    if (a == "--json") {
      json = true;
    } else if (a == "--out" || a == "--set") {
      if (i + 1 >= args.size()) {
        err << "adreport: " << a << " needs a value\n" << kUsage << "\n";
        return kExitError;
      }
      if (a == "--out")
        outFile = args[++i];
      else
        sets.push_back({args[++i], {}});
    } else if (a.starts_with("--")) {
      err << "adreport: unknown option " << a << "\n" << kUsage << "\n";
      return kExitError;
    } else {
      if (sets.empty()) sets.push_back({"all sessions", {}});
      sets.back().paths.push_back(a);
    }
  }
  if (sets.empty()) {
    err << "adreport: no analytics file or folder given\n" << kUsage << "\n";
    return kExitError;
  }

  std::vector<SetFigures> figures;
  std::vector<std::string> problems;
  int64_t records = 0;
  for (const InputSet& set : sets) {
    if (set.paths.empty()) {
      err << "adreport: set \"" << set.name << "\" has no file or folder\n";
      return kExitError;
    }
    const std::vector<LoadedFile> files = LoadSet(set);
    figures.push_back(ComputeFigures(set.name, files));
    records += figures.back().records;
    for (auto& p : Problems(files, figures.back())) problems.push_back(sets.size() > 1 ? set.name + ": " + p : p);
  }
  for (const auto& p : problems) err << "adreport: " << p << "\n";
  if (records == 0) {
    err << "adreport: no analytics record in the input\n";
    return kExitError;
  }

  const std::string text = json ? FiguresJson(figures).dump(2) + "\n" : ReportPage(figures, problems);
  if (outFile.empty()) {
    out << text;
    return kExitOk;
  }
  std::ofstream file(outFile, std::ios::binary);
  file << text;
  if (!file.flush()) {
    err << "adreport: cannot write " << outFile << "\n";
    return kExitError;
  }
  return kExitOk;
}

}  // namespace adreport
