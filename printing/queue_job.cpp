/*
 * Creates a job on a CUPS queue, streams one PDF into it and reports either the job's id or an
 * error. When options are asked for, the queue is described first, and they are split into those
 * sent and those only named in the result. Creating the job, starting the document, sending its
 * data and finishing it run in that order over one PPServerConnection. The id is reported only
 * once the finish succeeds; a job created but not completed is cancelled, unless the server has
 * gone silent.
 */
#include "printing/queue_job.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "printing/cups_library.h"
#include "printing/cups_server.h"

namespace {

// Writes the document; false with `error` set when the server took it not.
// Each piece it takes is a step of the server's.
bool sendDocument(const PPCupsLibrary& cups, PPServerConnection& server, int fd,
                  std::string& error) {
  char buffer[65536];
  for (off_t at = 0;;) {
    // Reading at an explicit offset starts at byte 0 wherever the descriptor's own position
    // stands, and leaves that position alone. An interrupted read is repeated at the same offset.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (cups.cupsWriteRequestData(server.http(), buffer, static_cast<std::size_t>(n)) !=
        HTTP_STATUS_CONTINUE) {
      error = server.failure();
      return false;
    }
    server.heard();
    at += n;
  }
}

// Asks the queue `name` for a job titled `title` with `options` over the
// server's connection, not through libcups' own calls, which ask the server
// more on connections of their own; the job's id, or 0.
int createJob(const PPCupsLibrary& cups, PPServerConnection& server, const std::string& name,
              const std::string& title, int optionCount, cups_option_t* options) {
  const std::string uri = PPQueueUri(cups, name);
  if (uri.empty()) return 0;
  ipp_t* request = cups.ippNewRequest(IPP_OP_CREATE_JOB);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  // Each call encodes just the options that belong to its group, so both are needed; operation
  // attributes must come before job attributes in an IPP request.
  cups.cupsEncodeOptions2(request, optionCount, options, IPP_TAG_OPERATION);
  cups.cupsEncodeOptions2(request, optionCount, options, IPP_TAG_JOB);
  // cupsDoRequest frees the request itself, which leaves only the response to delete below.
  ipp_t* response = cups.cupsDoRequest(server.http(), request, ("/printers/" + name).c_str());
  ipp_attribute_t* id =
      response ? cups.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
  // IPP_STATUS_OK_EVENTS_COMPLETE is the last of the success codes, so a job accepted with some
  // attributes ignored or substituted still counts.
  const int job = id && !server.silent() && cups.cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE
                      ? cups.ippGetInteger(id, 0)
                      : 0;
  cups.ippDelete(response);
  return job;
}

// The IPP options of `wanted` that `queue` offers; the others go to
// `notOffered`.
int offeredOptions(const PPCupsLibrary& cups, const PPQueueDescription& queue,
                   const PPQueueJobOptions& wanted, cups_option_t** options,
                   std::vector<std::string>& notOffered) {
  int n = 0;
  // cupsAddOption returns the new count and may move the array, hence `n` and `options` are both
  // updated. `value` is what is sent and `asked` what is reported: paper is asked for by name but
  // sent as the queue's keyword.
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

// CUPS names these constants by page orientation: long-edge turning is its "portrait", short-edge
// its "landscape". Any other value falls to one-sided, so the result is never null.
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

// The descriptor is only read here and stays open; closing it is left to the caller.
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
  // A job without options skips this query to the server.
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
  PPServerConnection server(*cups);
  if (!server.http()) {
    job.error = server.failure();
    cups->cupsFreeOptions(optionCount, options);
    return job;
  }
  http_t* http = server.http();
  const int id = createJob(*cups, server, name, title, optionCount, options);
  // The options are already encoded in the request by now, so they can go whether or not the job
  // was created.
  cups->cupsFreeOptions(optionCount, options);
  if (id > 0) server.heard();
  if (id <= 0) {
    job.error = server.failure();
  } else if (cups->cupsStartDocument(http, name.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) !=
             HTTP_STATUS_CONTINUE) {
    job.error = server.failure();
  } else if (!sendDocument(*cups, server, fd, job.error)) {
    // Sending has already set the error, so this result is ignored; finishing ends the open
    // request, which lets the cancel below use the same connection.
    if (!server.silent()) (void)cups->cupsFinishDocument(http, name.c_str());
  } else if (cups->cupsFinishDocument(http, name.c_str()) != IPP_STATUS_OK || server.silent()) {
    job.error = server.failure();
  } else {
    job.id = id;
  }
  // A server that fell silent is not asked to cancel: that would wait again.
  if (id > 0 && job.id == 0 && !server.silent()) {
    server.heard();
    (void)cups->cupsCancelJob2(http, name.c_str(), id, 0);
  }
  return job;
}
