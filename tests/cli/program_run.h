// Running the program as a user would, from a shell, in tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cli_test {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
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
};

inline std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The folder of this test process's files.
inline fs::path runFolder() {
  const fs::path dir = fs::path(testing::TempDir()) / ("cli-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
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
  const int raw = std::system((shell.program + " '" + script.string() + "'").c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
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
