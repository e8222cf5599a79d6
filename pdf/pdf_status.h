// The outcome of a PDF writer call: empty when it succeeded, else one line
// naming the cause.
#pragma once

#include <string>
#include <utility>

struct PPPdfStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  static PPPdfStatus failure(std::string why) { return PPPdfStatus{std::move(why)}; }
};
