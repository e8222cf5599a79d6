// The program's command line, run as a user would run it.
#include <gtest/gtest.h>

#include <QImage>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/program_run.h"
#include "cli/settings_text.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"
#include "engine/settings_fields.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

using cli_test::Result;
using cli_test::run;
using cli_test::temp;

// Runs each command line as its own process and wants three things of it: status 2, the fault's
// words on the error stream, and no second line there. Status 2 is kept for command lines that are
// wrong in themselves; work that fails once started ends with 1, as the next test checks.
TEST(CommandLine, UsageErrorsExitTwoWithOneLineNamingTheFault) {
  struct Case { const char* args; const char* says; };
  const Case cases[] = {
      {"bogus", "unknown command: bogus"},
      {"--frobnicate", "unknown option: --frobnicate"},
      {"print a.txt b.txt -o x.pdf", "-o takes the job of one FILE"},
      {"settings --set Nope=1", "unknown field: Nope"},
      {"settings --set PPZoom=seven", "bad value for PPZoom: seven"},
      {"settings --set PPMarginTop=1x", "bad value for PPMarginTop: 1x"},
      {"settings --set PPZoom", "--set needs NAME=VALUE"},
      {"settings --set", "--set needs NAME=VALUE"},
      {"render x.txt --page 0 -o x.png", "--page needs a page number"},
      {"render x.txt --page 1", "render needs -o"},
      {"render x.txt --page 1 -o x.gif", "render writes .png, .bmp or .jpg"},
      {"lines a b", "unexpected argument: b"},
      {"settings --defaults --settings x", "exclude each other"},
      {"--settings x", "options need a command"},
      {"lines x.txt -o y", "lines takes no -o"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    // EXPECT, not ASSERT, so one run of the test reports every command line that fails; the
    // arguments in each message tell them apart.
    EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    // One newline exactly: a message without its line end fails here, and so does one followed by
    // a usage text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
  }
}

// These command lines are well formed, but name a file, printer or folder that cannot be used. The
// arguments pass through a shell, which is what lets a case quote a name with blanks or open
// descriptor 3 on a device.
TEST(CommandLine, FailuresExitOne) {
  struct Case { const char* args; const char* says; };
  const Case cases[] = {
      {"lines /nonexistent/doc.txt", "cannot read /nonexistent/doc.txt"},
      {"print /etc/hostname --printer 'No Such Printer'", "printer not available: No Such Printer"},
      {"settings --settings /nonexistent/ppdata.dat", "no such settings file"},
      {"settings --defaults -o /nonexistent/folder/ppdata.dat",
       "cannot write /nonexistent/folder/ppdata.dat: no such file or directory"},
      // A full device through a descriptor's name (never the device's
      // own name, which a fault could replace).
      {"settings --defaults -o /dev/fd/3 3>/dev/full",
       "cannot write /dev/fd/3: no space left on device"},
      {"render - --page 1 -o /nonexistent/folder/page.png",
       "cannot write /nonexistent/folder/page.png: no such file or directory"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
  // Page 99 is a valid page number that a one-line document does not have, so it is a failure with
  // status 1, while page 0 in the test above is a usage error with status 2.
  EXPECT_EQ(run("render - --page 99 -o " + temp("far.png").string(), "one line").status, 1);
}

TEST(CommandLine, SettingsWrittenAndReadBack) {
  const fs::path file = temp("ppdata.dat");
  // ASSERT, because fs::file_size throws when the file was not written.
  ASSERT_EQ(run("settings --defaults -o '" + file.string() + "'").status, 0);
  ASSERT_EQ(fs::file_size(file), 4408u);
  Result fresh = run("settings --defaults");
  Result back = run("settings --settings '" + file.string() + "'");
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(back.out, fresh.out);
  // One line a field, in record order, covering the whole record.
  std::size_t lines = 0, next = 0;
  for (const auto& f : PPSettingsFields()) {
    // Each field must start where the one before it ended: after a field of 4 bytes at offset 0,
    // the next offset has to be 4. A gap, an overlap or a field out of order fails here, and the
    // sum after the loop must reach the file's size.
    EXPECT_EQ(f.offset, next) << f.name;
    next = f.offset + f.size;
    // The newline put before both the output and the name ties the match to a line's start, the
    // first line's included, so a name that is only the tail of a longer one does not count.
    EXPECT_NE(("\n" + fresh.out).find("\n" + f.name + "="), std::string::npos) << f.name;
    ++lines;
  }
  EXPECT_EQ(next, 4408u);
  // Every name was found above, so an equal count means that no line is left over and no value
  // spreads over two lines.
  EXPECT_EQ(static_cast<std::size_t>(std::count(fresh.out.begin(), fresh.out.end(), '\n')), lines);
  // rfind from position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(fresh.out.rfind("PPParentWindow=0\n", 0), 0u);
  fs::remove(file);
}

// Writes fields of different kinds with one command, then checks them twice: in the file's bytes
// and in the text the program shows for that file.
TEST(CommandLine, SetEveryKindOfField) {
  const fs::path file = temp("set.dat");
  Result r = run("settings --set PPZoom=9 --set PPTextColor=0x0000FF --set PPBGColor=16777215 "
                 "--set PPMarginTop=0.25 --set 'PPFooterTitles[2]=Page <page>' "
                 "--set PPPrinterName='Office Laser' --set PPDialogX=-40 -o '" + file.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(file, std::ios::binary);
  PPSettings s;
  // The file is the record's bytes with nothing before them, so it is read straight over the
  // struct. This holds only while PPSettings has the layout the program writes.
  in.read(reinterpret_cast<char*>(&s), sizeof s);
  EXPECT_EQ(s.PPZoom, 9);
  EXPECT_EQ(s.PPTextColor, 0xFF);
  // 16777215 is 0xFFFFFF: colours are taken in decimal as well as in hexadecimal.
  EXPECT_EQ(s.PPBGColor, 0xFFFFFF);
  // 0.25 has an exact binary value, so plain equality is enough; 0.1f, say, would not equal the
  // double 0.1.
  EXPECT_EQ(s.PPMarginTop, 0.25f);
  EXPECT_EQ(PPReadText(s.PPFooterTitles[2]), "Page <page>");
  EXPECT_EQ(PPReadText(s.PPPrinterName), "Office Laser");
  EXPECT_EQ(s.PPDialogX, -40);
  Result shown = run("settings --settings '" + file.string() + "'");
  EXPECT_NE(shown.out.find("\nPPTextColor=0x0000FF\n"), std::string::npos);
  EXPECT_NE(shown.out.find("\nPPMarginTop=0.25\n"), std::string::npos);
  EXPECT_NE(shown.out.find("\nPPFooterTitles[2]=Page <page>\n"), std::string::npos);
  fs::remove(file);
}

TEST(CommandLine, LinesOfThePagedSample) {
  const std::string paged = PPRepeatTrimmed(PPPagedBlock(), 1);
  Result r = run("lines - --printer 'PDF File'", paged);
  // Stops before front() and back() below, which need at least one line.
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = PPSplitLines(r.out);
  // The page-break lines became empty lines that end their pages.
  EXPECT_EQ(lines.front(), std::string(27, ' ') + "Welcome to Folioscope");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ".Page"), 0);
  EXPECT_EQ(lines.back(), "Folioscope is available at " + PPDownloadAddress());
}

TEST(CommandLine, RenderAndPrintAgreeWithThePreview) {
  const fs::path png = temp("page.png"), pdf = temp("doc.pdf");
  const std::string doc = PPRepeatTrimmed(PPWelcomeBlock(), 20);
  Result r = run("render - --page 2 --printer 'PDF File' --set PPZoom=7 -o '" + png.string() + "'",
                 doc);
  ASSERT_EQ(r.status, 0) << r.err;
  QImage page(QString::fromStdString(png.string()));
  // 8.5 by 11 inches at 96 pixels each: 816 by 1056.
  EXPECT_EQ(page.size(), QSize(816, 1056)) << "Letter at 100 % on a 96 pixels-per-inch view";

  Result p = run("print - -o '" + pdf.string() + "'", doc);
  ASSERT_EQ(p.status, 0) << p.err;
  Result lines = run("lines - --printer 'PDF File'", doc);
  const std::string pages = pdfInfo(pdf.string(), "Pages");
  // An empty count would make std::stoi throw further down.
  ASSERT_FALSE(pages.empty());
  // The last page renders; the one after it does not.
  EXPECT_EQ(run("render - --page " + pages + " --printer 'PDF File' -o '" + png.string() + "'", doc)
                .status, 0);
  EXPECT_EQ(run("render - --page " + std::to_string(std::stoi(pages) + 1) +
                " --printer 'PDF File' -o '" + png.string() + "'", doc).status, 1);
  fs::remove(png);
  fs::remove(pdf);
}

// A page rendered where the screens have two device pixels a pixel is the
// same file, byte for byte, as one rendered where they have one.
TEST(CommandLine, RenderWritesTheSameBytesWhateverTheScreensPixelRatio) {
  const std::string doc = PPRepeatTrimmed(PPWelcomeBlock(), 3);
  std::string written[2];
  for (int i = 0; i < 2; ++i) {
    cli_test::Shell shell;
    // The variable is set for the one process that is started, so each turn of the loop has its
    // own ratio.
    shell.env = i ? "QT_SCALE_FACTOR=2" : "QT_SCALE_FACTOR=1";
    const fs::path png = temp("ratio" + std::to_string(i) + ".png");
    // Titles without the clock, so that the two are one page.
    const Result r = cli_test::runIn(shell,
                                     "render - --page 1 --printer 'PDF File' --set PPZoom=7 "
                                     "--set 'PPHeaderTitles[0]=Left' --set 'PPHeaderTitles[2]=Right' "
                                     "-o '" + png.string() + "'",
                                     doc);
    ASSERT_EQ(r.status, 0) << r.err;
    written[i] = cli_test::slurp(png);
    fs::remove(png);
  }
  // Two empty files would compare equal and pass the next check.
  ASSERT_FALSE(written[0].empty());
  // Compared inside EXPECT_TRUE, so that a failure prints the message and not the bytes of two
  // images.
  EXPECT_TRUE(written[0] == written[1]) << "the page at ratio 2 differs from the page at ratio 1";
}

TEST(CommandLine, HelpAndVersion) {
  Result help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: folioscope"), std::string::npos);
  Result version = run("--version");
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so this text has to change together with the program's version.
  EXPECT_EQ(version.out, "folioscope 5.12\n");
}

}  // namespace

namespace {

// No argument, however wrong, crashes the program: every run ends with a
// status of 0, 1 or 2.
TEST(CommandLine, OddArgumentsNeverCrash) {
  // Long, yet below the 131072 bytes Linux allows for a single argument; a word above that would
  // keep the program from starting.
  const std::string longWord(100000, 'x');
  // Among these are empty names and values, numbers too large for their type (0x1FFFFFFFF needs 33
  // bits, 1e999 exceeds a double), bytes that are not UTF-8, and outputs that cannot be written as
  // files.
  const char* const cases[] = {
      "--set=", "--set==", "--set '=x'", "--page=-1 render - -o x.png", "--page 99999999999",
      "--settings= settings", "--printer= print -", "-o '' settings", "- - -", "''",
      "settings --set 'PPFileName=\xff\xfe\x01'", "settings --set 'PPHeaderTitles[9]=x'",
      "settings --set 'PPZoom=0x1FFFFFFFF'", "settings --set 'PPMarginTop=nan'",
      "settings --set 'PPMarginTop=1e999'", "render - --page 1 -o /",
      "lines - --set PPCustomFFText=", "--", "-", "--=", "settings -o /proc/version",
  };
  for (const char* args : cases) {
    Result r = run(args, "some text");
    // Any of the three statuses will do, as the test does not say which of these lines the program
    // accepts.
    EXPECT_TRUE(r.status >= 0 && r.status <= 2) << args << " ended with " << r.status << ": " << r.err;
  }
  Result huge = run("settings --set 'PPFileName=" + longWord + "'");
  EXPECT_EQ(huge.status, 0);
  // The newline right after the 259th x shows that the value was cut there: the long text is
  // shortened, not refused.
  EXPECT_NE(huge.out.find("PPFileName=" + std::string(259, 'x') + "\n"), std::string::npos);
  // As a file name the word is far beyond the 255 bytes Linux file systems commonly allow, so
  // opening it fails in the ordinary way.
  EXPECT_EQ(run("lines " + longWord).status, 1);
}

}  // namespace
