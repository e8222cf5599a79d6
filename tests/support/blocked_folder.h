// A folder path that cannot be made, even by root: its parent is a plain
// file in a temporary folder of its own.
#pragma once

#include <QTemporaryDir>
#include <fstream>
#include <string>

namespace support {

struct BlockedFolder {
  QTemporaryDir scratch;
  std::string path;
  BlockedFolder() {
    const std::string file = scratch.path().toStdString() + "/plain";
    std::ofstream(file) << "x";
    path = file + "/jobs";
  }
};

}  // namespace support
