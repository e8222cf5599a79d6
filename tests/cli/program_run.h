// Running the program as a user would, from a shell, in tests.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/scratch.h"

namespace cli_test {

namespace fs = std::filesystem;

struct Result {
  int status;  // the shell's exit status; -1 when it was killed
  std::string out, err;
  bool killed = false;  // past the deadline, with everything it started
  int signal = 0;  // the signal the shell (or the program it became by exec) died of
};

// What a run may do: a fault that writes without end or never ends fails
// the test at once instead of filling the disk.
struct Limits {
  rlim_t fileBytes = rlim_t{512} << 20;  // no file grows past this (SIGXFSZ)
  std::chrono::milliseconds deadline = std::chrono::seconds(60);
};

// How the shell starts the program.
struct Shell {
  std::string program = "sh";  // the shell that runs the command line
  std::string before;          // shell commands before the program's (ulimit, trap)
  std::string env;             // NAME=VALUE words before the program
  std::string launcher;        // a command the program runs under (timeout 60)
  std::string stdoutTo;        // standard output's file; empty: captured
  std::string stdinFrom;       // standard input's redirection ("</dev/zero",
                               // "<&0"); empty: from the input given
  Limits limits;
};

inline std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The folder of this test process's runs, removed when the process ends.
inline fs::path runFolder() {
  static const support::ScratchFolder folder("cli-");
  return folder.path();
}

// The parent of process `pid`, read from /proc; 0 when it is gone.
inline pid_t parentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name = line.rfind(')');  // the name may hold spaces and ')'
  if (name == std::string::npos) return 0;
  std::istringstream fields(line.substr(name + 1));
  char state = 0;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent;
}

// Kills `root` and every process descended from it, also those in process
// groups of their own (timeout makes one): each is stopped as it is found,
// so that none starts another unseen, then all are killed.
inline void killTree(pid_t root) {
  std::set<pid_t> tree{root};
  kill(root, SIGSTOP);
  for (std::size_t known = 0; known != tree.size();) {
    known = tree.size();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      const pid_t pid = std::atoi(entry.path().filename().c_str());
      if (pid > 0 && tree.count(pid) == 0 && tree.count(parentOf(pid)) != 0) {
        kill(pid, SIGSTOP);
        tree.insert(pid);
      }
    }
  }
  for (const pid_t pid : tree) kill(pid, SIGKILL);
}

// Waits for the shell `child`; past the deadline kills it with all it
// started and fails the test. Returns the wait status, -1 when killed.
inline int awaitShell(pid_t child, const Limits& limits, const std::string& what, bool& killed) {
  const auto end = std::chrono::steady_clock::now() + limits.deadline;
  int raw = 0;
  for (;;) {
    const pid_t done = waitpid(child, &raw, WNOHANG);
    if (done == child) return raw;
    if (done < 0 && errno != EINTR) {
      ADD_FAILURE() << "lost the shell of " << what;
      return -1;
    }
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  killTree(child);
  while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
  }
  killed = true;
  ADD_FAILURE() << "killed after " << limits.deadline.count() << " ms, the runner's deadline: "
                << what;
  return -1;
}

// Runs the file `script` with the shell within the limits; its standard
// output and error from the files `out` and `err`.
inline Result runScript(const Shell& shell, const fs::path& script, const fs::path& out,
                        const fs::path& err) {
  const pid_t child = fork();
  if (child == 0) {
    rlimit files{};
    getrlimit(RLIMIT_FSIZE, &files);
    files.rlim_cur = files.rlim_max = std::min(files.rlim_max, shell.limits.fileBytes);
    setrlimit(RLIMIT_FSIZE, &files);
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);  // as from a terminal, whatever the test process set
    execlp(shell.program.c_str(), shell.program.c_str(), script.c_str(), nullptr);
    _exit(127);
  }
  Result result{-1, "", "", false};
  if (child < 0) {
    ADD_FAILURE() << "cannot start " << shell.program;
    return result;
  }
  const int raw = awaitShell(child, shell.limits, slurp(script), result.killed);
  result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.signal = raw != -1 && !result.killed && WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  result.out = slurp(out);
  result.err = slurp(err);
  return result;
}

// Runs the shell's lines `commands` (their own standard output and error
// captured) as runIn does the program.
inline Result runCommands(const Shell& shell, const std::string& commands) {
  const fs::path dir = runFolder();
  const fs::path out = dir / "stdout", err = dir / "stderr", script = dir / "command";
  fs::remove(out);
  std::ofstream(script) << "exec >'" << out.string() << "' 2>'" << err.string() << "'\n"
                        << commands << "\n";
  return runScript(shell, script, out, err);
}

// Runs the program with `args` (shell words) and standard input from `input`.
inline Result runIn(const Shell& shell, const std::string& args, const std::string& input = "") {
  const fs::path dir = runFolder();
  const fs::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr",
                 script = dir / "command";
  { std::ofstream(in, std::ios::binary) << input; }
  fs::remove(out);
  const std::string stdoutTo = shell.stdoutTo.empty() ? out.string() : shell.stdoutTo;
  {
    std::ofstream(script) << shell.before << "\nQT_QPA_PLATFORM=offscreen FOLIOSCOPE_PDF_DIR='"
                          << dir.string() << "' " << shell.env << " " << shell.launcher
                          << " '" FOLIOSCOPE_PROGRAM "' "
                          << args << " "
                          << (shell.stdinFrom.empty() ? "<'" + in.string() + "'" : shell.stdinFrom)
                          << " >'" << stdoutTo << "' 2>'"
                          << err.string() << "'\n";
  }
  return runScript(shell, script, out, err);
}

inline Result run(const std::string& args, const std::string& input = "") {
  return runIn(Shell{}, args, input);
}

inline fs::path temp(const std::string& name) {
  return fs::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name);
}

inline std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace cli_test
