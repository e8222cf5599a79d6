/*
 * Turns a status into an exit code, first writing a failure's cause as one prefixed line.
 */
#include "cli/exit_status.h"

#include <string>

#include "engine/standard_error_hold.h"

void PPWriteCliLine(std::string_view line) {
  PPWriteStandardError("folioscope: " + std::string(line) + "\n");
}

int PPExitStatus(const PPStatus& status, int failure) {
  if (status.ok()) return kPPExitSuccess;
  PPWriteCliLine(status.error);
  return failure;
}
