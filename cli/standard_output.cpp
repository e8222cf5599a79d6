/*
 * Writes and flushes in one step, turning a failure into a status with its reason.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/temporary_file.h"
#include "engine/text_file.h"

PPStatus PPWriteStandardOutput(std::string_view text) {
  PPEndOnBrokenPipe();
  // Cleared so that an error left by an earlier call isn't given as the reason.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return PPStatus::success();
  const int error = errno;
  return PPStatus::failure("cannot write standard output" +
                           (error ? ": " + PPErrnoText(error) : std::string()));
}
