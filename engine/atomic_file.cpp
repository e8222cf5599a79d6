/*
 * Runs the steps in order, so that a failed write or flush prevents the rename.
 */
#include "engine/atomic_file.h"

#include "engine/temporary_file.h"

bool PPWriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  PPTemporaryFile file(path);
  return file.ok() && file.write(bytes) && file.sync() && file.commit(PPCommitMode::Replace);
}
