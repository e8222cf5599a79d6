#include "printing/builtin_paper.h"

#include <cctype>
#include <cstdlib>

namespace {

const char* localeSetting() {
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

bool PPSamePaperName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const std::vector<PPPaperSize>& PPBuiltInPapers() {
  static const std::vector<PPPaperSize> papers = {
      {"A4", 595.2756, 841.8898},  // 210 x 297 mm
      {"Letter", 612, 792},
      {"Legal", 612, 1008},
      {"A3", 841.8898, 1190.5512},  // 297 x 420 mm
      {"A5", 419.5276, 595.2756},   // 148 x 210 mm
  };
  return papers;
}

std::optional<PPPaperSize> PPBuiltInPaper(std::string_view name) {
  for (const PPPaperSize& p : PPBuiltInPapers())
    if (PPSamePaperName(p.name, name)) return p;
  return std::nullopt;
}

PPPaperSize PPPaperOfLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  const std::size_t end = locale.find_first_of(".@");
  const std::string_view name = locale.substr(0, end);
  const std::size_t underscore = name.find('_');
  const std::string_view territory =
      underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
  const bool letter = name.empty() || name == "C" || name == "POSIX" || territory == "US" ||
                      territory == "CA";
  return *PPBuiltInPaper(letter ? "Letter" : "A4");
}

PPPaperSize PPLocalePaper() { return PPPaperOfLocale(localeSetting()); }
