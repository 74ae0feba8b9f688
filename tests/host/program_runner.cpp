/*
 * Starts a program as a child process, gathers what it prints and reports how it ended. On the
 * pipe path the child is forked, both pipes are read to their end, and only then is it reaped, so
 * a child with much to print does not hang on a full pipe. The terminal path reads one merged
 * stream instead. The interrupted run fills the stdout pipe beforehand, which holds the child at a
 * known line while the signal is sent.
 */
#include "tests/host/program_runner.hpp"

#include "tests/support/temp_dir.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace pixmura::testing {

namespace {

// The pointers borrow the strings' memory, so `program` and `args` must outlive the result. execvp
// needs the closing null pointer.
std::vector<char*> argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> out{const_cast<char*>(program.c_str())};
  for (const auto& a : args) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void execute(const std::string& program, const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& environment) {
  // Set after the fork, so the parent's own environment stays as it is; 1 replaces an inherited
  // value.
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  auto arguments = argv(program, args);
  execvp(program.c_str(), arguments.data());
  // Reached only when execvp fails. _exit skips the static destructors copied from the parent,
  // among them the one for testRegistry()'s folder, which the parent still uses.
  _exit(127);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int exitCodeOf(pid_t pid) {
  const int status = waitFor(pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child can be reaped once, so both fields come from one status: exit(3) gives 3 and 0, death by
// SIGINT gives -1 and 2.
void endWith(pid_t pid, ProgramResult& result) {
  const int status = waitFor(pid);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.endedBySignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Reads both pipes to their end.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
  // Polling both keeps the child from blocking on one full pipe while the other is read.
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&out, &err};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A pipe that has hung up may still hold bytes, so it is read until read returns 0.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe goes on alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// Fills the pipe so that `room` bytes are left; its capacity.
int fillLeaving(int writeEnd, int room) {
  // The kernel may round the size up, so the returned capacity counts, not 4096.
  const int capacity = fcntl(writeEnd, F_SETPIPE_SZ, 4096);
  if (capacity < room) throw std::runtime_error("pipe size");
  const std::string filler(static_cast<std::size_t>(capacity - room), '.');
  if (write(writeEnd, filler.data(), filler.size()) != static_cast<ssize_t>(filler.size()))
    throw std::runtime_error("pipe fill");
  return capacity;
}

// Waits until the pipe holds `count` bytes.
void waitUntilHolding(int readEnd, int count) {
  // FIONREAD counts the bytes without taking them out; 20000 rounds of a millisecond give up after
  // some 20 seconds.
  for (int waited = 0; waited < 20000; ++waited) {
    int held = 0;
    if (ioctl(readEnd, FIONREAD, &held) == 0 && held >= count) return;
    usleep(1000);
  }
  throw std::runtime_error("the program did not write what was expected");
}
}  // namespace

std::string pixmuraProgram() { return PIXMURA_PROGRAM; }
std::string hostScriptsDir() { return PIXMURA_HOST_SCRIPTS_DIR; }
std::string closeWindowProgram() { return PIXMURA_CLOSE_WINDOW; }

namespace {

// The read ends belong to the receiver until drain() closes them; endWith() reaps `pid`.
struct Started {
  pid_t pid;
  int out, err;
};

// `prepareOut` may write into the stdout pipe before the program starts.
Started start(const std::string& program, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& environment,
              const std::function<void(int writeEnd)>& prepareOut = {}) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  if (prepareOut) prepareOut(outPipe[1]);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]);
    close(errPipe[0]);
    execute(program, args, environment);
  }
  // While the parent held a write end, drain() would never see the end of the pipe.
  close(outPipe[1]);
  close(errPipe[1]);
  return {pid, outPipe[0], errPipe[0]};
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment) {
  const Started started = start(program, args, environment);
  ProgramResult result;
  drain(started.out, started.err, result.out, result.err);
  endWith(started.pid, result);
  return result;
}

ProgramResult runPixmuraInterrupted(const std::vector<std::string>& args, const std::string& before,
                                    int signal) {
  // Room for `before` and one byte: a line is written whole or waits.
  const int room = static_cast<int>(before.size()) + 1;
  int capacity = 0;
  const Started started = start(pixmuraProgram(), args, {{"PIXMURA_REGISTRY", testRegistry()}},
                                [&](int writeEnd) { capacity = fillLeaving(writeEnd, room); });
  // With a capacity of 4096 and 10 bytes in `before`, room is 11 and the filler 4085, so this
  // waits for 4095 bytes. The signal must go out before drain(), whose first read makes room for
  // the waiting line.
  waitUntilHolding(started.out, capacity - room + static_cast<int>(before.size()));
  kill(started.pid, signal);
  ProgramResult result;
  drain(started.out, started.err, result.out, result.err);
  result.out.erase(0, static_cast<std::size_t>(capacity - room));
  endWith(started.pid, result);
  return result;
}

std::string testRegistry() {
  // One folder per test program, removed when it exits.
  static const TempDir folder;
  return folder.file("registry");
}

ProgramResult runPixmura(const std::vector<std::string>& args,
                         std::map<std::string, std::string> environment) {
  // Keeps a registry the caller has chosen.
  environment.try_emplace("PIXMURA_REGISTRY", testRegistry());
  return runProgram(pixmuraProgram(), args, environment);
}

std::string runPixmuraOnTerminal(const std::vector<std::string>& args, int columns,
                                 int& exitCode) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  int master = -1;
  // The terminal becomes the child's stdin, stdout and stderr, so its errors are mixed into the
  // returned text.
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) execute(pixmuraProgram(), args, {{"PIXMURA_REGISTRY", testRegistry()}});
  std::string all;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) all.append(buffer, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO once the program has closed the terminal
  }
  close(master);
  exitCode = exitCodeOf(pid);
  return all;
}

bool programExists(const std::string& name) {
  return runProgram("sh", {"-c", "command -v " + name + " >/dev/null"}).exitCode == 0;
}

}  // namespace pixmura::testing
