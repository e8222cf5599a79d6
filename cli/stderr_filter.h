// Libraries beneath the toolkit that write to standard error themselves
// (libpng's "libpng error: ..." on a corrupt image): while a filter lives,
// their lines are kept back and every other line passes on unchanged.
#pragma once

#include <string>
#include <thread>

class PPStderrFilter {
 public:
  PPStderrFilter();
  // Puts standard error back and passes on what is still pending.
  ~PPStderrFilter();
  PPStderrFilter(const PPStderrFilter&) = delete;
  PPStderrFilter& operator=(const PPStderrFilter&) = delete;

 private:
  int original_ = -1;  // standard error as it was
  int pipeRead_ = -1;
  int stopRead_ = -1, stopWrite_ = -1;
  std::thread reader_;
};

// Whether a line written to standard error is a library's own chatter.
bool PPIsLibraryChatter(const std::string& lineStart);
