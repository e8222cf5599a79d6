// A queue is described from its IPP printer attributes, not from its PPD:
// the server states every size and margin there in hundredths of a
// millimetre, which for a PPD-based queue are its PPD's points converted
// (Letter 612 by 792 points with 18-point edges is exactly 21590 by 27940
// with 635 margins, so 5100 by 6600 pixels with 150 unprintable at 600 dpi,
// the PPD's own figures). The attributes come in one request over the
// server's own connection, also for a server reached only through its
// socket, also for a queue without a PPD, and without the PPD calls libcups
// marks as deprecated.
#include "printing/cups_queues.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "printing/cups_library.h"
#include "printing/cups_server.h"

namespace {

// IPP has several success codes, and this is the last of them, so an answer that merely ignored
// some attributes does not count as failed.
bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// IPP_TAG_ZERO finds the attribute whatever its value type, so names, texts and keywords can all
// be read here. A missing one gives an empty string.
std::string text(const PPCupsLibrary& cups, ipp_t* response, const char* name) {
  ipp_attribute_t* a = cups.ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* s = a ? cups.ippGetString(a, 0, nullptr) : nullptr;
  return s ? s : "";
}

// A missing attribute, or one that is not a plain integer, gives 0. readMediaCol relies on this: a
// 0 dimension rejects the size, while a 0 margin means no unprintable edge.
int integer(const PPCupsLibrary& cups, ipp_t* collection, const char* name) {
  ipp_attribute_t* a = cups.ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return a ? cups.ippGetInteger(a, 0) : 0;
}

// Flattens integers, enums and ranges into one list, so that the offers... methods need only
// search for a value. Values of another type are left out.
std::vector<int> integers(const PPCupsLibrary& cups, ipp_t* response, const char* name) {
  std::vector<int> values;
  ipp_attribute_t* a = cups.ippFindAttribute(response, name, IPP_TAG_ZERO);
  const ipp_tag_t tag = a ? cups.ippGetValueTag(a) : IPP_TAG_ZERO;
  for (int i = 0; a && i < cups.ippGetCount(a); ++i) {
    if (tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM) {
      values.push_back(cups.ippGetInteger(a, i));
    } else if (tag == IPP_TAG_RANGE) {
      int upper = 0;
      const int lower = cups.ippGetRange(a, i, &upper);
      // A range is cut after 64 values, so a wide one cannot flood the list: 1 to 1000 yields 1 to
      // 64.
      for (int v = lower; v <= upper && v - lower < 64; ++v) values.push_back(v);
    }
  }
  return values;
}

// Resolutions given per centimetre are converted to dots per inch and rounded: 118 per cm is
// 299.72, so 300.
PPQueueResolution resolutionAt(const PPCupsLibrary& cups, ipp_attribute_t* a, int i) {
  int y = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  const int x = cups.ippGetResolution(a, i, &y, &units);
  if (units == IPP_RES_PER_CM)
    return {static_cast<int>(std::lround(x * 2.54)), static_cast<int>(std::lround(y * 2.54))};
  return {x, y};
}

// The common name of the size `keyword` names, else the keyword.
std::string mediaName(const PPCupsLibrary& cups, const std::string& keyword) {
  pwg_media_t* pwg = cups.pwgMediaForPWG(keyword.c_str());
  return pwg && pwg->ppd ? pwg->ppd : keyword;
}

// One media-col value; false for one without a fixed size (a custom range).
bool readMediaCol(const PPCupsLibrary& cups, ipp_t* col, PPQueueMedia& media) {
  // The dimensions sit in a collection nested inside the media-col, while the margins are members
  // of the media-col itself.
  ipp_attribute_t* sizeAttr =
      cups.ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION);
  ipp_t* size = sizeAttr ? cups.ippGetCollection(sizeAttr, 0) : nullptr;
  if (!size) return false;
  media.width = integer(cups, size, "x-dimension");
  media.length = integer(cups, size, "y-dimension");
  // A custom size states its dimensions as ranges, which integer() reads as 0, so it is dropped
  // here.
  if (media.width <= 0 || media.length <= 0) return false;
  media.left = integer(cups, col, "media-left-margin");
  media.bottom = integer(cups, col, "media-bottom-margin");
  media.right = integer(cups, col, "media-right-margin");
  media.top = integer(cups, col, "media-top-margin");
  media.keyword = text(cups, col, "media-key");
  // The keyword is sought in three steps: media-key if libcups knows it as a standard size name,
  // then media-size-name, then a lookup by the dimensions. An entry that still has none is
  // rejected, since a job could not ask for it.
  if (media.keyword.empty() || !cups.pwgMediaForPWG(media.keyword.c_str()))
    media.keyword = text(cups, col, "media-size-name");
  if (media.keyword.empty()) {
    pwg_media_t* pwg = cups.pwgMediaForSize(media.width, media.length);
    if (!pwg || !pwg->pwg) return false;
    media.keyword = pwg->pwg;
  }
  media.name = mediaName(cups, media.keyword);
  return true;
}

