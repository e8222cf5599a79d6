// Document bytes through pagination with word wrap, measured in a real font
// and at a fixed pitch. The first four bytes choose the options, lines per
// page and wrap width; the rest is the document, converted as a text file is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "compose/font.h"
#include "engine/pagination.h"
#include "engine/text_file.h"
#include "fuzz/fuzz_support.h"
#include "text/layout_measure.h"

namespace {

std::unique_ptr<PPLayoutMeasure> fontMeasure;

void paginate(const std::string& doc, const uint8_t* option, const PPTextMeasure& measure,
              const char* measureName) {
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.settings.PPWordWrap = 1;
  run.settings.PPSortMode = option[0] % 3;
  run.settings.PPLeftJustify = (option[0] >> 2) & 1;
  run.settings.PPCustomFF = (option[0] >> 3) & 1;
  run.metrics.PPLinesPerPage = option[1] - 8;  // some below 1
  run.metrics.PPMaxTextWidth = (option[2] | option[3] << 8) - 64;
  run.measure = &measure;
  run.PPDocText = doc;
  PPPaginate(run);

  const int32_t perPage = PPEffectiveLinesPerPage(run.metrics.PPLinesPerPage);
  if (run.PPLines.empty() || run.PPMaxPages < 1) std::abort();
  if (static_cast<std::size_t>(run.PPMaxPages) !=
      (run.PPLines.size() + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage))
    std::abort();
  // A piece holding a blank was taken because it fits; a piece that is one
  // word may be wider.
  if (!run.settings.PPLeftJustify) {
    for (std::string_view line : run.PPLines) {
      if (line.find(' ') != std::string_view::npos && measure.width(line) >= run.metrics.PPMaxTextWidth) {
        std::fprintf(stderr, "%s measure: a piece of %zu bytes is %d wide, the limit %d:",
                     measureName, line.size(), measure.width(line), run.metrics.PPMaxTextWidth);
        for (unsigned char c : line) std::fprintf(stderr, " %02x", c);
        std::fprintf(stderr, "\n");
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PPFuzzStartApplication();
  static PPFont font("Times New Roman", 10, 0);
  fontMeasure = std::make_unique<PPLayoutMeasure>(font.text(), 96);  // 96 pixels per inch
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string doc =
      PPDocumentText(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
  static const PPFixedPitchMeasure fixed(7);
  paginate(doc, data, fixed, "fixed-pitch");
  paginate(doc, data, *fontMeasure, "font");
  return 0;
}
