// adreport: the ad figures of analytics files as an HTML page or JSON. See
// tools/adreport/cli.h for the command line.

#include <iostream>

#include "tools/adreport/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return adreport::RunAdreport(args, std::cout, std::cerr);
}
