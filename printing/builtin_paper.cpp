/*
 * Picks a sheet size in points from the environment, papersize files or the locale.
 * PPPaperSourcesNow only gathers strings and opens no file; PPPaperFrom then tries them in turn,
 * and each lookup returns an empty optional to pass control to the next. The built-in table serves
 * twice: names are resolved in it, and a locale's millimetres are matched against it.
 */
#include "printing/builtin_paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

// 210 mm times 72 / 25.4 is 595.2756 points, the A4 width in the table.
constexpr double kPointsPerMillimetre = 72 / 25.4;

// An unset variable reads as empty, because a std::string must not be built from null.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The paper a papersize file names, when it names a built-in one.
std::optional<PPPaperSize> paperOfFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t end = line.find_first_of(" \t\r#", start);
    // The first word found settles the file: an unknown name ends the search here and later lines
    // are not read. The line " a4 # desk" gives "a4".
    return PPBuiltInPaper(line.substr(start, end == std::string::npos ? end : end - start));
  }
  return std::nullopt;
}

// The paper of an installed locale other than C and POSIX.
std::optional<PPPaperSize> paperOfLocale(const std::string& name) {
  // The codeset and modifier are cut only for this test, so "C.UTF-8" is refused as "C"; newlocale
  // gets the full name.
  const std::string base = name.substr(0, name.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return std::nullopt;
  const locale_t locale = newlocale(LC_PAPER_MASK, name.c_str(), nullptr);
  if (!locale) return std::nullopt;
  // glibc gives these two as whole millimetres in the pointer's value.
  const auto mm = [locale](nl_item item) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(item, locale)));
  };
  const int width = mm(_NL_PAPER_WIDTH), height = mm(_NL_PAPER_HEIGHT);
  freelocale(locale);
  if (width <= 0 || height <= 0) return std::nullopt;
  // Whole millimetres need the tolerance: a locale's 216 by 279 matches Letter, which is 215.9 by
  // 279.4.
  for (const PPPaperSize& p : PPBuiltInPapers())
    if (std::abs(p.widthPoints / kPointsPerMillimetre - width) < 1.5 &&
        std::abs(p.heightPoints / kPointsPerMillimetre - height) < 1.5)
      return p;
  return PPPaperSize{std::to_string(width) + "x" + std::to_string(height) + "mm",
                     width * kPointsPerMillimetre, height * kPointsPerMillimetre};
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

PPPaperSources PPPaperSourcesNow() {
  PPPaperSources sources;
  sources.variable = variable("PAPERSIZE");
  if (const std::string config = variable("XDG_CONFIG_HOME"); !config.empty())
    sources.userFile = config + "/papersize";
  else if (const std::string home = variable("HOME"); !home.empty())
    sources.userFile = home + "/.config/papersize";
  // The first variable that is not empty wins even if its locale is then refused: LC_ALL=C hides
  // LC_PAPER.
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
    if (sources.locale = variable(name); !sources.locale.empty()) break;
  sources.systemFile = "/etc/papersize";
  return sources;
}

PPPaperSize PPPaperFrom(const PPPaperSources& sources) {
  if (auto p = PPBuiltInPaper(sources.variable)) return *p;
  if (auto p = paperOfFile(sources.userFile)) return *p;
  if (auto p = paperOfLocale(sources.locale)) return *p;
  if (auto p = paperOfFile(sources.systemFile)) return *p;
  // Dereferenced unchecked, so A4 must stay in the built-in table.
  return *PPBuiltInPaper("A4");
}

PPPaperSize PPSystemPaper() { return PPPaperFrom(PPPaperSourcesNow()); }
