#include "text/face_choice.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

// Choices kept beyond their last font: the faces of a few records.
constexpr std::size_t kKeptChoices = 16;

struct Entry {
  std::string name;
  int32_t style;
  std::shared_ptr<const PPFaceChoice> choice;
  uint64_t used;
};

}  // namespace

PPFaceChoice::PPFaceChoice(std::string_view name, int32_t style)
    : face(&PPFaceOf(PPMatchFace(name, style))), fallbacks(name, style) {}

std::shared_ptr<const PPFaceChoice> PPSharedFaceChoice(std::string_view name, int32_t style) {
  static std::mutex lock;
  static std::vector<Entry> entries;
  static uint64_t clock = 0;
  std::lock_guard<std::mutex> hold(lock);
  ++clock;
  for (Entry& e : entries)
    if (e.style == style && e.name == name) {
      e.used = clock;
      return e.choice;
    }
  if (entries.size() >= kKeptChoices) {
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < entries.size(); ++i)
      if (entries[i].used < entries[oldest].used) oldest = i;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
  auto choice = std::make_shared<const PPFaceChoice>(name, style);
  entries.push_back(Entry{std::string(name), style, choice, clock});
  return choice;
}
