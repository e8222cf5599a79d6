// The program's streams as the Unix tools use them: "-" for standard output
// as for standard input, a closed pipe that ends the program quietly, a
// closed standard input, and file names that would break a line shown
// quoted.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "cli/shown_name.h"
#include "cli/temp_files.h"
#include "engine/sample_texts.h"
#include "engine/temporary_file.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using cli_test::lineCount;
using cli_test::Result;
using cli_test::run;
using cli_test::runCommands;
using cli_test::runIn;
using cli_test::Shell;
using cli_test::slurp;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string document() { return PPRepeatTrimmed(PPWelcomeBlock(), 20); }

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A bash that runs the program in its own place (exec), its standard output
// a pipe whose reader has gone before it starts; `before` ahead of that.
Shell intoAClosedPipe(const std::string& before = "") {
  Shell shell;
  shell.program = "bash";
  shell.before = before + "\nexec 5> >(exit 0); wait $!";
  shell.launcher = "exec";
  shell.stdoutTo = "/dev/fd/5";
  return shell;
}

TEST(Streams, DashAsOutputIsStandardOutput) {
  const support::ScratchFolder folder("dash-");
  Shell here;
  here.before = "cd '" + folder.path().string() + "'";
  const Result record = runIn(here, "settings -o '" + (folder / "record.dat").string() + "'");
  ASSERT_EQ(record.status, 0) << record.err;
  struct Case {
    const char* args;
    std::string begins;  // what standard output begins with
    const char* said;    // the line on standard error
  };
  const Case cases[] = {
      {"print - -o -", "%PDF-1.7", "folioscope: 1 page to PDF File: standard output\n"},
      {"render - --page 1 -o -", "\x89PNG\r\n", ""},
      {"settings -o -", slurp(folder / "record.dat"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = runIn(here, c.args, "one page");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, c.begins.size()), c.begins);
    EXPECT_EQ(r.err, c.said);
    EXPECT_FALSE(fs::exists(folder / "-")) << "no file named -";
  }
  const Result pdf = runIn(here, "print - -o -", "one page");
  EXPECT_NE(pdf.out.find("%%EOF", pdf.out.size() - 8), std::string::npos) << "a whole PDF";
}

// Every command writing into a pipe that no one reads ends as the Unix tools
// do: killed by SIGPIPE, nothing said. Where the caller ignores SIGPIPE, the
// write fails instead and one line says so, as theirs does.
TEST(Streams, AClosedPipeEndsEveryCommandQuietly) {
  const std::string big = document() + document() + document();
  struct Case {
    const char* args;
    const char* ignored;  // the line when SIGPIPE is ignored; null: not checked
  };
  const Case cases[] = {
      {"lines -", "folioscope: cannot write standard output: broken pipe\n"},
      {"settings", "folioscope: cannot write standard output: broken pipe\n"},
      {"settings -o -", "folioscope: cannot write standard output: broken pipe\n"},
      {"printers -P 'PDF File'", "folioscope: cannot write standard output: broken pipe\n"},
      {"--version", "folioscope: cannot write standard output: broken pipe\n"},
      {"print - -o -",
       "folioscope: the job to PDF File failed: cannot write standard output: cannot write the "
       "PDF: Broken pipe\n"},
      {"print - -o /dev/stdout",
       "folioscope: the job to PDF File failed: cannot write /dev/stdout: cannot write the "
       "PDF: Broken pipe\n"},
      {"render - --page 1 -o -", "folioscope: cannot write standard output: broken pipe\n"},
      {"--help", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = runIn(intoAClosedPipe(), c.args, big);
    EXPECT_EQ(r.signal, SIGPIPE) << "status " << r.status << ": " << r.err;
    EXPECT_EQ(r.err, "");
    if (!c.ignored) continue;
    const Result ignoring = runIn(intoAClosedPipe("trap '' PIPE"), c.args, big);
    EXPECT_EQ(ignoring.status, 1);
    EXPECT_EQ(ignoring.err, c.ignored);
  }
  // As a user meets it: lines | head -1, with more lines than the pipe holds.
  const support::ScratchFolder folder("head-");
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "line " + std::to_string(i) + "\n";
  writeFile(folder / "many.txt", many);
  Shell bash;
  bash.program = "bash";
  const Result head = runCommands(bash, "QT_QPA_PLATFORM=offscreen '" FOLIOSCOPE_PROGRAM
                                        "' lines '" + (folder / "many.txt").string() +
                                        "' | head -1; echo \"${PIPESTATUS[0]}\"");
  EXPECT_EQ(head.out, "line 0\r\n141\n");
  EXPECT_EQ(head.err, "");
}

// A child process holding temporary files, ended or not by a SIGPIPE.
struct PipeCase {
  const char* what;
  std::function<void(int closedPipe)> act;  // in the child, after the files are made
  bool dies;                                // of SIGPIPE, the files removed
  bool ignoredAtStart = false;              // SIGPIPE ignored as the child starts
};

void runPipeCase(const PipeCase& c) {
  SCOPED_TRACE(c.what);
  const support::ScratchFolder folder("pipe-");
  int ready[2], closed[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(closed), 0);
  ::close(closed[0]);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    if (c.ignoredAtStart) ::signal(SIGPIPE, SIG_IGN);
    PPRemoveTemporaryFilesOnSignals();
    PPTemporaryFile one(folder / "one"), two(folder / "two");
    const char byte = one.write("1") && two.write("2") ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    c.act(closed[1]);
    ::_exit(7);  // lived on: the files stay
  }
  ::close(ready[1]);
  ::close(closed[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(byte, 'y');
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (c.dies) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{});
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "status " << status;
    EXPECT_EQ(entries(folder.path()).size(), 2u);
  }
}