// Fills the list of sizes before choosing the default, because the default must be a name from
// that list.
void readMedia(const PPCupsLibrary& cups, ipp_t* response, PPQueueDescription& d) {
  ipp_attribute_t* db =
      cups.ippFindAttribute(response, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
  for (int i = 0; db && i < cups.ippGetCount(db); ++i) {
    PPQueueMedia m;
    if (!readMediaCol(cups, cups.ippGetCollection(db, i), m)) continue;
    // The same size for another source or type is listed once, first as given.
    if (std::none_of(d.media.begin(), d.media.end(),
                     [&](const PPQueueMedia& o) { return o.name == m.name; }))
      d.media.push_back(m);
  }
  // The default is matched by its dimensions, not its keyword, so the name stored is the one the
  // list uses for that size. Margins play no part in the match.
  PPQueueMedia chosen;
  ipp_attribute_t* col =
      cups.ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
  if (col && readMediaCol(cups, cups.ippGetCollection(col, 0), chosen)) {
    for (const PPQueueMedia& m : d.media)
      if (m.width == chosen.width && m.length == chosen.length) {
        d.defaultMedia = m.name;
        return;
      }
  }
  // Without a match by size, the default keyword is tried if its name is listed, then the first
  // size. With no sizes at all the default stays empty.
  const std::string keyword = text(cups, response, "media-default");
  if (!keyword.empty() && d.findMedia(mediaName(cups, keyword)))
    d.defaultMedia = mediaName(cups, keyword);
  else if (!d.media.empty()) d.defaultMedia = d.media.front().name;
}

void readResolutions(const PPCupsLibrary& cups, ipp_t* response, PPQueueDescription& d) {
  ipp_attribute_t* a =
      cups.ippFindAttribute(response, "printer-resolution-supported", IPP_TAG_RESOLUTION);
  for (int i = 0; a && i < cups.ippGetCount(a); ++i)
    d.resolutions.push_back(resolutionAt(cups, a, i));
  // From here the attribute is the default resolution, no longer the supported list. A queue that
  // states only a default gets it as its single choice; one that states neither keeps 0 by 0.
  a = cups.ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION);
  if (a) d.defaultResolution = resolutionAt(cups, a, 0);
  else if (!d.resolutions.empty()) d.defaultResolution = d.resolutions.front();
  if (d.resolutions.empty() && a) d.resolutions.push_back(d.defaultResolution);
}

// The server is asked for these attributes by name. Code that reads another one must add it here,
// or it may be absent from the answer and read as missing.
const char* const kAttributes[] = {
    "copies-supported",
    "media-col-database",
    "media-col-default",
    "media-default",
    "number-up-supported",
    "orientation-requested-supported",
    "printer-info",
    "printer-is-accepting-jobs",
    "printer-location",
    "printer-resolution-default",
    "printer-resolution-supported",
    "printer-state",
    "printer-state-message",
    "sides-supported",
};

