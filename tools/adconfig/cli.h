#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace adconfig {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWarnings = 1;  // lint found something
inline constexpr int kExitError = 2;     // bad usage, or a file that cannot be read, decrypted or parsed

// Runs the tool on its arguments (without the program name). Results go to
// out; errors go to err as one line each.
int RunAdconfig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace adconfig
