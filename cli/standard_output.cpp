/*
 * Writes through stdio's buffer, so a full device may show only at the flush; errno is cleared
 * first so that an old error isn't given as the reason.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "engine/text_file.h"

std::string PPWriteStandardOutput(std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return {};
  const int error = errno;
  return "cannot write standard output" + (error ? ": " + PPErrnoText(error) : std::string());
}