std::string option(const PPCupsLibrary& cups, const cups_dest_t& dest, const char* name) {
  const char* value = cups.cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// Builds the summary from the options that came with the list, without another request. All values
// are copied into strings, so the summary outlives the cupsFreeDests call in PPListQueues.
PPQueueSummary summaryOf(const PPCupsLibrary& cups, const cups_dest_t& dest,
                         const std::string& name) {
  PPQueueSummary q;
  q.name = name;
  // Options are text, so the state is compared with the enum's number written out. A missing or
  // other state leaves the queue Idle, whereas PPDescribeQueue takes it as Stopped.
  const std::string state = option(cups, dest, "printer-state");
  if (state == std::to_string(IPP_PSTATE_PROCESSING)) q.state = PPQueueState::Processing;
  else if (state == std::to_string(IPP_PSTATE_STOPPED)) q.state = PPQueueState::Stopped;
  q.reasons = option(cups, dest, "printer-state-reasons");
  q.location = option(cups, dest, "printer-location");
  q.info = option(cups, dest, "printer-info");
  // Only an explicit "false" closes the queue; a missing option counts as accepting.
  q.acceptingJobs = option(cups, dest, "printer-is-accepting-jobs") != "false";
  return q;
}

}  // namespace

PPQueueList PPListQueues() {
  PPQueueList list;
  const PPCupsLibrary* cups = PPCups();
  if (!cups) {
    list.error = PPCupsError();
    return list;
  }
  PPServerConnection server(*cups);
  // The connection may be silent from the start, when an earlier silence of this server is still
  // remembered.
  list.silent = server.silent();
  if (!server.http()) {
    list.error = server.failure();
    return list;
  }
  cups_dest_t* dests = nullptr;
  const int n = cups->cupsGetDests2(server.http(), &dests);
  // Read again, because the wait inside cupsGetDests2 can run out of patience and turn the
  // connection silent.
  list.silent = server.silent();
  if (list.silent)
    list.error = server.failure();
  // A server without queues answers "not found": an empty list, no failure.
  else if (n == 0 && failed(cups->cupsLastError()) &&
           cups->cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
    list.error = "print server " + PPPrintServerPlace(*cups) + ": " + server.failure();
  else
    server.heard();
  // Whatever was returned is listed, even when an error was set above.
  for (int i = 0; i < n; ++i) {
    const cups_dest_t& dest = dests[i];
    std::string name = dest.name;
    // Instance "draft" of the queue "office" is listed as "office/draft", the form PPDescribeQueue
    // accepts.
    if (dest.instance) name += std::string("/") + dest.instance;
    if (dest.is_default) list.defaultName = name;
    list.queues.push_back(summaryOf(*cups, dest, name));
    // The name is moved last, after the default and the summary have taken their copies.
    list.names.push_back(std::move(name));
  }
  cups->cupsFreeDests(n, dests);
  return list;
}

PPQueueDescription PPDescribeQueue(const std::string& queue) {
  PPQueueDescription d;
  // Attributes belong to the queue, so an instance is cut off: "office/draft" asks about "office",
  // and "/draft" is refused as empty.
  d.name = queue.substr(0, queue.find('/'));
  const std::string notAQueue = "not a queue name: \"" + queue + "\"";
  if (d.name.empty()) {
    d.error = notAQueue;
    return d;
  }
  const PPCupsLibrary* cups = PPCups();
  if (!cups) {
    d.error = d.name + ": " + PPCupsError();
    return d;
  }
  // The address is made before connecting, so a name that cannot form one costs no wait for the
  // server.
  const std::string uri = PPQueueUri(*cups, d.name);
  if (uri.empty()) {
    d.error = notAQueue;
    return d;
  }
  PPServerConnection server(*cups);
  if (!server.http()) {
    d.error = d.name + ": " + server.failure();
    return d;
  }
  ipp_t* request = cups->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri.c_str());
  cups->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  // cupsDoRequest frees the request whatever the outcome, so only the response is deleted below,
  // on the failure path as well.
  ipp_t* response = cups->cupsDoRequest(server.http(), request, "/");
  if (!response || server.silent() || failed(cups->cupsLastError())) {
    d.error = d.name + ": " + server.failure();
    cups->ippDelete(response);
    return d;
  }
  server.heard();
  const std::vector<int> state = integers(*cups, response, "printer-state");
  // 0 is no IPP printer state, so a missing state falls to the default and the queue counts as
  // Stopped.
  switch (state.empty() ? 0 : state.front()) {
    case IPP_PSTATE_IDLE: d.state = PPQueueState::Idle; break;
    case IPP_PSTATE_PROCESSING: d.state = PPQueueState::Processing; break;
    default: d.state = PPQueueState::Stopped; break;
  }
  d.stateMessage = text(*cups, response, "printer-state-message");
  d.location = text(*cups, response, "printer-location");
  d.info = text(*cups, response, "printer-info");
  ipp_attribute_t* accepting =
      cups->ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  // Unlike in the list's summary, a missing attribute here means the queue takes no jobs.
  d.acceptingJobs = accepting && cups->ippGetBoolean(accepting, 0);
  readMedia(*cups, response, d);
  readResolutions(*cups, response, d);
  ipp_attribute_t* sides = cups->ippFindAttribute(response, "sides-supported", IPP_TAG_KEYWORD);
  for (int i = 0; sides && i < cups->ippGetCount(sides); ++i)
    if (const char* keyword = cups->ippGetString(sides, i, nullptr)) d.sides.push_back(keyword);
  ipp_attribute_t* copies = cups->ippFindAttribute(response, "copies-supported", IPP_TAG_RANGE);
  // The call returns the lower bound and writes the upper one through the pointer. Without the
  // attribute both stay 1.
  if (copies) d.copiesMin = cups->ippGetRange(copies, 0, &d.copiesMax);
  d.numberUp = integers(*cups, response, "number-up-supported");
  d.orientations = integers(*cups, response, "orientation-requested-supported");
  // Everything kept has been copied out of the response by now; its strings end with it.
  cups->ippDelete(response);
  return d;
}

