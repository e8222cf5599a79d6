// The command line as read, in the process: one reading of numbers for every
// option that takes one, the forms of options the option reader gives, and
// numbers read the same in a locale that writes a decimal comma.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/program_run.h"
#include "cli/settings_text.h"
#include "engine/settings_fields.h"
#include "support/decimal_comma.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// What was read, as text: enough to tell two readings apart.
std::string described(const PPCliOptions& o) {
  // Tests search this text, so its form matters. Fields are parted by blanks, values not given
  // show as -1 or none, and the settings come last, so that everything from " sets=" to the end is
  // the list of settings.
  std::ostringstream out;
  out << "command=" << o.command << " files=";
  for (const std::string& f : o.files) out << "[" << f << "]";
  out << " settings=" << o.settingsFile << " printer=" << o.printer << " paper=" << o.paper
      << " output=" << o.output << " page=" << (o.hasPage ? o.page : -1)
      << " pages="
      << (o.pages ? std::to_string(o.pages->first) + "-" + std::to_string(o.pages->last) : "none")
      << " copies=" << o.jobOptions.copies.value_or(-1)
      << " sides=" << (o.jobOptions.sides ? PPJobSidesKeyword(*o.jobOptions.sides) : "none")
      << " up=" << o.jobOptions.numberUp.value_or(-1) << " quiet=" << o.quiet
      << " defaults=" << o.defaults << " sets=";
  for (const std::string& s : o.sets) out << "[" << s << "]";
  return out.str();
}

// The reading of `args`, or its usage error as "error: ...".
std::string parsed(const Args& args) {
  // A new object for each call keeps the result of one reading out of the next; whatever the
  // reader itself remembers is checked by EachReadingStartsAfresh.
  PPCliOptions o;
  const PPStatus status = PPParseCommandLine(args, o);
  return status.ok() ? described(o) : "error: " + status.error;
}

