// A run's document text: held once, shared by the page lines that are views
// into it, and replaced as a whole.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

// Where the lines of a held text end.
enum class PPLineEnds : uint8_t {
  // At each CR LF pair, and nowhere else: the engine's text.
  kCrLf,
  // At each line feed, a carriage return just before it part of the break:
  // a document file held as it was read, which reads as the engine's text
  // with every line feed that follows no carriage return made CR LF.
  kLineFeed,
};

class PPSharedText {
 public:
  PPSharedText() = default;
  PPSharedText(std::string text, PPLineEnds ends = PPLineEnds::kCrLf)  // NOLINT: reads as the text
      : held_(std::make_shared<Held>(std::move(text), ends)) {}
  PPSharedText(const char* text) : PPSharedText(std::string(text)) {}  // NOLINT
  PPSharedText& operator=(std::string text) {
    held_ = std::make_shared<Held>(std::move(text), PPLineEnds::kCrLf);
    return *this;
  }
  PPSharedText& operator=(const char* text) { return *this = std::string(text); }

  // The engine's text, its lines ended by CR LF: a text held with line
  // feeds is converted on first use, and the conversion kept with it.
  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT
  operator std::string_view() const { return str(); }  // NOLINT
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  const char* data() const { return str().data(); }
  std::string substr(std::size_t at, std::size_t n = std::string::npos) const {
    return str().substr(at, n);
  }
  // The text as held, for what keeps views into it, and where its lines end.
  std::shared_ptr<const std::string> shared() const {
    return held_ ? std::shared_ptr<const std::string>(held_, &held_->text)
                 : std::make_shared<const std::string>();
  }
  PPLineEnds lineEnds() const { return held_ ? held_->ends : PPLineEnds::kCrLf; }
  // The engine's text, taken from this one: the held string itself when it
  // needs no conversion and nothing else shares it.
  std::string release() &&;

  friend bool operator==(const PPSharedText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(std::string_view a, const PPSharedText& b) { return a == b.str(); }
  friend bool operator==(const PPSharedText& a, const char* b) { return a.str() == b; }
  friend bool operator==(const PPSharedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const PPSharedText& a, const PPSharedText& b) { return a.str() == b.str(); }

 private:
  struct Held {
    Held(std::string t, PPLineEnds e) : text(std::move(t)), ends(e) {}
    std::string text;
    PPLineEnds ends;
    mutable std::once_flag converting;
    mutable std::string crLf;  // for kLineFeed: the text with CR LF ends
  };
  static const std::string& none() {
    static const std::string nothing;
    return nothing;
  }
  std::shared_ptr<Held> held_;
};

std::ostream& operator<<(std::ostream& out, const PPSharedText& text);
