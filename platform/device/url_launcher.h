#pragma once

// Handing a URL to an external program without a shell.

#include <string>

namespace engine {

// Empty when url may be passed as a program argument; otherwise why not: it
// is empty, starts with '-' (it would read as an option), or holds a control
// character (C0, DEL or C1).
std::string UrlProblem(const std::string& url);

// Runs `program argument` (program found through PATH unless it holds a '/')
// as a detached grandchild, so nothing is left to reap. Returns once the
// program has been started; false with error set when fork or exec failed.
bool LaunchDetached(const std::string& program, const std::string& argument, std::string& error);

}  // namespace engine
