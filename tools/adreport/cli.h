// adreport: turns analytics files into one HTML page of ad figures, or the
// same figures as JSON.
//
//   adreport [--json] [--out FILE] [--set NAME] PATH... [--set NAME PATH...]...
//
// A PATH is an analytics file or a data folder (its rotated files, oldest
// first, then analytics.jsonl). Each --set starts a set of its own, shown
// side by side with the others; without one, all paths form one set. The
// page or the JSON goes to --out, or to standard output. Every line that is
// skipped (a torn line, a line that is not a record, an unknown event, a file
// that cannot be read) is named on standard error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/adreport/figures.h"

namespace adreport {

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 2;  // bad usage, or nothing readable

// A named set of paths as the command line gives them.
struct InputSet {
  std::string name;
  std::vector<std::string> paths;
};

// Reads the analytics files of a set's paths, folders expanded.
std::vector<LoadedFile> LoadSet(const InputSet& set);

int RunAdreport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace adreport