// The pointer leads into the media vector, so it lasts only as long as the description and its
// unchanged list.
const PPQueueMedia* PPQueueDescription::findMedia(const std::string& mediaName) const {
  const std::string& wanted = mediaName.empty() ? defaultMedia : mediaName;
  for (const PPQueueMedia& m : media)
    if (m.name == wanted) return &m;
  return nullptr;
}

bool PPQueueDescription::offersSides(const std::string& keyword) const {
  return std::find(sides.begin(), sides.end(), keyword) != sides.end();
}

bool PPQueueDescription::offersNumberUp(int n) const {
  return std::find(numberUp.begin(), numberUp.end(), n) != numberUp.end();
}

bool PPQueueDescription::offersOrientation(int value) const {
  return std::find(orientations.begin(), orientations.end(), value) != orientations.end();
}

// A4 at 300 dpi, 21000 by 29700, is 2480 by 3508 pixels. With margins of 423 at the top and 1270
// at the bottom, 50 and 150 pixels, the printable rows run from 50 to 3357.
PPQueuePixels PPQueueMediaPixels(const PPQueueMedia& media, PPQueueResolution resolution,
                                 PPQueueOrientation orientation) {
  const auto px = [](int hundredths, int dpi) {
    // An inch is 2540 hundredths of a millimetre. The product is taken as a double, so large sizes
    // at high resolutions cannot overflow an int.
    return static_cast<int>(std::lround(static_cast<double>(hundredths) * dpi / 2540.0));
  };
  // Each edge is rounded on its own, so that the printable area ends where
  // the margin on that side begins.
  const int w = px(media.width, resolution.x), h = px(media.length, resolution.y);
  const int left = px(media.left, resolution.x), right = w - px(media.right, resolution.x);
  const int top = px(media.top, resolution.y), bottom = h - px(media.bottom, resolution.y);
  PPQueuePixels p;
  p.ppiX = resolution.x;
  p.ppiY = resolution.y;
  if (orientation == PPQueueOrientation::Portrait) {
    p.paper = QSize(w, h);
    // QRect includes both corner points, hence the 1 taken off the right and bottom.
    p.printable = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  } else {
    // Portrait (x, y) lies at landscape (h - y, x).
    p.paper = QSize(h, w);
    // The portrait bottom margin becomes the left one: with h 3508, bottom 3358 and top 50, the
    // columns run from 150 to 3457.
    p.printable = QRect(QPoint(h - bottom, left), QPoint(h - top - 1, right - 1));
    // The axes trade places with the sheet, so 600 by 1200 dpi becomes 1200 by 600.
    std::swap(p.ppiX, p.ppiY);
  }
  return p;
}
