// The settings as NAME=VALUE lines read back through --set: the same record
// byte for byte, reals shown as plain decimals.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "engine/settings_fields.h"

namespace {

using namespace cli_test;

// Makes one shell word of any text. Nothing can be escaped inside single quotes, so a quote closes
// the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A last line without a line break still counts, and empty text gives no lines. A carriage return
// would stay at the end of its line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A value unlike the default for each field, of every sort its kind has.
std::string changedValue(const PPFieldInfo& f, std::size_t i) {
  // The index is the field's place in the whole list, not among its kind, so which values of a
  // list are used depends on the order of the fields.
  switch (f.kind) {
    case PPFieldKind::Int: {
      // Includes both ends of the 32-bit range, and hexadecimal as a second way to write the upper
      // end.
      const char* const values[] = {"-7", "2147483647", "-2147483648", "3", "0x7FFFFFFF", "12345"};
      return values[i % 6];
    }
    case PPFieldKind::Colour: {
      const char* const values[] = {"0xFFFFFFFF", "0x00123456", "0xABCDEF"};
      return values[i % 3];
    }
    case PPFieldKind::Real: {
      // Negative zero, infinity and the NaNs are here because comparing numbers would miss their
      // differences: -0 equals 0, and a NaN equals nothing. Only the bytes tell whether sign and
      // payload survived.
      const char* const values[] = {"0.1",  "1e-7",  "-0",   "123456789", "1e30",
                                    "-inf", "nan(0x123456)", "2.5", "0.3333333", "-nan"};
      return values[i % 10];
    }
    case PPFieldKind::Text: {
      // The compiler halves the backslashes first: the program receives C:\\Program Files\\x,
      // which stands for single ones. The \q is no known escape and keeps its backslash.
      const char* const values[] = {"C:\\\\Program Files\\\\x", "two\\nlines\\r\\n\\tand a tab",
                                    "bell \\x07 and \\x7F", "caf\xC3\xA9 = <page> \\\\n",
                                    "a \\q stays", "'quoted' \"twice\""};
      return values[i % 6];
    }
  }
  return {};
}

// Goes round twice: options to a first file, that file to text, the text as options to a second
// file. Both files start from the defaults, so a field lost in the text would show as a difference
// in bytes.
TEST(SettingsText, EveryFieldChangedReadsBackByteForByte) {
  TempFiles files;
  const fs::path first = files.add("first.dat"), second = files.add("second.dat");
  std::string sets;
  for (std::size_t i = 0; i < PPSettingsFields().size(); ++i) {
    const PPFieldInfo& f = PPSettingsFields()[i];
    sets += " --set " + quoted(f.name + "=" + changedValue(f, i));
  }
  const Result written = run("settings --defaults" + sets + " -o '" + first.string() + "'");
  ASSERT_EQ(written.status, 0) << written.err;
  const Result shown = run("settings --settings '" + first.string() + "'");
  ASSERT_EQ(shown.status, 0) << shown.err;

  // Every field changed, one line each, reals plain.
  const std::vector<std::string> lines = linesOf(shown.out);
  const std::vector<std::string> defaults = linesOf(run("settings --defaults").out);
  // Both counts are checked first because the loop below pairs lines, defaults and fields by
  // index.
  ASSERT_EQ(lines.size(), PPSettingsFields().size());
  ASSERT_EQ(defaults.size(), lines.size());
  // Allows no exponent and no trailing zero after the point: 1e-7 has to appear as 0.0000001, and
  // 2.50 would fail. A NaN may carry exactly six hexadecimal digits.
  const std::regex plain(R"(^-?([0-9]+(\.[0-9]*[1-9])?|inf|nan(\(0x[0-9A-F]{6}\))?)$)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PPFieldInfo& f = PPSettingsFields()[i];
    // A value in changedValue that equals its field's default fails here, since such a field would
    // prove nothing about the round trip.
    EXPECT_NE(lines[i], defaults[i]) << f.name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(lines[i].rfind(f.name + "=", 0), 0u) << lines[i];
    if (f.kind == PPFieldKind::Real) {
      EXPECT_TRUE(std::regex_match(lines[i].substr(f.name.size() + 1), plain)) << lines[i];
    }
  }

  std::string back;
  // The whole line is quoted as one word, because text values hold blanks, quotes and backslashes
  // the shell would otherwise act on.
  for (const std::string& line : lines) back += " --set " + quoted(line);
  const Result rewritten = run("settings --defaults" + back + " -o '" + second.string() + "'");
  ASSERT_EQ(rewritten.status, 0) << rewritten.err;
  EXPECT_EQ(slurp(second), slurp(first));
  EXPECT_EQ(run("settings --settings '" + second.string() + "'").out, shown.out);
}

TEST(SettingsText, RealsShowAsPlainDecimals) {
  struct Case { const char* set; const char* shown; };
  // The digits are the fewest that give the same single-precision number. 123456789 is stored as
  // 123456792, and 123456790 already reads back to that. 1e999 is too large and becomes inf.
  const Case cases[] = {
      {"10", "10"},          {"1e1", "10"},         {"12", "12"},
      {"0.5", "0.5"},        {"0.0000001", "0.0000001"}, {"1e30", "1000000000000000000000000000000"},
      {"123456789", "123456790"}, {"-2.25", "-2.25"}, {"-0", "-0"},
      {"1e999", "inf"},      {"nan", "nan"},        {"0.1", "0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const Result r = run(std::string("settings --set PPMarginTop=") + c.set);
    ASSERT_EQ(r.status, 0) << r.err;
    // The line breaks on both sides make this a whole-line match, so an expected 1 is not found in
    // 10.
    EXPECT_NE(r.out.find(std::string("\nPPMarginTop=") + c.shown + "\n"), std::string::npos) << r.out;
  }
  const Result fresh = run("settings --defaults");
  for (const char* line : {"\nPPMarginTop=1\n", "\nPPBodyFontSize=10\n", "\nPPPaperWidth=8.5\n",
                           "\nPPHeaderFontSize=12\n"})
    EXPECT_NE(fresh.out.find(line), std::string::npos) << line;
}

TEST(SettingsText, EscapesReadBackAsWhatTheyStandFor) {
  struct Case { const char* set; const char* shown; };
  // Raw strings, so each backslash is one the program receives. \x41 is printable and comes back
  // as A, while 7f stays an escape in capitals. \xZZ is not hexadecimal, so its backslash is kept
  // and shown doubled. \x00 ends the text, leaving "cut".
  const Case cases[] = {
      {R"(a\\b)", R"(a\\b)"},        // one backslash
      {R"(a\b)", R"(a\\b)"},         // a backslash before anything else stays
      {R"(end\)", R"(end\\)"},
      {R"(tab\there)", R"(tab\there)"},
      {R"(\x41\x7f\x1B)", R"(A\x7F\x1B)"},
      {R"(\xZZ)", R"(\\xZZ)"},
      {R"(cut\x00after)", "cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const Result r = run("settings --set " + quoted(std::string("PPCustomFFText=") + c.set));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\nPPCustomFFText=") + c.shown + "\n"), std::string::npos) << r.out;
  }
}

}  // namespace
