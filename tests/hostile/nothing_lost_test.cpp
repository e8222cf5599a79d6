// Nothing lost: every file the program writes goes through a temporary file
// renamed into place, so a write that fails (the disk full, the folder
// unusable, a signal, another job at the same file) leaves the previous file
// whole, no stray file behind, and the program able to write again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings.h"
#include "host/ini_file.h"
#include "hostile/hostile_support.h"
#include "images/image_file.h"
#include "output/document_text.h"
#include "output/page_export.h"
#include "output/print_job.h"
#include "preview_dialog/preview_fixture.h"
#include "printing/printer.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;
using hostile::readFile;
using hostile::writeFile;

constexpr rlim_t kDiskRoom = 1000;  // bytes; every file below is larger
const std::string kPrevious = "the previous file, which must survive";

struct Writer {
  const char* name;
  std::function<PPStatus(PreviewFixture&, const std::string&)> write;
};

const std::vector<Writer>& writers() {
  static const std::vector<Writer> all = {
      {"settings file",
       [](PreviewFixture& f, const std::string& path) {
         return PPSaveSettingsFile(f.settings, path);
       }},
      {"options file",
       [](PreviewFixture&, const std::string& path) {
         HostIniFile ini;
         for (const char* key : {"Left", "Top", "Width", "Height", "FileName"})
           ini.set("All", key, std::string(300, 'v'));
         return ini.save(path);
       }},
      {"saved text",
       [](PreviewFixture& f, const std::string& path) {
         return PPSaveLinesTo(f.run->engine, path);
       }},
      {"page as BMP",
       [](PreviewFixture& f, const std::string& path) {
         return PPExportPageBmpTo(f.run->draw, path);
       }},
      {"page as JPEG",
       [](PreviewFixture& f, const std::string& path) {
         return PPExportPageJpgTo(f.run->draw, path);
       }},
      {"page as PNG",
       [](PreviewFixture& f, const std::string& path) {
         return PPExportPagePngTo(f.run->draw, path);
       }},
      {"surface as BMP",
       [](PreviewFixture& f, const std::string& path) {
         return PPWriteBmpFile(*f.run->draw.surface.image(), path);
       }},
      {"PDF job",
       [](PreviewFixture& f, const std::string& path) {
         const PPPdfOutputScope pdfOutput(path);
         PPPrintJobRequest request;
         return PPPrintJob(f.run->engine, f.run->draw, request).status;
       }},
  };
  return all;
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string longDocument() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + " of a document\r\n";
  return text + ".Page\r\nthe second page";
}

TEST(NothingLost, AFullDiskLeavesThePreviousFileWhole) {
  hostile::TempFolder folder;
  PreviewFixture f(longDocument());
  for (const Writer& w : writers()) {
    SCOPED_TRACE(w.name);
    const std::string path = folder / "target";
    writeFile(path, kPrevious);
    bool written = true;
    {
      hostile::FileSizeLimit limit(kDiskRoom);
      ASSERT_TRUE(limit.ok());
      written = w.write(f, path).ok();
    }
    EXPECT_FALSE(written) << "a write that could not finish reports it";
    EXPECT_EQ(readFile(path), kPrevious);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"target"}) << "nothing left behind";

    // With room again the same writer replaces the file.
    ASSERT_TRUE(w.write(f, path));
    const std::string now = readFile(path);
    EXPECT_GT(now.size(), kDiskRoom);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"target"});
    fs::remove(path);
  }
}

TEST(NothingLost, AnUnusableFolderFailsCleanly) {
  hostile::TempFolder folder;
  PreviewFixture f(longDocument());
  const std::string file = folder / "plain-file";
  writeFile(file, kPrevious);
  for (const Writer& w : writers()) {
    SCOPED_TRACE(w.name);
    for (const std::string& path : {file + "/target", std::string("/proc/folioscope-target"),
                                    std::string("/proc/self/status")}) {
      EXPECT_FALSE(w.write(f, path)) << path;
    }
    EXPECT_EQ(readFile(file), kPrevious);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"plain-file"});
  }
  EXPECT_TRUE(f.open()) << "the preview goes on";
}

