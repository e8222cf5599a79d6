#include "printing/queue_job.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "printing/cups_library.h"

namespace {

// The server's last word, else the system's.
std::string cupsReason(const PPCupsLibrary& cups, int systemError) {
  const char* reason = cups.cupsLastErrorString();
  if (reason && *reason) return reason;
  return systemError ? std::strerror(systemError) : "the print server did not answer";
}

// Writes the document; false with `error` set when the server took it not.
bool sendDocument(const PPCupsLibrary& cups, http_t* http, int fd, std::string& error) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (cups.cupsWriteRequestData(http, buffer, static_cast<std::size_t>(n)) !=
        HTTP_STATUS_CONTINUE) {
      error = cupsReason(cups, 0);
      return false;
    }
    at += n;
  }
}

// The IPP options of `wanted` that `queue` offers; the others go to
// `notOffered`.
int offeredOptions(const PPCupsLibrary& cups, const PPQueueDescription& queue,
                   const PPQueueJobOptions& wanted, cups_option_t** options,
                   std::vector<std::string>& notOffered) {
  int n = 0;
  const auto add = [&](bool offered, const char* name, const std::string& value,
                       const std::string& asked) {
    if (offered) n = cups.cupsAddOption(name, value.c_str(), n, options);
    else notOffered.push_back(std::string(name) + "=" + asked);
  };
  if (!wanted.media.empty()) {
    const PPQueueMedia* media = queue.findMedia(wanted.media);
    add(media != nullptr, "media", media ? media->keyword : "", wanted.media);
  }
  if (wanted.orientation) {
    const int value = *wanted.orientation == PPQueueOrientation::Landscape ? IPP_ORIENT_LANDSCAPE
                                                                           : IPP_ORIENT_PORTRAIT;
    add(queue.offersOrientation(value), "orientation-requested", std::to_string(value),
        std::to_string(value));
  }
  if (wanted.copies) {
    const int c = *wanted.copies;
    add(c >= queue.copiesMin && c <= queue.copiesMax, "copies", std::to_string(c),
        std::to_string(c));
  }
  if (wanted.sides) {
    const std::string keyword = PPJobSidesKeyword(*wanted.sides);
    add(queue.offersSides(keyword), "sides", keyword, keyword);
  }
  if (wanted.numberUp) {
    const int up = *wanted.numberUp;
    add(queue.offersNumberUp(up), "number-up", std::to_string(up), std::to_string(up));
  }
  return n;
}

}  // namespace

const char* PPJobSidesKeyword(PPJobSides sides) {
  switch (sides) {
    case PPJobSides::TwoSidedLongEdge: return CUPS_SIDES_TWO_SIDED_PORTRAIT;
    case PPJobSides::TwoSidedShortEdge: return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
    case PPJobSides::OneSided: break;
  }
  return CUPS_SIDES_ONE_SIDED;
}

PPQueueJob PPSubmitPdfToQueue(const std::string& queue, const std::string& title, int fd) {
  return PPSubmitPdfToQueue(queue, title, fd, PPQueueJobOptions{});
}

PPQueueJob PPSubmitPdfToQueue(const std::string& queue, const std::string& title, int fd,
                              const PPQueueJobOptions& wanted) {
  PPQueueJob job;
  const PPCupsLibrary* cups = PPCups();
  if (!cups) {
    job.error = PPCupsError();
    return job;
  }
  cups_option_t* options = nullptr;
  int optionCount = 0;
  if (!wanted.empty()) {
    const PPQueueDescription offered = PPDescribeQueue(queue);
    if (!offered.error.empty()) {
      job.error = offered.error;
      return job;
    }
    optionCount = offeredOptions(*cups, offered, wanted, &options, job.notOffered);
  }
  // A queue's instance ("queue/instance") prints on the queue.
  const std::string name = queue.substr(0, queue.find('/'));
  http_t* http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                    cups->cupsEncryption(), 1, 30000, nullptr);
  if (!http) {
    const int error = errno;
    job.error = std::string("cannot reach the print server ") + cups->cupsServer() + ": " +
                cupsReason(*cups, error);
    cups->cupsFreeOptions(optionCount, options);
    return job;
  }
  const int id = cups->cupsCreateJob(http, name.c_str(), title.c_str(), optionCount, options);
  cups->cupsFreeOptions(optionCount, options);
  if (id <= 0) {
    job.error = cupsReason(*cups, 0);
  } else if (cups->cupsStartDocument(http, name.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) !=
             HTTP_STATUS_CONTINUE) {
    job.error = cupsReason(*cups, 0);
  } else if (!sendDocument(*cups, http, fd, job.error)) {
    (void)cups->cupsFinishDocument(http, name.c_str());
  } else if (cups->cupsFinishDocument(http, name.c_str()) != IPP_STATUS_OK) {
    job.error = cupsReason(*cups, 0);
  } else {
    job.id = id;
  }
  if (id > 0 && job.id == 0) (void)cups->cupsCancelJob2(http, name.c_str(), id, 0);
  cups->httpClose(http);
  return job;
}
