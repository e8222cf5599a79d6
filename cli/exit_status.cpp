#include "cli/exit_status.h"

#include <cstdio>

void PPWriteCliLine(std::string_view line) {
  std::fprintf(stderr, "folioscope: %.*s\n", static_cast<int>(line.size()), line.data());
}

int PPExitStatus(const PPStatus& status, int failure) {
  if (status.ok()) return kPPExitSuccess;
  PPWriteCliLine(status.error);
  return failure;
}
