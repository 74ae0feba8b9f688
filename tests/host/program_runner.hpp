#pragma once
// Runs the pixmura program as a user does and collects what it prints.
#include <map>
#include <string>
#include <vector>

namespace pixmura::testing {

struct ProgramResult {
  int exitCode = -1;  // -1 when it did not exit normally
  int endedBySignal = 0;
  std::string out;
  std::string err;
};

// The built pixmura program.
std::string pixmuraProgram();
// The program that closes a window by its title (close_window.cpp); empty when
// it could not be built.
std::string closeWindowProgram();
// The folder of the host tests' Lua scripts.
std::string hostScriptsDir();

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment = {});
// Registers into a registry file of this test program's own unless told otherwise.
ProgramResult runPixmura(const std::vector<std::string>& args,
                         std::map<std::string, std::string> environment = {});
std::string testRegistry();

// Runs it on a pseudo-terminal of the given width; everything it wrote there.
std::string runPixmuraOnTerminal(const std::vector<std::string>& args, int columns,
                                 int& exitCode);

// Runs it with stdout piped into a pipe so nearly full that once it has written
// `before` its next line waits; then sends `signal`, and lets it go on. The
// signal arrives after `before` and before the line that follows it.
ProgramResult runPixmuraInterrupted(const std::vector<std::string>& args, const std::string& before,
                                    int signal);

bool programExists(const std::string& name);

}  // namespace pixmura::testing
