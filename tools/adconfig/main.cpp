// adconfig: encrypts, decrypts, applies and checks the game's ad
// configuration files. See tools/adconfig/cli.cpp for the commands.

#include <iostream>

#include "tools/adconfig/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return adconfig::RunAdconfig(args, std::cout, std::cerr);
}
