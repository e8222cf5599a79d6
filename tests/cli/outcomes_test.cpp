// What the command line's runs come to: files kept, the exit status and the
// one line on standard error telling the truth.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "engine/sample_texts.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;
using cli_test::lineCount;
using cli_test::Result;
using cli_test::run;
using cli_test::runIn;
using cli_test::Shell;
using cli_test::slurp;
using cli_test::temp;

// Opening truncates whatever the path held, and the temporary stream closes at the end of the
// statement, so the bytes are in the file before the next run reads it.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Tests count on this being long: its PDF has to outgrow the file size limit in the first test and
// to fill more than one page where the plural "pages" is expected.
std::string document() { return PPRepeatTrimmed(PPWelcomeBlock(), 20); }

// The preview's window (and any message box) closed as soon as it shows; a
// preview that hangs ends after a minute.
Shell closingWindows(const std::string& env = "") {
  Shell shell;
  shell.env = "FOLIOSCOPE_CLOSE_WINDOWS=1 " + env;
  // A run cut off by timeout exits with 124, which is neither the 0 nor the 1 that callers expect,
  // so a hang shows up as a wrong status.
  shell.launcher = "timeout 60";
  return shell;
}

// Both words are needed. Without a reachable server alone, the program falls back to its built-in
// PDF File printer, as PrintSaysWhatItDid checks; hiding that one too leaves no printer at all.
const char* const kNoPrinter = "CUPS_SERVER=/nonexistent.sock FOLIOSCOPE_HIDE_PDF_PRINTER=1";

TEST(CommandLineOutcome, PrintThatFailsKeepsThePreviousFile) {
  const fs::path dir = temp("kept");
  fs::create_directories(dir);
  const fs::path out = dir / "report.pdf";
  // Files of at most a few kilobytes, the size signal ignored by the shell
  // or left to the program.
  for (const char* before : {"trap '' XFSZ; ulimit -f 8", "ulimit -f 8"}) {
    SCOPED_TRACE(before);
    // Written anew in each round, so the second round does not depend on what the first left
    // behind.
    writeFile(out, "the previous report");
    Shell smallDisk;
    // An ignored signal stays ignored in the programs a shell starts, so in the first round a
    // write past the limit just returns an error. In the second the signal keeps its default
    // action, which would kill the program before it could report anything; the same status 1 and
    // message are expected of both.
    smallDisk.before = before;
    Result r = runIn(smallDisk, "print - -o '" + out.string() + "'", document());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("the job to PDF File failed: cannot write " + out.string()),
              std::string::npos)
        << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_EQ(slurp(out), "the previous report");
    // The whole folder is listed, not just the report, so that a partly written file left under
    // another name is caught as well. With a single expected entry the listing order does not
    // matter.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"report.pdf"});
  }
  fs::remove_all(dir);
}

TEST(CommandLineOutcome, OutputInAMissingFolderFailsAndMakesNoFolder) {
  const fs::path dir = temp("missing-folder");
  // A folder left by an earlier run would let the print succeed, and the final check that no
  // folder was made would mean nothing.
  fs::remove_all(dir);
  Result r = run("print - -o '" + (dir / "out.pdf").string() + "'", "some text");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "folioscope: the job to PDF File failed: cannot write " + (dir / "out.pdf").string() +
                       ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(dir));
}

