// A run's document text: held once, shared by the page lines that are views
// into it, and replaced as a whole.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class PPSharedText {
 public:
  PPSharedText() = default;
  PPSharedText(std::string text)  // NOLINT: reads as the text
      : text_(std::make_shared<const std::string>(std::move(text))) {}
  PPSharedText& operator=(std::string text) {
    text_ = std::make_shared<const std::string>(std::move(text));
    return *this;
  }

  const std::string& str() const { return text_ ? *text_ : none(); }
  operator const std::string&() const { return str(); }  // NOLINT
  operator std::string_view() const { return str(); }  // NOLINT
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  const char* data() const { return str().data(); }
  std::string substr(std::size_t at, std::size_t n = std::string::npos) const {
    return str().substr(at, n);
  }
  // The text itself, for what keeps views into it.
  std::shared_ptr<const std::string> shared() const {
    return text_ ? text_ : std::make_shared<const std::string>();
  }

  friend bool operator==(const PPSharedText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(std::string_view a, const PPSharedText& b) { return a == b.str(); }
  friend bool operator==(const PPSharedText& a, const char* b) { return a.str() == b; }
  friend bool operator==(const PPSharedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const PPSharedText& a, const PPSharedText& b) { return a.str() == b.str(); }

 private:
  static const std::string& none() {
    static const std::string nothing;
    return nothing;
  }
  std::shared_ptr<const std::string> text_;
};

std::ostream& operator<<(std::ostream& out, const PPSharedText& text);
