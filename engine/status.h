// What came of an operation that can fail: nothing when it succeeded, else
// its cause as one line of text. Every layer reports failures through it; the
// command line turns it into its one line and exit status, the preview into a
// message box.
#pragma once

#include <string>
#include <utility>

struct [[nodiscard]] PPStatus {
  std::string error;  // empty: it succeeded

  bool ok() const { return error.empty(); }
  // True when it succeeded, as std::expected reads.
  explicit operator bool() const { return ok(); }
  static PPStatus success() { return {}; }
  static PPStatus failure(std::string why) { return PPStatus{std::move(why)}; }
};
