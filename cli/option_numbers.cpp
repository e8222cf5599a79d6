#include "cli/option_numbers.h"

#include <charconv>
#include <system_error>

namespace {

bool digitsOnly(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads all of `text` into `value` (std::from_chars: the same in every
// locale); false when it does not fit or leaves something over.
template <typename T, typename... Format>
bool readAll(std::string_view text, T& value, Format... format) {
  const char* const end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value, format...);
  return read.ec == std::errc() && read.ptr == end;
}

}  // namespace

std::optional<long> PPWholeNumber(std::string_view text, long low, long high) {
  long value = 0;
  if (text.empty() || !digitsOnly(text) || !readAll(text, value)) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> PPDecimalNumber(std::string_view text, double low, double high) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!digitsOnly(whole) || !digitsOnly(fraction)) return std::nullopt;
  double value = 0;
  if (!readAll(text, value, std::chars_format::fixed)) return std::nullopt;
  if (!(value >= low && value <= high)) return std::nullopt;
  return value;
}