// The program itself, as a user runs it: it lies beside this test.
class Program {
 public:
  // Starts `folioscope ARGS...` with standard error kept in `errors`.
  Program(const std::vector<std::string>& args, const std::string& errors,
          const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argv{program()};
    argv.insert(argv.end(), args.begin(), args.end());
    // The caller's environment, less the names that `environment` sets.
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('=') + 1);
      if (std::none_of(environment.begin(), environment.end(),
                       [&](const std::string& set) { return set.rfind(name, 0) == 0; }))
        env.push_back(entry);
    }
    std::vector<char*> a, v;
    for (std::string& s : argv) a.push_back(s.data());
    for (std::string& s : env) v.push_back(s.data());
    a.push_back(nullptr);
    v.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The program starts with the signals it handles at their defaults, as
    // from a terminal, whatever the test itself inherited (a shell starts
    // background commands with interrupts ignored).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&pid_, a[0], &files, &attributes, a.data(), v.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      finish();
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, &status_, WNOHANG) != pid_) return true;
    pid_ = -1;
    return false;
  }
  void signal(int s) const { ::kill(pid_, s); }
  // Its exit status; the signal that ended it as -signal.
  int finish() {
    if (pid_ > 0 && ::waitpid(pid_, &status_, 0) == pid_) pid_ = -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
  }

  static std::string program() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "folioscope").string();
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

std::string linesDocument(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + " of a long document\n";
  return text;
}

// A folder for the program's output, and its document in a folder of its own.
struct PrintFolders {
  hostile::TempFolder top;
  fs::path out = top.path / "out";
  std::string document = top / "document.txt";
  std::string errors = top / "errors";
  std::string target = (out / "report.pdf").string();
  explicit PrintFolders(int lines) {
    fs::create_directories(out);
    writeFile(document, linesDocument(lines));
  }
};

// A job's text with the date and time of its titles blanked.
std::string withoutTimes(const std::string& text) {
  static const std::regex stamp("[0-9]+[-:./][0-9]+[-:./][0-9]+");
  return std::regex_replace(text, stamp, "#");
}

// Programs printing documents of their own to one file at the same time:
// the file is then one of them whole.
TEST(NothingLost, ProgramsPrintingToOneFileTogetherLeaveOneWholeFile) {
  PrintFolders f(0);
  constexpr int kPrograms = 3;
  std::vector<std::string> documents, pages, texts;
  for (int i = 0; i < kPrograms; ++i) {
    documents.push_back(f.top / ("document-" + std::to_string(i) + ".txt"));
    std::string text;
    for (int line = 0; line < 8000 + 3000 * i; ++line)
      text += "document " + std::to_string(i) + " line " + std::to_string(line) + "\n";
    writeFile(documents.back(), text);
    Program solo({"print", documents.back(), "-o", f.target}, f.errors);
    ASSERT_EQ(solo.finish(), 0) << readFile(f.errors);
    pages.push_back(pdfInfo(f.target, "Pages"));
    texts.push_back(withoutTimes(pdfText(f.target)));
  }
  ASSERT_NE(pages.front(), pages.back());
  // Started together, then each a little after the one before, so that a
  // job begins while another is under way.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::unique_ptr<Program>> together;
    for (int i = 0; i < kPrograms; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50 * round));
      together.push_back(std::make_unique<Program>(
          std::vector<std::string>{"print", documents[static_cast<std::size_t>(i)], "-o", f.target},
          f.errors + std::to_string(i)));
    }
    for (int i = 0; i < kPrograms; ++i) {
      const int status = together[static_cast<std::size_t>(i)]->finish();
      const std::string said = readFile(f.errors + std::to_string(i));
      // A job may fail, but then it says so.
      EXPECT_TRUE(status == 0 || (status == 1 && !said.empty())) << status << ": " << said;
    }
    const std::string text = withoutTimes(pdfText(f.target));
    int which = -1;
    for (int i = 0; i < kPrograms; ++i)
      if (text.find("document " + std::to_string(i) + " line 0") != std::string::npos) which = i;
    ASSERT_GE(which, 0) << "the file is one of the documents: " << text.substr(0, 200);
    const auto k = static_cast<std::size_t>(which);
    EXPECT_EQ(pdfInfo(f.target, "Pages"), pages[k]) << "the whole of document " << which;
    EXPECT_TRUE(text == texts[k]) << "document " << which << " alone";
    EXPECT_EQ(entries(f.out), std::vector<std::string>{"report.pdf"}) << "nothing left behind";
  }
}

