// Handing a finished PDF document to a print queue of the CUPS server.
#pragma once

#include <string>

struct PPQueueJob {
  int id = 0;         // the job's id on the server; 0 when it was not taken
  std::string error;  // the server's reason, when it was not
};

// Sends the whole file open as `fd` (read from its start) to `queue` as one
// job of one PDF document titled `title`. A job that could not be completed
// is cancelled.
PPQueueJob PPSubmitPdfToQueue(const std::string& queue, const std::string& title, int fd);
