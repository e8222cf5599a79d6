// The jobs the test print server's queue Capture has kept, and what the
// server records of a job.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "support/job_attributes.h"

namespace cli_test {

// The kept file of job `id`, waiting up to 30 s for it to arrive; empty
// when it does not.
inline std::filesystem::path capturedJob(int id) {
  const std::filesystem::path file =
      std::filesystem::path(std::getenv("FOLIOSCOPE_CAPTURE_DIR")) / (std::to_string(id) + ".pdf");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    // The backend renames the document into place once it is whole.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return file;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

// Job `id`'s copies, number-up and sides as the server formats them.
inline JobAttributes jobAttributes(int id) {
  return ::jobAttributes(id, {"copies", "number-up", "sides"});
}

}  // namespace cli_test
