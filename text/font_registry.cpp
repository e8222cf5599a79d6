#include "text/font_registry.h"

#include <string>
#include <vector>

namespace {

// Fonts kept beyond their last user: the print and screen fonts of a few
// zooms.
constexpr std::size_t kKeptFonts = 24;

struct Entry {
  std::string name;
  int32_t style;
  double points;
  std::shared_ptr<const PPTextFont> font;
  uint64_t used;
};

}  // namespace

std::shared_ptr<const PPTextFont> PPSharedTextFont(std::string_view faceName, int32_t style,
                                                   double points) {
  static std::vector<Entry> entries;
  static uint64_t clock = 0;
  ++clock;
  for (Entry& e : entries)
    if (e.points == points && e.style == style && e.name == faceName) {
      e.used = clock;
      return e.font;
    }
  if (entries.size() >= kKeptFonts) {
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < entries.size(); ++i)
      if (entries[i].used < entries[oldest].used) oldest = i;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
  auto font = std::make_shared<const PPTextFont>(faceName, style, points);
  entries.push_back(Entry{std::string(faceName), style, points, font, clock});
  return font;
}
