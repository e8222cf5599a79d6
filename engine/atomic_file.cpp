#include "engine/atomic_file.h"

#include "engine/temporary_file.h"

#include <cctype>

bool PPWriteFileAtomically(const std::string& path, std::string_view bytes, std::string* why) {
  PPTemporaryFile file(path);
  if (file.ok() && file.write(bytes) && file.sync() && file.commit(PPCommitMode::Replace))
    return true;
  if (why) {
    *why = file.errorText();
    if (!why->empty())
      (*why)[0] = static_cast<char>(std::tolower(static_cast<unsigned char>((*why)[0])));
  }
  return false;
}
