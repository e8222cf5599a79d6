// Handing a finished PDF document to a print queue of the CUPS server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/cups_queues.h"

struct PPQueueJob {
  int id = 0;         // the job's id on the server; 0 when it was not taken
  std::string error;  // the server's reason, when it was not
  // Options asked for that the queue does not offer, as "name=value"; the
  // job went without them.
  std::vector<std::string> notOffered;
};

enum class PPJobSides { OneSided, TwoSidedLongEdge, TwoSidedShortEdge };

// What a job asks of the queue; an option left unset is not sent, so the
// queue's own default holds.
struct PPQueueJobOptions {
  std::string media;  // a size's name as the queue describes it: "Letter", "A4"
  std::optional<PPQueueOrientation> orientation;
  std::optional<int> copies;
  std::optional<PPJobSides> sides;
  std::optional<int> numberUp;  // pages per sheet

  bool empty() const {
    return media.empty() && !orientation && !copies && !sides && !numberUp;
  }
};

// The IPP keyword of `sides`: "one-sided", "two-sided-long-edge", ...
const char* PPJobSidesKeyword(PPJobSides sides);

// Sends the whole file open as `fd` (read from its start) to `queue` as one
// job of one PDF document titled `title`. A job that could not be completed
// is cancelled.
PPQueueJob PPSubmitPdfToQueue(const std::string& queue, const std::string& title, int fd);
// The same with `options`: those the queue offers go with the job, the
// others are named in the result's notOffered.
PPQueueJob PPSubmitPdfToQueue(const std::string& queue, const std::string& title, int fd,
                              const PPQueueJobOptions& options);
