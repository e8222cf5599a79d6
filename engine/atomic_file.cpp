/*
 * Runs the temporary file through write, sync and commit, stopping at the first step that fails
 * and turning its error text into the returned status.
 */
#include "engine/atomic_file.h"

#include "engine/temporary_file.h"

#include <cctype>

PPStatus PPWriteFileAtomically(const std::string& path, std::string_view bytes) {
  PPTemporaryFile file(path);
  if (file.ok() && file.write(bytes) && file.sync() && file.commit(PPCommitMode::Replace))
    return PPStatus::success();
  std::string why = file.errorText();
  if (why.empty()) why = "it could not be written";
  // Needs a non-empty text, which the fallback above ensures; the cast keeps bytes above 127 valid
  // for tolower.
  why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  return PPStatus::failure(why);
}
