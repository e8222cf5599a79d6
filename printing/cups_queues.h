// The print queues of the CUPS server (CUPS_SERVER, else the system's) and
// what each one says of itself: state, paper sizes with their printable
// areas, resolutions and the job options it takes; and a queue's paper in
// printer pixels.
#pragma once

#include <QRect>
#include <QSize>
#include <string>
#include <vector>

enum class PPQueueState { Idle, Processing, Stopped };

// What the server's list says of a queue, without asking the queue itself.
struct PPQueueSummary {
  std::string name;  // as in PPQueueList::names
  PPQueueState state = PPQueueState::Idle;
  std::string reasons;  // printer-state-reasons, "none" when there are none
  std::string location, info;
  bool acceptingJobs = true;
};

struct PPQueueList {
  std::vector<std::string> names;  // queues, and their instances as "queue/instance"
  std::vector<PPQueueSummary> queues;  // the same, each with what the list says of it
  std::string defaultName;         // empty when the server names none
  std::string error;               // why the server could not be asked
  bool silent = false;             // it did not answer: error says so
};

// Every queue the server and the user's own settings know, in the server's order.
PPQueueList PPListQueues();

// A paper size, measured in hundredths of a millimetre as the server gives it.
struct PPQueueMedia {
  std::string name;    // "Letter", "A4"; the server's keyword for a size without a common name
  std::string keyword; // the server's own, sent with a job: "na_letter_8.5x11in"
  int width = 0, length = 0;
  int left = 0, bottom = 0, right = 0, top = 0;  // unprintable edges, portrait

  double widthPoints() const { return width * 72.0 / 2540.0; }
  double lengthPoints() const { return length * 72.0 / 2540.0; }
  // The printable area in points from the lower left corner, as a PPD states
  // it (left, bottom, right, top).
  double imageableLeft() const { return left * 72.0 / 2540.0; }
  double imageableBottom() const { return bottom * 72.0 / 2540.0; }
  double imageableRight() const { return (width - right) * 72.0 / 2540.0; }
  double imageableTop() const { return (length - top) * 72.0 / 2540.0; }
};

struct PPQueueResolution {
  int x = 0, y = 0;  // dots per inch
  bool operator==(const PPQueueResolution& o) const { return x == o.x && y == o.y; }
};

struct PPQueueDescription {
  std::string name;   // the queue, without an instance
  std::string error;  // set when the queue could not be described; nothing else is then
  PPQueueState state = PPQueueState::Stopped;
  std::string stateMessage, location, info;
  bool acceptingJobs = false;
  std::vector<PPQueueMedia> media;
  std::string defaultMedia;  // a name from `media`
  std::vector<PPQueueResolution> resolutions;
  PPQueueResolution defaultResolution;
  std::vector<std::string> sides;  // "one-sided", "two-sided-long-edge", ...
  int copiesMin = 1, copiesMax = 1;
  std::vector<int> numberUp;      // pages per sheet offered
  std::vector<int> orientations;  // orientation-requested values offered

  // The size of that name (the default when empty), or null.
  const PPQueueMedia* findMedia(const std::string& mediaName = {}) const;
  bool offersSides(const std::string& keyword) const;
  bool offersNumberUp(int n) const;
  bool offersOrientation(int value) const;
};

// Asks the server about `queue` ("queue" or "queue/instance").
PPQueueDescription PPDescribeQueue(const std::string& queue);

enum class PPQueueOrientation { Portrait, Landscape };

struct PPQueuePixels {
  QSize paper;      // the whole sheet
  QRect printable;  // within the sheet
  int ppiX = 0, ppiY = 0;
};

// A size at `resolution` in `orientation`. Landscape turns the sheet a
// quarter turn (PPD "Plus90"): its top lies along the portrait left edge and
// its left along the portrait bottom.
PPQueuePixels PPQueueMediaPixels(const PPQueueMedia& media, PPQueueResolution resolution,
                                 PPQueueOrientation orientation);