TEST(CommandLineOutcome, FolderAsOutputIsRefusedAndLeftAlone) {
  const fs::path dir = temp("folders");
  // The empty folder is the delicate one: C's remove() and rmdir() delete an empty directory but
  // refuse a full one, so clearing the way for an output file could make it vanish.
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "full");
  // A folder whose name looks like a picture's, so the refusal has to come from what is on disk
  // and not from the name.
  fs::create_directories(dir / "page.png");
  writeFile(dir / "full" / "inside.txt", "inside");
  struct Case { std::string args; std::string named; };
  const std::string d = dir.string();
  const Case cases[] = {
      {"print - -o '" + d + "/empty'", d + "/empty"},
      {"print - -o '" + d + "/full'", d + "/full"},
      {"print - -o '" + d + "/new/'", d + "/new/"},
      {"render - --page 1 -o '" + d + "/page.png'", d + "/page.png"},
      {"settings -o '" + d + "/empty'", d + "/empty"},
      {"settings -o '" + d + "/new/'", d + "/new/"},
  };
  // All the folders are checked after every command, not only the one it named. The path new/ does
  // not exist, yet its trailing slash makes it a folder's name, so it gets the same message and
  // must not be created.
  for (const auto& c : cases) {
    Result r = run(c.args, "some text");
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
    EXPECT_EQ(r.err, "folioscope: cannot write " + c.named + ": is a folder\n") << c.args;
    EXPECT_TRUE(fs::is_directory(dir / "empty")) << c.args;
    EXPECT_TRUE(fs::is_empty(dir / "empty")) << c.args;
    EXPECT_EQ(slurp(dir / "full" / "inside.txt"), "inside") << c.args;
    EXPECT_TRUE(fs::is_directory(dir / "page.png")) << c.args;
    EXPECT_FALSE(fs::exists(dir / "new")) << c.args;
  }
  fs::remove_all(dir);
}

TEST(CommandLineOutcome, PreviewWritesBackOnlyOverASettingsFile) {
  const fs::path notSettings = temp("notes.dat"), settings = temp("mine.dat"), fresh = temp("new.dat");
  std::string text;
  // Far larger than a settings file: each line has 33 fixed characters plus its number, which
  // makes 748890 bytes in all, against 4408. Any write-back would change the size or the content.
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of a text named by mistake\n";
  writeFile(notSettings, text);
  ASSERT_EQ(run("settings --defaults -o '" + settings.string() + "'").status, 0);
  // The preview must create this file itself, so a leftover from an earlier run would hide a
  // failure to do so.
  fs::remove(fresh);

  Result r = runIn(closingWindows(), "preview - --settings '" + notSettings.string() + "'", "doc");
  // Naming the wrong file costs one line on standard error, not the run: the preview still opens
  // and ends with 0.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(notSettings), text) << "a file that is no settings file is never written";
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find(notSettings.string() + " is not a settings file (" +
                       std::to_string(text.size()) + " bytes, not 4408)"),
            std::string::npos)
      << r.err;

  for (const fs::path& file : {settings, fresh}) {
    // The zoom is given only on the command line, so finding it in the file afterwards proves that
    // the preview wrote its settings back.
    Result back = runIn(closingWindows(), "preview - --set PPZoom=9 --settings '" + file.string() + "'",
                        "doc");
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.err, "");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 4408u);
    // Read back through the program itself. The line breaks on both sides make it match a whole
    // line, so PPZoom=90 would not pass for PPZoom=9.
    EXPECT_NE(run("settings --settings '" + file.string() + "'").out.find("\nPPZoom=9\n"),
              std::string::npos);
  }
  fs::remove(notSettings);
  fs::remove(settings);
  fs::remove(fresh);
}

