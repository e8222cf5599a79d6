// Document lines and pagination.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "engine/no_copy.h"

// Lines per page as pagination and composition use it: at least 1, and at
// most a bound no real page reaches, so that a break marker never inserts
// more empty lines than a page can hold.
constexpr int32_t kPPMaxLinesPerPage = 10000;
int32_t PPEffectiveLinesPerPage(int32_t linesPerPage);

// The body lines of a page: [first, last], empty when first > last.
struct PPPageLines {
  long long first = 0, last = -1;
};
PPPageLines PPLinesOfPage(const PPEngineState& engine, int32_t page);
inline PPPageLines PPLinesOfCurrentPage(const PPEngineState& engine) {
  return PPLinesOfPage(engine, engine.PPCurrentPage);
}

// While it lives, a long pagination on this thread reports how far it has
// come (the share of the document wrapped, 0 to 1) to `progress`, on this
// thread, now and then; the scope before comes back with its end.
using PPPaginationProgress = std::function<void(double done)>;
class PPPaginationProgressScope : private PPNoCopy {
 public:
  explicit PPPaginationProgressScope(PPPaginationProgress progress);
  ~PPPaginationProgressScope();

 private:
  PPPaginationProgress before_;
};

// Rebuilds PPLines and PPMaxPages from PPDocText with the record's wrap,
// justify, sort and page-break options. Needs `measure` when word wrap is on.
void PPPaginate(PPEngineState& run);

// One line wrapped at `maxWidth`, its pieces joined by CR LF.
std::string PPWrapLine(std::string_view line, int maxWidth, const PPTextMeasure& measure);

// The same, appending the pieces to `out` (at least one piece per line):
// views into `line`, or copies of them.
void PPWrapLineInto(std::string_view line, int maxWidth, const PPTextMeasure& measure,
                    std::vector<std::string_view>& out);
void PPWrapLineInto(std::string_view line, int maxWidth, const PPTextMeasure& measure,
                    std::vector<std::string>& out);

// Splits at every CR LF pair; n separators give n + 1 lines.
std::vector<std::string> PPSplitLines(std::string_view text);

// The lines joined by CR LF, with nothing after the last.
std::string PPJoinLines(const std::vector<std::string>& lines);
std::string PPJoinLines(const PPLineStore& lines);