// Splits at blanks and knows no quoting. An argument that is empty or holds a blank, such as "
// +1", has to be given in an Args list instead.
Args words(const std::string& text) {
  Args out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Every option whose value is (or holds) a number, and the line that
// refuses a value.
struct NumericOption {
  const char* before;   // the command and the option, as words
  const char* joined;   // what the number follows in the value ("Courier@"), or ""
  const char* refusal;  // the line before "not '<what is refused>'"
  // For -f, "Courier@+5" is refused with '+5' alone; for --pages, "2-+5" is quoted in full.
  bool refusesAll;      // the line quotes the whole value, not the number alone
  // Signs, prefixes and exponents are glued to this text, so it should be plain digits in the
  // option's range: 2 for --pages-per-sheet, which does not take 5.
  const char* valid;    // a number it takes
};

// Each refusal ends in a comma and a blank because the test appends "not" and the quoted value.
// The render row carries a file and an output, so that the number is the one thing in question. A
// new option that takes a number belongs in this table.
const NumericOption kNumericOptions[] = {
    {"render - -o x.png --page", "", "--page needs a page number of 1 or more, ", true, "5"},
    {"print -n", "", "-n needs a whole number from 1 to 999, ", true, "5"},
    {"print --copies", "", "--copies needs a whole number from 1 to 999, ", true, "5"},
    {"print --pages-per-sheet", "", "--pages-per-sheet needs 1, 2 or 4, ", true, "2"},
    {"print --pages", "",
     "--pages needs FIRST-LAST, FIRST-, -LAST or one page, each 1 or more and FIRST not past "
     "LAST, ",
     true, "5"},
    {"print --pages", "2-",
     "--pages needs FIRST-LAST, FIRST-, -LAST or one page, each 1 or more and FIRST not past "
     "LAST, ",
     true, "5"},
    {"settings --font-size", "", "--font-size needs a size in points above 0 and up to 999, ",
     true, "5"},
    {"settings -f", "Courier@", "-f needs a size in points above 0 and up to 999 after @, ",
     false, "5"},
    {"settings --margins", "",
     "--margins needs T,R,B,L (or one length for all) in inches from 0 to 100, ", true, "5"},
};

TEST(ParseCommandLine, EveryNumericOptionReadsNumbersTheSameWay) {
  for (const NumericOption& option : kNumericOptions) {
    SCOPED_TRACE(std::string(option.before) + " " + option.joined);
    const std::string n = option.valid;
    Args args = words(option.before);
    // The value is pushed as one argument after the split, so that blanks around the number reach
    // the parser.
    args.push_back(option.joined + n);
    // rfind from position 0 can match just at the start, so this asks whether the result begins
    // with "error". The plain number must pass first; otherwise the refusals below could come from
    // something else in the arguments.
    EXPECT_EQ(parsed(args).rfind("error", 0), std::string::npos) << parsed(args);
    // Signs, blanks, exponents and base prefixes are no part of a number,
    // whether what they write is in range or not.
    for (const std::string& odd : {"+" + n, " " + n, n + " ", n + "e0", "0x" + n, " +" + n,
                                   std::string("1e2"), std::string("0x10"), std::string(" 5"),
                                   std::string("5 "), std::string("+5"), std::string(" +1")}) {
      SCOPED_TRACE("'" + odd + "'");
      // Only the value is replaced; the command, the option and the joined text before the number
      // stay as they were accepted above.
      args.back() = option.joined + odd;
      // With "Courier@" and "+5" the argument is "Courier@+5" but the quoted part is "+5"; with
      // "2-" it is the whole "2-+5".
      const std::string quoted = option.refusesAll ? args.back() : odd;
      EXPECT_EQ(parsed(args), "error: " + std::string(option.refusal) + "not '" + quoted + "'");
    }
  }
}

// The number 1 is in range for both options, so the refusal can come from the way it is written
// and not from its size.
TEST(ParseCommandLine, PageRefusesASignedNumberAsCopiesDoes) {
  EXPECT_EQ(parsed({"render", "-", "-o", "x.png", "--page", " +1"}),
            "error: --page needs a page number of 1 or more, not ' +1'");
  EXPECT_EQ(parsed({"print", "-n", " +1"}),
            "error: -n needs a whole number from 1 to 999, not ' +1'");
  // The form with "=" must be as strict as the one with a separate argument.
  EXPECT_EQ(parsed({"render", "-", "-o", "x.png", "--page=+1"}),
            "error: --page needs a page number of 1 or more, not '+1'");
}

// A value joined to its short option, or after "=" of its long one, reads
// as the value in an argument of its own.
TEST(ParseCommandLine, JoinedAndEqualsValuesReadAsSeparateOnes) {
  struct Case { const char* apart; const char* together; const char* shows; };
  // In "--pages -4" the value begins with a dash and is still a value, read as pages 1 to 4. In
  // "-qn2" the -n ends the group of short options and takes the rest, 2, as its number. Margins
  // run top, right, bottom, left, so the second of 1,2,3,4 is the right one.
  const Case cases[] = {
      {"print -n 2", "print -n2", "copies=2"},
      {"print --copies 3", "print --copies=3", "copies=3"},
      {"print -P Capture", "print -PCapture", "printer=Capture"},
      {"print -d Capture", "print -dCapture", "printer=Capture"},
      {"print --printer Capture", "print --printer=Capture", "printer=Capture"},
      {"print -M A4", "print -MA4", "paper=A4"},
      {"print --paper A5", "print --paper=A5", "paper=A5"},
      {"print -o x.pdf", "print -ox.pdf", "output=x.pdf"},
      {"print --output x.pdf", "print --output=x.pdf", "output=x.pdf"},
      {"print --pages 2-4", "print --pages=2-4", "pages=2-4"},
      {"print --pages -4", "print --pages=-4", "pages=1-4"},
      {"print --sides long", "print --sides=long", "sides=two-sided-long-edge"},
      {"print --pages-per-sheet 4", "print --pages-per-sheet=4", "up=4"},
      {"render - -o x.png --page 3", "render - -o x.png --page=3", "page=3"},
      {"settings --settings a.dat", "settings --settings=a.dat", "settings=a.dat"},
      {"settings --set PPZoom=7", "settings --set=PPZoom=7", "[PPZoom=7]"},
      {"settings -f Courier@8", "settings -fCourier@8",
       "[PPBodyFontName=Courier][PPBodyFontSize=8]"},
      {"settings --font Mono", "settings --font=Mono", "[PPBodyFontName=Mono]"},
      {"settings --font-size 7.5", "settings --font-size=7.5", "[PPBodyFontSize=7.5]"},
      {"settings --margins 1,2,3,4", "settings --margins=1,2,3,4", "[PPMarginRight=2]"},
      {"settings --header Title", "settings --header=Title", "[PPHeaderTitles[1]=Title]"},
      {"print -q -n 2 -r -C", "print -qn2 -rC", "copies=2"},
      {"print -2", "print --pages-per-sheet=2", "up=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.together);
    const std::string apart = parsed(words(c.apart));
    EXPECT_EQ(parsed(words(c.together)), apart);
    // Equality alone would also hold if both forms failed with the same error, so the reading must
    // show the expected value as well.
    EXPECT_NE(apart.find(c.shows), std::string::npos) << apart;
  }
}

TEST(ParseCommandLine, DoubleDashEndsTheOptions) {
  struct Case { Args args; const char* files; };
  // The "--" may come before the command, which is then still the first word after it. A second
  // "--" is a file like any other word.
  const Case cases[] = {
      {{"lines", "--", "-x"}, "files=[-x]"},
      {{"print", "-q", "--", "-x", "--copies=2", "-", "-r"}, "files=[-x][--copies=2][-][-r]"},
      {{"--", "lines", "-n"}, "files=[-n]"},
      {{"print", "a", "--", "--", "b"}, "files=[a][--][b]"},
  };
  for (const Case& c : cases) {
    const std::string read = parsed(c.args);
    SCOPED_TRACE(read);
    // The blanks on both sides make the match cover the whole field: "files=[-x]" does not pass
    // for a longer list that starts the same way.
    EXPECT_NE(read.find(std::string(" ") + c.files + " "), std::string::npos);
    // Words such as --copies=2 and -r after the "--" must leave no trace among the options, here
    // in the copies and below in the settings.
    EXPECT_NE(read.find(" copies=-1 "), std::string::npos);
    EXPECT_EQ(read.substr(read.find(" sets=")), " sets=");
  }
  EXPECT_EQ(parsed({"--"}), "error: options need a command (see --help)");
  // As an option's value, "--" ends nothing.
  const std::string valued = parsed({"print", "--header", "--", "-r"});
  // The header takes "--" as its text and also turns the header on, and the -r that follows is
  // still read as an option, giving PPOrientation=0.
  EXPECT_EQ(valued.substr(valued.find(" sets=")),
            " sets=[PPShowHeader=1][PPHeaderTitles[1]=--][PPOrientation=0]");
}

TEST(ParseCommandLine, OptionErrorsAreOursAlone) {
  struct Case { Args args; const char* error; };
  // Shortened long names are refused, even where one option alone would fit. In a group the
  // message names the letter at fault, so "-rx" complains of -x. A missing value is reported under
  // the name as typed for --copies, but as -o for --output.
  const Case cases[] = {
      {{"settings", "--def"}, "unknown option: --def"},
      {{"print", "--cop", "2"}, "unknown option: --cop"},
      {{"print", "--pag=2"}, "unknown option: --pag"},
      {{"print", "--frobnicate=1"}, "unknown option: --frobnicate"},
      {{"print", "-x"}, "unknown option: -x"},
      {{"print", "-rx"}, "unknown option: -x"},
      {{"print", "-:"}, "unknown option: -:"},
      {{"print", "--quiet=1"}, "--quiet takes no value"},
      {{"settings", "--landscape=yes"}, "--landscape takes no value"},
      {{"print", "--copies"}, "--copies needs a number of copies"},
      {{"print", "-qn"}, "-n needs a number of copies"},
      {{"print", "--output"}, "-o needs a file"},
      {{"print", "-o", ""}, "-o needs a file"},
      {{"print", "-P"}, "-P needs a printer name"},
      {{"print", "--printer="}, "--printer needs a printer name"},
      {{"settings", "--header"}, "--header needs TEXT"},
      {{"settings", "--set", "Nope=1"}, "unknown field: Nope"},
      {{"settings", "--set", "PPZoom=x"}, "bad value for PPZoom: x"},
      {{"render", "-", "--page", "1", "-o", "x.gif"},
       "render writes .png, .bmp or .jpg, not x.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Capturing starts before the reading and is ended by GetCapturedStderr below, which must run
    // before the next row because Google Test allows one capture of standard error at a time.
    testing::internal::CaptureStderr();
    const std::string read = parsed(c.args);
    // The error travels in the returned status; anything printed by the option reader itself would
    // be a second message to the user.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read, std::string("error: ") + c.error);
  }
}

TEST(ParseCommandLine, EachReadingStartsAfresh) {
  // The baseline is taken before any reading fails, and the same arguments are read again after
  // each failure.
  const std::string once = parsed({"settings", "-C"});
  // A reading that stopped inside a group of short options, and one that
  // stopped before its last argument, leave nothing to the next.
  EXPECT_EQ(parsed({"settings", "-rZ", "-B"}), "error: unknown option: -Z");
  // Had the parser kept its place inside "-rZ", or the unread -B, this reading would differ from
  // the first.
  EXPECT_EQ(parsed({"settings", "-C"}), once);
  // Here the whole group is read and the refusal comes from the command, which does not take
  // --quiet; this way of failing must leave nothing behind either.
  EXPECT_EQ(parsed({"-Crq", "lines"}), "error: lines takes no --quiet");
  EXPECT_EQ(parsed({"settings", "-C"}), once);
  // The baseline itself is checked too, so the comparisons above cannot agree on a wrong reading.
  EXPECT_EQ(once.substr(once.find(" sets=")), " sets=[PPLineNumbers=1]");
}

using DecimalComma = PPDecimalCommaTest;

TEST_F(DecimalComma, OptionsReadAPoint) {
  // One length for --margins fills all four, so a single value shows up as four settings.
  const std::string read = parsed({"settings", "--font-size", "8.5", "--margins", "0.25"});
  EXPECT_EQ(read.substr(read.find(" sets=")),
            " sets=[PPBodyFontSize=8.5][PPMarginTop=0.25][PPMarginRight=0.25]"
            "[PPMarginBottom=0.25][PPMarginLeft=0.25]");
  EXPECT_EQ(parsed({"settings", "-f", "Mono@10.75"}).find("error"), std::string::npos);
  // A comma is refused with the whole value quoted, rather than read as 8 with the rest dropped.
  EXPECT_EQ(parsed({"settings", "--font-size", "8,5"}),
            "error: --font-size needs a size in points above 0 and up to 999, not '8,5'");
}

TEST_F(DecimalComma, TheRecordReadsAndWritesAPoint) {
  PPSettings s{};
  ASSERT_EQ(PPApplySetting(s, "PPMarginTop=0.25"), PPSetResult::Set);
  ASSERT_EQ(PPApplySetting(s, "PPBodyFontSize=8.5"), PPSetResult::Set);
  // 0.25 and 8.5 are exact in binary, so comparing floats for equality is sound here; a value such
  // as 0.1 would need more care.
  EXPECT_EQ(s.PPMarginTop, 0.25f);
  EXPECT_EQ(s.PPBodyFontSize, 8.5f);
  // The field pointer is used without a check, so the name must be one that the settings have.
  EXPECT_EQ(PPFieldValueText(s, *PPFindSettingsField("PPMarginTop")), "0.25");
  EXPECT_EQ(PPFieldValueText(s, *PPFindSettingsField("PPBodyFontSize")), "8.5");
  EXPECT_EQ(PPApplySetting(s, "PPMarginTop=0,25"), PPSetResult::BadValue);
}

// The program itself, which takes its locale from the environment.
TEST_F(DecimalComma, TheProgramReadsAndWritesAPoint) {
  cli_test::Shell shell;
  // The program runs as a process of its own and does not inherit the locale set inside this one,
  // so the fixture's locale is handed over in the environment.
  shell.env = environment();
  const cli_test::Result r = cli_test::runIn(
      shell, "settings --defaults --font-size 8.5 --margins 0.25,1.5,2,0.75 --set PPZoom=7 "
             "--set PPPaperWidth=11.69");
  ASSERT_EQ(r.status, 0) << r.err;
  // Line breaks are put around both texts so that whole lines are compared: "PPZoom=7" does not
  // match "PPZoom=75", and the first line of output can match too. The bottom margin shows that a
  // whole number is written without a point, and 11.69, which has no exact binary form, that it
  // comes back as typed.
  for (const char* line : {"PPBodyFontSize=8.5", "PPMarginTop=0.25", "PPMarginRight=1.5",
                           "PPMarginBottom=2", "PPMarginLeft=0.75", "PPZoom=7",
                           "PPPaperWidth=11.69"})
    EXPECT_NE(("\n" + r.out).find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

}  // namespace