TEST(CommandLineOutcome, QuietPreviewLeavesTheSettingsFileAlone) {
  const fs::path settings = temp("quiet.dat"), absent = temp("absent.dat");
  ASSERT_EQ(run("settings --defaults -o '" + settings.string() + "'").status, 0);
  const std::string before = slurp(settings);
  for (const char* mode : {"1", "2"}) {
    // Removed again for each mode, so a file made under mode 1 cannot be blamed on mode 2.
    fs::remove(absent);
    for (const fs::path& file : {settings, absent}) {
      // The zoom of 3 is there as a change worth saving: if a quiet run did write back, the file
      // would differ from its defaults.
      Result r = runIn(closingWindows(), std::string("preview - --printer 'PDF File' --set PPQuietMode=") +
                                             mode + " --set PPZoom=3 --settings '" + file.string() + "'",
                       "quiet");
      EXPECT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(slurp(settings), before) << "PPQuietMode=" << mode;
    EXPECT_FALSE(fs::exists(absent)) << "PPQuietMode=" << mode;
  }
  fs::remove(settings);
}

TEST(CommandLineOutcome, FullStandardOutputFails) {
  Shell full;
  // Opening /dev/full succeeds and each write to it fails for lack of space, so the error arises
  // only once output is really pushed out.
  full.stdoutTo = "/dev/full";
  for (const char* args : {"lines -", "settings", "settings --defaults", "--version", "--help",
                           "-h", "printers -P 'PDF File'"}) {
    // A short output may sit in a buffer until the last flush, while a long one can fail midway;
    // both have to end in the same status and the same single line.
    for (const std::string& input : {std::string("a line"), document() + document()}) {
      Result r = runIn(full, args, input);
      EXPECT_EQ(r.status, 1) << args;
      EXPECT_EQ(r.err, "folioscope: cannot write standard output: no space left on device\n") << args;
    }
  }
}

// A PDF written to standard output by its name, as into a pipe: the
// stream the shell set up gets it, and a full one is the failure. (Named
// /dev/fd/1 here: a fault that made a file beside it could not make one.)
TEST(CommandLineOutcome, PrintIntoStandardOutputByItsName) {
  Result r = run("print - -o /dev/fd/1", document());
  EXPECT_EQ(r.status, 0) << r.err;
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix: nothing may come before the PDF header in the stream.
  EXPECT_EQ(r.out.rfind("%PDF-1.7", 0), 0u);
  // Looks only at the last 8 bytes, leaving room for up to 3 after the 5 of the marker. For an
  // output shorter than 8 the start position wraps to a huge number, nothing is found and the
  // check fails as it should.
  EXPECT_NE(r.out.find("%%EOF", r.out.size() - 8), std::string::npos);
  EXPECT_NE(r.err.find("to PDF File: /dev/fd/1"), std::string::npos) << r.err;

  Shell full;
  full.stdoutTo = "/dev/full";
  r = runIn(full, "print - -o /dev/fd/1", document());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the job to PDF File failed: cannot write /dev/fd/1: "), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  // With enough rights, a program that renames a finished file over its target would replace the
  // device node itself; it must still be a character device.
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(CommandLineOutcome, NoPrinterFailsEveryCommandThatNeedsOne) {
  const fs::path png = temp("none.png");
  struct Case { std::string args; const char* says; };
  const Case cases[] = {
      {"print -", "folioscope: Printer not available!\n"},
      {"lines -", "folioscope: Printer not available!\n"},
      {"render - --page 1 -o '" + png.string() + "'", "folioscope: Printer not available!\n"},
      {"preview -", "folioscope: Printer not available!\n"},
      {"preview - --set PPPrinterName=Gone", "folioscope: Printers not available!\n"},
      {"print - --set PPPrinterName=Gone", "folioscope: Printers not available!\n"},
  };
  for (const auto& c : cases) {
    // Windows are set to close because a preview without a printer may report it in a message box,
    // which would otherwise wait for a click.
    Result r = runIn(closingWindows(kNoPrinter), c.args, "text");
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
    EXPECT_EQ(r.err, c.says) << c.args;
  }
  EXPECT_FALSE(fs::exists(png));
}

TEST(CommandLineOutcome, ReadErrorsNameTheirCause) {
  const fs::path dir = temp("unreadable");
  fs::create_directories(dir);
  const fs::path fifo = dir / "fifo", secret = dir / "secret.txt";
  // Opening a named pipe for reading blocks until somebody writes to it, and nobody does here, so
  // the program has to look at the file's kind before opening it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  writeFile(secret, "secret");
  fs::permissions(secret, fs::perms::none);
  // The other user must be able to pass through the folder, or the refusal would come from the
  // folder and not from the file's own permissions.
  fs::permissions(dir, fs::perms::all);
  // Root reads every file; the unreadable file is then read as nobody.
  Shell asUser;
  if (geteuid() == 0) asUser.launcher = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  struct Case { Shell shell; std::string file; const char* cause; };
  const Case cases[] = {
      {Shell{}, (dir / "missing.txt").string(), "no such file"},
      {Shell{}, dir.string(), "is a folder"},
      {Shell{}, fifo.string(), "not a regular file"},
      {Shell{}, "/dev/zero", "not a regular file"},
      {asUser, secret.string(), "permission denied"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"lines", "print"}) {
      Result r = runIn(c.shell, std::string(command) + " '" + c.file + "'");
      EXPECT_EQ(r.status, 1) << command << " " << c.file;
      EXPECT_EQ(r.err, "folioscope: cannot read " + c.file + ": " + c.cause + "\n") << command;
    }
  }
  fs::remove_all(dir);
}

TEST(CommandLineOutcome, StandardInputByAnyNameReadsAsAStream) {
  Shell pipeIn;
  // The trailing bar makes the program the right-hand side of a pipeline, and duplicating
  // descriptor 0 onto itself keeps that pipe as its input.
  pipeIn.before = "printf 'first\\nsecond\\n' |";
  pipeIn.stdinFrom = "<&0";
  Shell bash;
  // The <(...) form is bash's process substitution, which a plain POSIX sh does not have.
  bash.program = "bash";
  struct Case { Shell shell; std::string args; std::string out; };
  // Pipes reached through a descriptor and /dev/null are read, although they are not regular
  // files; the previous test has a named pipe and /dev/zero refused. Output lines end in CR LF
  // whatever the input used.
  const Case cases[] = {
      {pipeIn, "lines -", "first\r\nsecond\r\n"},
      {pipeIn, "lines /dev/stdin", "first\r\nsecond\r\n"},
      {pipeIn, "lines /dev/fd/3 3<&0", "first\r\nsecond\r\n"},
      {bash, "lines <(printf 'one\\ntwo\\n')", "one\r\ntwo\r\n"},
      {Shell{}, "lines /dev/null", ""},
  };
  for (const auto& c : cases) {
    Result r = runIn(c.shell, c.args);
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, "") << c.args;
  }
}

