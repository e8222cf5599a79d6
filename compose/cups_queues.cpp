// A queue is described from its IPP printer attributes, not from its PPD:
// the server states every size and margin there in hundredths of a
// millimetre, which for a PPD-based queue are its PPD's points converted
// (Letter 612 by 792 points with 18-point edges is exactly 21590 by 27940
// with 635 margins, so 5100 by 6600 pixels with 150 unprintable at 600 dpi,
// the PPD's own figures). The attributes come in one request over the
// server's own connection, also for a server reached only through its
// socket, also for a queue without a PPD, and without the PPD calls libcups
// marks as deprecated.
#include "compose/cups_queues.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The reason for the latest libcups failure on this thread. It has to be fetched before another
// libcups call replaces it; a null or empty reason falls back to a fixed sentence, so an error
// text is never blank.
std::string lastCupsError() {
  const char* reason = cupsLastErrorString();
  return reason && *reason ? reason : "the print server did not answer";
}

// Successful IPP statuses run from zero up to this one, so a reply that merely ignored some
// requested attributes still counts as success.
bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The first value of a string attribute of whatever string type, since IPP_TAG_ZERO matches every
// tag. Absent attributes read as "". The result is a copy, so it outlives the response.
std::string text(ipp_t* response, const char* name) {
  ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* s = a ? ippGetString(a, 0, nullptr) : nullptr;
  return s ? s : "";
}

// Asks for a plain integer only, so a dimension given as a range reads as 0, just as a missing one
// does. readMediaCol depends on this to turn away custom sizes.
int integer(ipp_t* collection, const char* name) {
  ipp_attribute_t* a = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return a ? ippGetInteger(a, 0) : 0;
}

// Servers may send these lists as integers, enums or ranges; all three end up as single values. An
// absent attribute gives an empty list.
std::vector<int> integers(ipp_t* response, const char* name) {
  std::vector<int> values;
  ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const ipp_tag_t tag = a ? ippGetValueTag(a) : IPP_TAG_ZERO;
  for (int i = 0; a && i < ippGetCount(a); ++i) {
    if (tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM) {
      values.push_back(ippGetInteger(a, i));
    } else if (tag == IPP_TAG_RANGE) {
      // A range is written out value by value, at most 64 of them: 1 to 16 gives sixteen entries,
      // 1 to 1000 stops at 64.
      int upper = 0;
      const int lower = ippGetRange(a, i, &upper);
      for (int v = lower; v <= upper && v - lower < 64; ++v) values.push_back(v);
    }
  }
  return values;
}

PPQueueResolution resolutionAt(ipp_attribute_t* a, int i) {
  int y = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  const int x = ippGetResolution(a, i, &y, &units);
  // Dots per centimetre become dots per inch, rounded: 118 by 118 gives 299.72, so 300 by 300.
  if (units == IPP_RES_PER_CM)
    return {static_cast<int>(std::lround(x * 2.54)), static_cast<int>(std::lround(y * 2.54))};
  return {x, y};
}

// The common name of the size `keyword` names, else the keyword.
std::string mediaName(const std::string& keyword) {
  // For example na_letter_8.5x11in becomes Letter. Sizes without such a name keep their keyword,
  // so the result is empty only for an empty keyword.
  pwg_media_t* pwg = pwgMediaForPWG(keyword.c_str());
  return pwg && pwg->ppd ? pwg->ppd : keyword;
}

// One media-col value; false for one without a fixed size (a custom range).
bool readMediaCol(ipp_t* col, PPQueueMedia& media) {
  ipp_attribute_t* sizeAttr = ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION);
  ipp_t* size = sizeAttr ? ippGetCollection(sizeAttr, 0) : nullptr;
  if (!size) return false;
  media.width = integer(size, "x-dimension");
  media.length = integer(size, "y-dimension");
  // Also catches ranges, which integer() reads as 0. The caller must drop a media for which false
  // is returned, as it may be half filled.
  if (media.width <= 0 || media.length <= 0) return false;
  media.left = integer(col, "media-left-margin");
  media.bottom = integer(col, "media-bottom-margin");
  media.right = integer(col, "media-right-margin");
  media.top = integer(col, "media-top-margin");
  media.keyword = text(col, "media-key");
  // A media-key may be the server's own label; it is kept only if libcups can read it as a
  // standard size name, otherwise media-size-name replaces it.
  if (media.keyword.empty() || !pwgMediaForPWG(media.keyword.c_str()))
    media.keyword = text(col, "media-size-name");
  if (media.keyword.empty()) {
    // Last resort: look the name up from the dimensions. A size that remains nameless is left out,
    // because media are listed and found by name.
    pwg_media_t* pwg = pwgMediaForSize(media.width, media.length);
    if (!pwg || !pwg->pwg) return false;
    media.keyword = pwg->pwg;
  }
  media.name = mediaName(media.keyword);
  return true;
}