TEST(Streams, ASigpipeDeathRemovesTheTemporaryFiles) {
  const auto writeInto = [](int fd) {
    for (int i = 0; i < 4; ++i) (void)!::write(fd, "x", 1);
  };
  const PipeCase cases[] = {
      {"standard output that no one reads",
       [&](int closed) {
         PPEndOnBrokenPipe();
         ::dup2(closed, STDOUT_FILENO);
         writeInto(STDOUT_FILENO);
       },
       true},
      {"after a library ignored SIGPIPE, once the output is about to be written",
       [&](int closed) {
         ::signal(SIGPIPE, SIG_IGN);
         PPEndOnBrokenPipe();
         ::dup2(closed, STDOUT_FILENO);
         writeInto(STDOUT_FILENO);
       },
       true},
      {"a target written into directly",
       [&](int closed) {
         PPTemporaryFile direct("/dev/fd/" + std::to_string(closed));
         if (direct.ok() && direct.direct()) (void)direct.write("x");
       },
       true},
      {"a library's own pipe fails its write and goes on",
       [&](int closed) {
         writeInto(closed);
         if (errno != EPIPE) ::_exit(8);
       },
       false},
      {"so it does while standard output, unread, is not the program's output",
       [&](int closed) {
         ::dup2(closed, STDOUT_FILENO);
         int other[2];
         if (::pipe(other) != 0) ::_exit(9);
         ::close(other[0]);
         writeInto(other[1]);
         if (errno != EPIPE) ::_exit(8);
       },
       false},
  };
  for (const PipeCase& c : cases) runPipeCase(c);
}

// SIGPIPE sent by another process ends the program as by default, its
// temporary files removed.
TEST(Streams, ASigpipeSentRemovesTheTemporaryFiles) {
  const support::ScratchFolder folder("pipe-");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PPRemoveTemporaryFilesOnSignals();
    PPTemporaryFile one(folder / "one");
    if (one.write("1")) ::raise(SIGSTOP);
    ::_exit(7);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(entries(folder.path()).size(), 1u);
  ::kill(child, SIGPIPE);
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{});
}

// The program signalled so while a job is under way: the file it would have
// replaced stays whole, its temporary file is gone.
TEST(Streams, ASigpipeDuringAJobLeavesThePreviousFile) {
  const support::ScratchFolder folder("job-pipe-");
  const fs::path out = folder / "out", document = folder / "document.txt";
  fs::create_directories(out);
  std::string text;
  for (int i = 0; i < 600000; ++i) text += "line " + std::to_string(i) + "\n";  // a long job
  writeFile(document, text);
  writeFile(out / "report.pdf", "the previous report");
  Shell bash;
  bash.program = "bash";
  const Result r = runCommands(
      bash, "QT_QPA_PLATFORM=offscreen '" FOLIOSCOPE_PROGRAM "' print '" + document.string() +
                "' -o '" + (out / "report.pdf").string() + "' & job=$!\n" +
                "until ls -a '" + out.string() + "' | grep -q '\\.tmp$'; do\n"
                "  kill -0 $job 2>/dev/null || break; sleep 0.01\ndone\n"
                "kill -PIPE $job; wait $job; echo $?");
  EXPECT_EQ(r.out, "141\n") << "the status of SIGPIPE";
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(entries(out), std::vector<std::string>{"report.pdf"});
  EXPECT_EQ(slurp(out / "report.pdf"), "the previous report");
}