// A picture file whose bytes were damaged after it was written.
void writeDamagedImage(const fs::path& path, const char* format) {
  QImage image(64, 48, QImage::Format_RGB32);
  // The factors keep red and green within a byte, at most 63 * 4 = 252 and 47 * 5 = 235. Blue
  // wraps: 63 * 47 = 2961 becomes 145.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A fatal failure here returns from this helper only; the calling test carries on.
  ASSERT_TRUE(image.save(&buffer, format));
  // Every seventh byte from the middle on is overwritten, sparing the first half and the last 16
  // bytes, so the format is still recognised and decoding gets under way before it meets the
  // damage. In a file of 1000 bytes these are 500, 507 and so on up to 983.
  for (qsizetype i = bytes.size() / 2; i < bytes.size() - 16; i += 7) bytes[i] = static_cast<char>(0x5A);
  writeFile(path, bytes.toStdString());
}

// Image decoders such as libpng and libjpeg by default print their warnings to standard error.
// Damaged pictures provoke them, as header image and as background, and the exact comparisons
// leave no room for a stray line.
TEST(CommandLineOutcome, LibraryChatterStaysOffStandardError) {
  const fs::path png = temp("damaged.png"), jpg = temp("damaged.jpg"), pdf = temp("chatter.pdf"),
                 page = temp("chatter.png");
  writeDamagedImage(png, "PNG");
  writeDamagedImage(jpg, "JPEG");
  for (const fs::path& image : {png, jpg}) {
    const std::string header = " --set PPShowHeader=1 --set PPHeaderShowImage=1 --set 'PPHeaderImage=" +
                               image.string() + "' --set 'PPBGImageFile=" + image.string() +
                               "' --set PPShowBGImage=1";
    Result printed = run("print - -o '" + pdf.string() + "'" + header, "text");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "folioscope: 1 page to PDF File: " + pdf.string() + "\n") << image;
    for (const std::string& args : {"lines -" + header, "render - --page 1 -o '" + page.string() + "'" + header}) {
      Result r = run(args, "text");
      EXPECT_EQ(r.status, 0) << args;
      EXPECT_EQ(r.err, "") << args;
    }
    Result preview = runIn(closingWindows(), "preview -" + header, "text");
    EXPECT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(preview.err, "") << image;
  }
  for (const fs::path& p : {png, jpg, pdf, page}) fs::remove(p);
}