// Fills the media list first, then picks the default from it, so that defaultMedia names an entry
// findMedia can return.
void readMedia(ipp_t* response, PPQueueDescription& d) {
  ipp_attribute_t* db =
      ippFindAttribute(response, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
  for (int i = 0; db && i < ippGetCount(db); ++i) {
    PPQueueMedia m;
    if (!readMediaCol(ippGetCollection(db, i), m)) continue;
    // The same size for another source or type is listed once, first as given.
    if (std::none_of(d.media.begin(), d.media.end(),
                     [&](const PPQueueMedia& o) { return o.name == m.name; }))
      d.media.push_back(m);
  }
  PPQueueMedia chosen;
  ipp_attribute_t* col =
      ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
  if (col && readMediaCol(ippGetCollection(col, 0), chosen)) {
    // The default is matched by its dimensions, not its name, and takes the name of the first
    // listed entry of that size.
    for (const PPQueueMedia& m : d.media)
      if (m.width == chosen.width && m.length == chosen.length) {
        d.defaultMedia = m.name;
        return;
      }
  }
  // Without a usable default collection, the media-default keyword is tried, converted to the same
  // kind of name the list holds; failing that, the first entry serves. With an empty list
  // defaultMedia is left untouched.
  const std::string keyword = text(response, "media-default");
  if (!keyword.empty() && d.findMedia(mediaName(keyword))) d.defaultMedia = mediaName(keyword);
  else if (!d.media.empty()) d.defaultMedia = d.media.front().name;
}

void readResolutions(ipp_t* response, PPQueueDescription& d) {
  ipp_attribute_t* a =
      ippFindAttribute(response, "printer-resolution-supported", IPP_TAG_RESOLUTION);
  for (int i = 0; a && i < ippGetCount(a); ++i) d.resolutions.push_back(resolutionAt(a, i));
  a = ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION);
  if (a) d.defaultResolution = resolutionAt(a, 0);
  else if (!d.resolutions.empty()) d.defaultResolution = d.resolutions.front();
  // A queue that states only its default resolution still gets a list of one. Here `a` is the
  // default attribute, no longer the supported list.
  if (d.resolutions.empty() && a) d.resolutions.push_back(d.defaultResolution);
}

// The server is asked for these attributes by name, so whatever PPDescribeQueue and its helpers
// read must be listed here or it will look absent. media-col-database in particular has to be
// named to be sent.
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

std::string option(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

PPQueueSummary summaryOf(const cups_dest_t& dest, const std::string& name) {
  PPQueueSummary q;
  q.name = name;
  const std::string state = option(dest, "printer-state");
  // Destination options are strings, so the state arrives as the enum's decimal digits. Any other
  // value, or none, leaves the summary's initial state.
  if (state == std::to_string(IPP_PSTATE_PROCESSING)) q.state = PPQueueState::Processing;
  else if (state == std::to_string(IPP_PSTATE_STOPPED)) q.state = PPQueueState::Stopped;
  q.reasons = option(dest, "printer-state-reasons");
  q.location = option(dest, "printer-location");
  q.info = option(dest, "printer-info");
  // Only a literal "false" means the queue refuses jobs; a missing option counts as accepting.
  q.acceptingJobs = option(dest, "printer-is-accepting-jobs") != "false";
  return q;
}

}  // namespace

PPQueueList PPListQueues() {
  PPQueueList list;
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // No destinations can mean either that there are no queues or that the server failed; only the
  // status tells them apart.
  if (n == 0 && failed(cupsLastError()))
    list.error = std::string("print server ") + cupsServer() + ": " + lastCupsError();
  for (int i = 0; i < n; ++i) {
    const cups_dest_t& dest = dests[i];
    std::string name = dest.name;
    // A saved instance is listed beside its queue, for example office/draft for instance draft of
    // office.
    if (dest.instance) name += std::string("/") + dest.instance;
    if (dest.is_default) list.defaultName = name;
    list.queues.push_back(summaryOf(dest, name));
    // The name is moved from last, after the default and the summary have copied it. Entries of
    // names and queues correspond by index.
    list.names.push_back(std::move(name));
  }
  cupsFreeDests(n, dests);
  return list;
}