TEST(NothingLost, ALinkPlantedBesideTheTargetIsNotWrittenThrough) {
  PrintFolders f(100);
  const std::string victim = f.top / "victim";
  writeFile(victim, kPrevious);
  const std::string planted = f.target + ".partial";
  fs::create_symlink(victim, planted);
  Program print({"print", f.document, "-o", f.target}, f.errors);
  EXPECT_EQ(print.finish(), 0) << readFile(f.errors);
  EXPECT_EQ(readFile(victim), kPrevious);
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_FALSE(fs::is_symlink(f.target));
  EXPECT_EQ(pdfInfo(f.target, "Pages"), "3");
}

// A job stopped by a signal: the file it would have replaced is whole, its
// temporary file gone, and the exit status 128 + the signal.
TEST(NothingLost, ASignalDuringAJobLeavesThePreviousFile) {
  PrintFolders f(600000);  // long enough to be signalled while it prints
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    writeFile(f.target, kPrevious);
    Program print({"print", f.document, "-o", f.target}, f.errors);
    ASSERT_TRUE(print.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool begun = false;
    while (!begun && print.running() && std::chrono::steady_clock::now() < deadline) {
      begun = entries(f.out).size() > 1;
      if (!begun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(begun) << "the job's temporary file appeared; " << readFile(f.errors);
    print.signal(sig);
    EXPECT_EQ(print.finish(), 128 + sig);
    EXPECT_EQ(readFile(f.target), kPrevious);
    EXPECT_EQ(entries(f.out), std::vector<std::string>{"report.pdf"}) << "nothing left behind";
  }
}

// Jobs of the built-in printer started within one second each keep a file of
// their own.
TEST(NothingLost, JobsOfOneSecondEachKeepTheirOwnFile) {
  PrintFolders f(100);
  const std::vector<std::string> env{"FOLIOSCOPE_PDF_DIR=" + f.out.string(),
                                     "FOLIOSCOPE_HIDE_PDF_PRINTER=0"};
  // Started just after a second begins, so that all begin within it.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::this_thread::sleep_for(std::chrono::seconds(1) -
                              (now - std::chrono::duration_cast<std::chrono::seconds>(now)));
  std::vector<std::unique_ptr<Program>> together;
  for (int i = 0; i < 3; ++i)
    together.push_back(std::make_unique<Program>(
        std::vector<std::string>{"print", f.document, "--printer", kPPPdfPrinterName},
        f.errors + std::to_string(i), env));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(together[static_cast<std::size_t>(i)]->finish(), 0)
        << readFile(f.errors + std::to_string(i));
  const std::vector<std::string> jobs = entries(f.out);
  ASSERT_EQ(jobs.size(), 3u);
  for (const std::string& job : jobs) {
    EXPECT_EQ(job.rfind("Print Job ", 0), 0u) << job;
    EXPECT_EQ(pdfInfo((f.out / job).string(), "Pages"), "3") << job;
  }
}

// A full disk for the built-in printer: the job reports it in the system's
// words, with the previous file whole and nothing left behind.
TEST(NothingLost, AFullDiskNamesItsCause) {
  hostile::TempFolder folder;
  PreviewFixture f(longDocument());
  struct Case { const char* name; bool named; };
  for (const Case& c : {Case{"named target", true}, Case{"numbered job", false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / "target";
    writeFile(path, kPrevious);
    setenv("FOLIOSCOPE_PDF_DIR", folder.path.c_str(), 1);
    PPPrintJobResult r;
    {
      const PPPdfOutputScope pdfOutput(c.named ? path : std::string());
      hostile::FileSizeLimit limit(kDiskRoom);
      ASSERT_TRUE(limit.ok());
      r = PPPrintJob(f.run->engine, f.run->draw, PPPrintJobRequest{});
    }
    unsetenv("FOLIOSCOPE_PDF_DIR");
    EXPECT_FALSE(r.status.ok());
    EXPECT_EQ(r.status.error, std::string("cannot write the PDF: ") + std::strerror(EFBIG));
    EXPECT_EQ(r.file, "");
    EXPECT_EQ(readFile(path), kPrevious);
    EXPECT_EQ(entries(folder.path), std::vector<std::string>{"target"}) << "nothing left behind";
  }
}

}  // namespace
