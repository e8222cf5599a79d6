/*
 * Builds and reads lines stored as 32-bit offset and length pairs into one shared string. reset()
 * takes the text first, then push() and pushEmpty() add the lines in order; assignment from
 * strings makes a joined text and goes through the same path.
 */
#include "engine/line_store.h"

#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxOffset = std::numeric_limits<uint32_t>::max();

}  // namespace

PPLineStore::PPLineStore(const std::vector<std::string>& lines) { *this = lines; }

PPLineStore& PPLineStore::operator=(const std::vector<std::string>& lines) {
  auto text = std::make_shared<std::string>();
  std::size_t total = 0;
  for (const std::string& l : lines) total += l.size();
  text->reserve(total);
  for (const std::string& l : lines) text->append(l);
  // The text must be in place before push(), which checks each view against it. The strings "ab",
  // "" and "c" give the text "abc" and the entries {0, 2}, {0, 0} and {2, 1}.
  reset(text, lines.size());
  std::size_t at = 0;
  for (const std::string& l : lines) {
    push(std::string_view(text->data() + at, l.size()));
    at += l.size();
  }
  return *this;
}

void PPLineStore::reset(std::shared_ptr<const std::string> text, std::size_t lines) {
  text_ = std::move(text);
  // Within this limit the casts to 32 bits in push() lose nothing.
  if (text_ && text_->size() > kMaxOffset) throw std::length_error("lines beyond 4 GiB of text");
  entries_.clear();
  entries_.reserve(lines);
}

void PPLineStore::push(std::string_view inText) {
  // An empty view may point anywhere, even to null, so it skips the range check.
  if (inText.empty()) {
    entries_.push_back(Entry{0, 0});
    return;
  }
  const char* base = text_ ? text_->data() : nullptr;
  // The test is on addresses: an equal string stored elsewhere is refused too.
  if (!base || inText.data() < base || inText.data() + inText.size() > base + text_->size())
    throw std::logic_error("a line outside the text of the lines");
  entries_.push_back(Entry{static_cast<uint32_t>(inText.data() - base),
                           static_cast<uint32_t>(inText.size())});
}

void PPLineStore::pushEmpty(std::size_t count) { entries_.resize(entries_.size() + count, Entry{0, 0}); }

void PPLineStore::clear() {
  entries_.clear();
  text_.reset();
}

std::vector<std::string> PPLineStore::texts() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::string_view line : *this) out.emplace_back(line);
  return out;
}

bool operator==(const PPLineStore& a, const PPLineStore& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool operator==(const PPLineStore& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::ostream& operator<<(std::ostream& out, const PPLineStore& lines) {
  out << lines.size() << " lines {";
  for (std::size_t i = 0; i < lines.size() && i < 20; ++i) out << (i ? ", \"" : " \"") << lines[i] << '"';
  if (lines.size() > 20) out << ", ...";
  return out << " }";
}