PPQueueDescription PPDescribeQueue(const std::string& queue) {
  PPQueueDescription d;
  // An instance is a local set of options the server doesn't know, so office/draft is asked about
  // as office. A name without a slash is kept whole.
  d.name = queue.substr(0, queue.find('/'));
  char uri[HTTP_MAX_URI];
  if (d.name.empty() ||
      httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                       ippPort(), "/printers/%s", d.name.c_str()) != HTTP_URI_STATUS_OK) {
    d.error = "not a queue name: \"" + queue + "\"";
    return d;
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  // cupsDoRequest frees the request itself, whatever the outcome, so only the response is deleted
  // here. An error status can still come with a response, hence the ippDelete on the failure path,
  // which accepts null.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!response || failed(cupsLastError())) {
    d.error = d.name + ": " + lastCupsError();
    ippDelete(response);
    return d;
  }
  const std::vector<int> state = integers(response, "printer-state");
  // A missing state becomes 0, which is no IPP state, and is thus reported as Stopped.
  switch (state.empty() ? 0 : state.front()) {
    case IPP_PSTATE_IDLE: d.state = PPQueueState::Idle; break;
    case IPP_PSTATE_PROCESSING: d.state = PPQueueState::Processing; break;
    default: d.state = PPQueueState::Stopped; break;
  }
  d.stateMessage = text(response, "printer-state-message");
  d.location = text(response, "printer-location");
  d.info = text(response, "printer-info");
  ipp_attribute_t* accepting =
      ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  d.acceptingJobs = accepting && ippGetBoolean(accepting, 0);
  readMedia(response, d);
  readResolutions(response, d);
  ipp_attribute_t* sides = ippFindAttribute(response, "sides-supported", IPP_TAG_KEYWORD);
  for (int i = 0; sides && i < ippGetCount(sides); ++i)
    if (const char* keyword = ippGetString(sides, i, nullptr)) d.sides.push_back(keyword);
  ipp_attribute_t* copies = ippFindAttribute(response, "copies-supported", IPP_TAG_RANGE);
  // One call fills both limits: the lower is returned, the upper written through the pointer.
  if (copies) d.copiesMin = ippGetRange(copies, 0, &d.copiesMax);
  d.numberUp = integers(response, "number-up-supported");
  d.orientations = integers(response, "orientation-requested-supported");
  // Everything taken from the response has been copied by now; strings from ippGetString would
  // dangle after this.
  ippDelete(response);
  return d;
}

// An empty name asks for the default media. Names are compared in the form mediaName gives, such
// as Letter. The pointer refers into this description's list and lasts only while that list is
// unchanged; null means no match.
const PPQueueMedia* PPQueueDescription::findMedia(const std::string& mediaName) const {
  const std::string& wanted = mediaName.empty() ? defaultMedia : mediaName;
  for (const PPQueueMedia& m : media)
    if (m.name == wanted) return &m;
  return nullptr;
}

bool PPQueueDescription::offersSides(const std::string& keyword) const {
  return std::find(sides.begin(), sides.end(), keyword) != sides.end();
}

// Works for a queue that states a range too, because integers() has written it out; an absent
// attribute offers nothing.
bool PPQueueDescription::offersNumberUp(int n) const {
  return std::find(numberUp.begin(), numberUp.end(), n) != numberUp.end();
}

bool PPQueueDescription::offersOrientation(int value) const {
  return std::find(orientations.begin(), orientations.end(), value) != orientations.end();
}

// Converts hundredths of a millimetre to pixels, 2540 to the inch. A4, 21000 by 29700 with margins
// of 423, at 300 dpi gives 2480 by 3508 paper with 50-pixel margins.
PPQueuePixels PPQueueMediaPixels(const PPQueueMedia& media, PPQueueResolution resolution,
                                 PPQueueOrientation orientation) {
  const auto px = [](int hundredths, int dpi) {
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
    // QRect's second corner is inclusive, hence the -1: in the A4 case the area runs from (50, 50)
    // to (2429, 3457), 2380 pixels wide.
    p.printable = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  } else {
    // Portrait (x, y) lies at landscape (h - y, x).
    p.paper = QSize(h, w);
    // The portrait bottom margin becomes the left one and the portrait left margin the top one.
    // With h 3508, a bottom margin of 100 and a top margin of 50, x runs from 100 to 3457.
    p.printable = QRect(QPoint(h - bottom, left), QPoint(h - top - 1, right - 1));
    // The axes trade places, so a 600 by 1200 dpi resolution becomes 1200 by 600 for the turned
    // page.
    std::swap(p.ppiX, p.ppiY);
  }
  return p;
}
