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

using JobAttributes = std::map<std::string, std::string>;

// Job `id`'s copies, number-up and sides as the server formats them.
inline JobAttributes jobAttributes(int id) {
  static const char* const kRead[] = {"copies", "number-up", "sides"};
  JobAttributes found;
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/jobs/%d", id);
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kRead)), nullptr, kRead);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  for (ipp_attribute_t* a = response ? ippFirstAttribute(response) : nullptr; a;
       a = ippNextAttribute(response)) {
    if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) continue;
    char value[256];
    ippAttributeString(a, value, sizeof value);
    found[ippGetName(a)] = value;
  }
  ippDelete(response);
  return found;
}

}  // namespace cli_test