// Where the program started with SIGPIPE ignored, a closed pipe is a write
// that fails, to be reported; nothing ends the program.
TEST(Streams, SigpipeIgnoredFromTheStartIsLeftIgnored) {
  runPipeCase({"ignored by the caller",
               [](int closed) {
                 PPEndOnBrokenPipe();
                 ::dup2(closed, STDOUT_FILENO);
                 errno = 0;
                 const bool failed = ::write(STDOUT_FILENO, "x", 1) < 0 && errno == EPIPE;
                 if (!failed) ::_exit(8);
               },
               false, true});
}

TEST(Streams, AClosedStandardInputIsSaidToBe) {
  cli_test::TempFiles files;
  const fs::path pdf = files.add("closed-input.pdf"), png = files.add("closed-input.png");
  const char* const commands[] = {"lines", "lines -", "lines /dev/stdin", "print -q", "print - -o",
                                  "render - --page 1 -o", "preview -"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    std::string args = command;
    if (args == "print - -o") args += " '" + pdf.string() + "'";
    if (args == "render - --page 1 -o") args += " '" + png.string() + "'";
    Shell closed;
    closed.stdinFrom = "<&-";
    closed.env = "FOLIOSCOPE_CLOSE_WINDOWS=1";
    closed.launcher = "timeout 60";
    const Result r = runIn(closed, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "folioscope: standard input is closed\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_FALSE(fs::exists(png));
}

// The bytes of `name` as bash's printf %q shows them.
std::string quotedByBash(const std::string& name) {
  const support::ScratchFolder folder("quoted-");
  writeFile(folder / "name", name);
  Shell bash;
  bash.program = "bash";
  return runCommands(bash, "export LC_ALL=C.UTF-8\nname=$(cat '" + (folder / "name").string() +
                               "'; printf .)\nprintf %q \"${name%.}\"")
      .out;
}

TEST(Streams, ANameWithAControlCharacterIsShownAsTheShellQuotesIt) {
  for (const std::string name : {"a\nb", "tab\there", "it's\\\n", "\x01\x1B\x7F", "ends\r",
                                 "\a\b\v\f", "caf\xC3\xA9\n"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PPShownName(name), quotedByBash(name));
    EXPECT_EQ(PPShownName(name).find('\n'), std::string::npos);
  }
  for (const std::string name : {"plain.txt", "with space.txt", "it's.txt", "/a/b\\c"})
    EXPECT_EQ(PPShownName(name), name) << "shown as it is";
}

TEST(Streams, EveryMessageNamingAFileShowsItQuoted) {
  const support::ScratchFolder folder("names-");
  const std::string dir = folder.path().string();
  writeFile(folder / "good.txt", "text");
  struct Case {
    std::string args;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"lines $'" + dir + "/a\\nb'", 1,
       "folioscope: cannot read $'" + dir + "/a\\nb': no such file"},
      {"lines --settings $'" + dir + "/s\\n.dat'", 1,
       "folioscope: no such settings file: $'" + dir + "/s\\n.dat'"},
      {"print - -o $'" + dir + "/none\\n/x.pdf'", 1,
       "folioscope: the job to PDF File failed: cannot write $'" + dir +
           "/none\\n/x.pdf': No such file or directory"},
      {"render - --page 1 -o $'page\\n.gif'", 2,
       "folioscope: render writes .png, .bmp or .jpg, not $'page\\n.gif'"},
      {"print -q '" + dir + "/good.txt' $'" + dir + "/bad\\t'", 1,
       "folioscope: cannot read $'" + dir + "/bad\\t': no such file"},
  };
  Shell bash;
  bash.program = "bash";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = runIn(bash, c.args, "text");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.said + "\n");
    EXPECT_EQ(lineCount(r.err), 1u);
  }
  // The file that each line of several is about.
  writeFile(folder / "tab\t.txt", "text");
  const Result labelled = runIn(bash, "print -q --pages 9 $'" + dir + "/tab\\t.txt' '" + dir +
                                          "/good.txt'");
  EXPECT_EQ(labelled.status, 1);
  EXPECT_EQ(labelled.err,
            "folioscope: $'" + dir + "/tab\\t.txt': page 9 is beyond the last page, 1\n" +
                "folioscope: " + dir + "/good.txt: page 9 is beyond the last page, 1\n");
}

}  // namespace
