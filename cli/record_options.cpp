#include "cli/record_options.h"

#include <locale>
#include <optional>
#include <sstream>

#include "cli/option_numbers.h"
#include "cli/settings_text.h"

namespace {

using Sets = std::vector<std::string>;

std::string number(double v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(9);
  out << v;
  return out.str();
}

std::string text(const std::string& field, const std::string& value) {
  return field + "=" + PPEscapeSettingText(value);
}

template <const char* Field, int Value>
PPStatus flag(const std::string&, const std::string&, Sets& sets) {
  sets.push_back(std::string(Field) + "=" + std::to_string(Value));
  return PPStatus::success();
}

constexpr char kOrientation[] = "PPOrientation";
constexpr char kShowHeader[] = "PPShowHeader";
constexpr char kShowFooter[] = "PPShowFooter";
constexpr char kLineNumbers[] = "PPLineNumbers";
constexpr char kWordWrap[] = "PPWordWrap";

constexpr double kLargestFont = 999;  // points

// A font size in points, above 0 and up to the largest.
std::optional<double> points(const std::string& text) {
  const std::optional<double> size = PPDecimalNumber(text, 0, kLargestFont);
  if (!size || *size <= 0) return std::nullopt;
  return size;
}

PPStatus fontSize(const std::string& option, const std::string& size, Sets& sets) {
  const std::optional<double> given = points(size);
  if (!given)
    return PPStatus::failure(option + " needs a size in points above 0 and up to 999, not '" +
                             size + "'");
  sets.push_back("PPBodyFontSize=" + number(*given));
  return PPStatus::success();
}

PPStatus font(const std::string& option, const std::string& value, Sets& sets) {
  const std::size_t at = value.rfind('@');
  const std::string name = value.substr(0, at);
  if (name.empty())
    return PPStatus::failure(option + " needs NAME or NAME@SIZE, not '" + value + "'");
  if (at == std::string::npos) {
    sets.push_back(text("PPBodyFontName", name));
    return PPStatus::success();
  }
  const std::string size = value.substr(at + 1);
  const std::optional<double> given = points(size);
  if (!given)
    return PPStatus::failure(option +
                             " needs a size in points above 0 and up to 999 after @, not '" + size +
                             "'");
  sets.push_back(text("PPBodyFontName", name));
  sets.push_back("PPBodyFontSize=" + number(*given));
  return PPStatus::success();
}

PPStatus header(const std::string&, const std::string& title, Sets& sets) {
  sets.push_back("PPShowHeader=1");
  sets.push_back(text("PPHeaderTitles[1]", title));
  return PPStatus::success();
}

PPStatus footer(const std::string&, const std::string& title, Sets& sets) {
  sets.push_back("PPShowFooter=1");
  sets.push_back(text("PPFooterTitles[1]", title));
  return PPStatus::success();
}

constexpr double kLargestMargin = 100;  // inches

// T,R,B,L, or one length for all four.
PPStatus margins(const std::string& option, const std::string& value, Sets& sets) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(value);
  while (std::getline(in, part, ',')) parts.push_back(part);
  if (!value.empty() && value.back() == ',') parts.push_back("");
  const std::string wrong =
      option + " needs T,R,B,L (or one length for all) in inches from 0 to 100, not '" + value +
      "'";
  if (parts.size() != 1 && parts.size() != 4) return PPStatus::failure(wrong);
  std::vector<double> inches;
  for (const std::string& p : parts) {
    const std::optional<double> v = PPDecimalNumber(p, 0, kLargestMargin);
    if (!v) return PPStatus::failure(wrong);
    inches.push_back(*v);
  }
  if (inches.size() == 1) inches.assign(4, inches.front());
  const char* const fields[] = {"PPMarginTop", "PPMarginRight", "PPMarginBottom", "PPMarginLeft"};
  for (int i = 0; i < 4; ++i) sets.push_back(std::string(fields[i]) + "=" + number(inches[i]));
  return PPStatus::success();
}

}  // namespace

const std::vector<PPRecordOption>& PPRecordOptions() {
  static const std::vector<PPRecordOption> options = {
      {{"-r", "--landscape"}, nullptr, &flag<kOrientation, 0>},
      {{"-R", "--portrait"}, nullptr, &flag<kOrientation, 1>},
      {{"-f", "--font"}, "NAME@SIZE", &font},
      {{"--font-size"}, "N", &fontSize},
      {{"--header"}, "TEXT", &header},
      {{"--footer"}, "TEXT", &footer},
      {{"-B", "--no-header"}, nullptr, &flag<kShowHeader, 0>},
      {{"--no-footer"}, nullptr, &flag<kShowFooter, 0>},
      {{"-C", "--line-numbers"}, nullptr, &flag<kLineNumbers, 1>},
      {{"--no-line-numbers"}, nullptr, &flag<kLineNumbers, 0>},
      {{"--wrap"}, nullptr, &flag<kWordWrap, 1>},
      {{"--no-wrap"}, nullptr, &flag<kWordWrap, 0>},
      {{"--margins"}, "T,R,B,L", &margins},
  };
  return options;
}

// The pointer leads into the static table, so it stays valid as long as that table lives.
const PPRecordOption* PPFindRecordOption(std::string_view name) {
  for (const PPRecordOption& option : PPRecordOptions())
    for (const char* n : option.names)
      if (name == n) return &option;
  return nullptr;
}
