/*
 * Hands out a held text with CR LF line ends. str() converts beside the original, which stays
 * unchanged because views may point into it.
 */
#include "engine/shared_text.h"

#include <ostream>

#include "engine/text_file.h"

const std::string& PPSharedText::str() const {
  if (!held_) return none();
  if (held_->ends == PPLineEnds::kCrLf) return held_->text;
  Held& h = *held_;
  // Threads sharing the held text may get here together; one converts and the others wait for its
  // result.
  std::call_once(h.converting, [&h] { h.crLf = PPLoneLineFeedsToCrLf(h.text); });
  return h.crLf;
}

std::string PPSharedText::release() && {
  if (!held_) return {};
  // Other holders still need the text, so it is copied, not moved out.
  if (held_.use_count() > 1) {
    std::string copy = str();
    held_.reset();
    return copy;
  }
  const std::shared_ptr<Held> h = std::move(held_);
  std::string text = std::move(h->text);
  if (h->ends == PPLineEnds::kLineFeed) PPMakeLoneLineFeedsCrLf(text);
  return text;
}

std::ostream& operator<<(std::ostream& out, const PPSharedText& text) { return out << text.str(); }
