/*
 * Streams an open PDF file to a CUPS queue over one connection: create the job, start its
 * document, send the bytes, finish. Each step runs only when the one before succeeded, and the
 * job's id is reported only after the last.
 */
#include "compose/queue_job.h"

#include <cups/cups.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The server's last word, else the system's.
std::string cupsReason(int systemError) {
  const char* reason = cupsLastErrorString();
  if (reason && *reason) return reason;
  return systemError ? std::strerror(systemError) : "the print server did not answer";
}

// Writes the document; false with `error` set when the server took it not.
bool sendDocument(http_t* http, int fd, std::string& error) {
  char buffer[65536];
  for (off_t at = 0;;) {
    // Reading at an explicit offset leaves the descriptor's own position alone, wherever it
    // stands. A file of 150000 bytes goes out as 65536, 65536 and 18928, and the read of 0 bytes
    // ends it.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (cupsWriteRequestData(http, buffer, static_cast<std::size_t>(n)) != HTTP_STATUS_CONTINUE) {
      error = cupsReason(0);
      return false;
    }
    at += n;
  }
}

}  // namespace

PPQueueJob PPSubmitPdfToQueue(const std::string& queue, const std::string& title, int fd) {
  PPQueueJob job;
  // A queue's instance ("queue/instance") prints on the queue.
  const std::string name = queue.substr(0, queue.find('/'));
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr);
  if (!http) {
    // errno is saved first, because the calls that build the message may change it.
    const int error = errno;
    job.error =
        std::string("cannot reach the print server ") + cupsServer() + ": " + cupsReason(error);
    return job;
  }
  const int id = cupsCreateJob(http, name.c_str(), title.c_str(), 0, nullptr);
  if (id <= 0) {
    job.error = cupsReason(0);
  } else if (cupsStartDocument(http, name.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) !=
             HTTP_STATUS_CONTINUE) {
    job.error = cupsReason(0);
  } else if (!sendDocument(http, fd, job.error)) {
    (void)cupsFinishDocument(http, name.c_str());
  } else if (cupsFinishDocument(http, name.c_str()) != IPP_STATUS_OK) {
    job.error = cupsReason(0);
  } else {
    job.id = id;
  }
  // A job created but not completed would otherwise stay on the server. The reason is already
  // stored, so cancelling cannot overwrite it.
  if (id > 0 && job.id == 0) (void)cupsCancelJob2(http, name.c_str(), id, 0);
  httpClose(http);
  return job;
}