TEST(CommandLineOutcome, PrintSaysWhatItDid) {
  const fs::path pdf = temp("said.pdf");
  Result r = run("print - -o '" + pdf.string() + "'", document());
  ASSERT_EQ(r.status, 0) << r.err;
  // The count comes from the PDF itself, so the message is held against what was really written
  // and not against a fixed number that a layout change would upset.
  const std::string pages = pdfInfo(pdf.string(), "Pages");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(r.err, "folioscope: " + pages + " pages to PDF File: " + pdf.string() + "\n");
  // The process id keeps test programs running side by side from sharing this file.
  const std::string relative = "said-" + std::to_string(getpid()) + ".pdf";
  Shell inTemp;
  inTemp.before = "cd '" + testing::TempDir() + "'";
  Result here = runIn(inTemp, "print - -o '" + relative + "'", "one page");
  // The temporary folder may be reached through a symbolic link, so its resolved path is the one
  // compared.
  EXPECT_EQ(here.err, "folioscope: 1 page to PDF File: " + fs::canonical(testing::TempDir()).string() +
                          "/" + relative + "\n")
      << "the file by its absolute path";
  fs::remove(fs::path(testing::TempDir()) / relative);

  for (const char* quiet : {"-q", "--quiet"}) {
    Result q = run("print - " + std::string(quiet) + " -o '" + pdf.string() + "'", "quiet");
    EXPECT_EQ(q.status, 0) << q.err;
    EXPECT_EQ(q.err, "") << quiet;
  }
  // Status 2 sets a wrong command line apart from a run that failed, which gives 1: lines does not
  // take -q.
  EXPECT_EQ(run("lines - -q").status, 2);
  EXPECT_NE(run("--help").out.find("-q, --quiet"), std::string::npos);

  // No queue at all: the built-in printer, and the line says why.
  Shell noQueue;
  noQueue.env = "CUPS_SERVER=/nonexistent.sock";
  Result fallback = runIn(noQueue, "print -", "fallback");
  EXPECT_EQ(fallback.status, 0) << fallback.err;
  EXPECT_EQ(fallback.err.rfind("folioscope: 1 page to PDF File (no print queue found)", 0), 0u)
      << fallback.err;
  EXPECT_EQ(lineCount(fallback.err), 1u) << fallback.err;
  fs::remove(pdf);
}

TEST(CommandLineOutcome, DocumentsPastTwoGibibytesAreRefused) {
  const fs::path sparse = temp("huge.txt");
  { std::ofstream create(sparse, std::ios::binary); }
  // 3221225472 bytes, above the limit of 2147483648. The ull suffix matters, since 3 shifted by 30
  // does not fit a 32-bit int.
  fs::resize_file(sparse, 3ull << 30);  // a hole: no data written
  Result file = run("print '" + sparse.string() + "'");
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.err, "folioscope: cannot read " + sparse.string() + ": larger than 2 GiB\n");
  fs::remove(sparse);

  Shell zeros;
  // An endless stream has no size to ask for beforehand, so the limit has to be noticed while
  // reading.
  zeros.stdinFrom = "</dev/zero";
  zeros.launcher = "timeout 60";
  Result stream = runIn(zeros, "print -");
  // A run ended by timeout or by the system for want of memory would give another status, so 1
  // shows that the program stopped by itself.
  EXPECT_EQ(stream.status, 1) << "refused, not killed: " << stream.err;
  EXPECT_EQ(stream.err, "folioscope: cannot read -: larger than 2 GiB\n");
}

}  // namespace
