// The test's own print server, on its own socket, so that no other test's
// is changed: a queue that prints on one side only takes a job without the
// sides asked for, and says so; a queue of two papers prints on the one
// chosen; a server that stops while a job's document is being sent fails
// the job, and the program says so; printers shows each queue's state and,
// for one queue, its paper sizes, and a server without queues leaves the
// built-in printer alone.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "cli/captured_jobs.h"
#include "cli/program_run.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

const std::string kScripts = FOLIOSCOPE_CUPS_SCRIPTS;

// The test's own server in a folder of its own; stopped and removed with
// the fixture.
class OwnServer : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path("/tmp") / ("folioscope-own-cups-" + std::to_string(getpid()));
    const int started = std::system(("bash '" + kScripts + "/start.sh' '" + dir_.string() + "'").c_str());
    ASSERT_EQ(started, 0) << "the test's own server did not start";
    const std::string addOneSided =
        "CUPS_SERVER='" + (dir_ / "cups.sock").string() + "' CUPS_SERVERROOT='" +
        (dir_ / "conf").string() + "' lpadmin -p OneSided -v 'capture://" +
        (dir_ / "jobs").string() + "' -P '" FOLIOSCOPE_TEST_SOURCE "/one_sided.ppd' -E";
    ASSERT_EQ(std::system(addOneSided.c_str()), 0) << "the queue OneSided was not added";
    const std::string addTwoPapers =
        "CUPS_SERVER='" + (dir_ / "cups.sock").string() + "' CUPS_SERVERROOT='" +
        (dir_ / "conf").string() + "' lpadmin -p TwoPapers -v 'capture://" +
        (dir_ / "jobs").string() + "' -P '" FOLIOSCOPE_TEST_SOURCE "/two_papers.ppd' -E";
    ASSERT_EQ(std::system(addTwoPapers.c_str()), 0) << "the queue TwoPapers was not added";
  }
  void TearDown() override {
    (void)std::system(("bash '" + kScripts + "/stop.sh' '" + dir_.string() + "'").c_str());
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // The words that point a client at the test's own server.
  std::string serverEnv() const {
    return "CUPS_SERVER='" + (dir_ / "cups.sock").string() + "' CUPS_SERVERROOT='" +
           (dir_ / "conf").string() + "' ";
  }
  pid_t serverPid() const {
    const std::string text = slurp(dir_ / "cupsd.pid");
    return static_cast<pid_t>(std::strtol(text.c_str(), nullptr, 10));
  }
  // Whether the server has begun to take in a document: the file it
  // receives a request's data into, named by 8 hex digits in its spool.
  bool receiving() const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_ / "spool", ec))
      if (std::regex_match(e.path().filename().string(), std::regex("[0-9a-f]{8}")) &&
          e.is_regular_file(ec) && e.file_size(ec) > 0)
        return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(OwnServer, AnOptionTheQueueLacksIsLeftOutAndNamed) {
  Shell shell;
  shell.env = "CUPS_SERVERROOT='" + (dir_ / "conf").string() + "'";
  const Result r = runIn(shell, "print - --printer OneSided --sides long -n 2", "a page\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::smatch said;
  ASSERT_TRUE(std::regex_match(
      r.err, said,
      std::regex("folioscope: OneSided does not offer sides=two-sided-long-edge; the job went "
                 "without it\nfolioscope: 1 page to OneSided, job ([0-9]+)\n")))
      << r.err;
  cupsSetServer((dir_ / "cups.sock").c_str());
  const JobAttributes got = jobAttributes(std::stoi(said[1]));
  cupsSetServer(nullptr);
  EXPECT_EQ(got.count("copies") ? got.at("copies") : "(none)", "2");
  EXPECT_NE(got.count("sides") ? got.at("sides") : "(none)", "two-sided-long-edge");
}

TEST_F(OwnServer, APaperOfTheQueueIsChosenByName) {
  Shell shell;
  shell.env = "CUPS_SERVERROOT='" + (dir_ / "conf").string() + "'";
  struct Case { const char* options; const char* media; double width, height; };
  const Case cases[] = {
      {"", "na_letter_8.5x11in", 612, 792},
      {"-M a4", "iso_a4_210x297mm", 595, 842},
      {"--paper A4 -r", "iso_a4_210x297mm", 842, 595},
      {"--paper=Letter", "na_letter_8.5x11in", 612, 792},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Result r = runIn(shell, std::string("print - -P TwoPapers ") + c.options, "a page\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch said;
    ASSERT_TRUE(std::regex_match(r.err, said, std::regex("folioscope: 1 page to TwoPapers, job ([0-9]+)\n")))
        << r.err;
    const int id = std::stoi(said[1]);
    cupsSetServer((dir_ / "cups.sock").c_str());
    const JobAttributes got = ::jobAttributes(id, {"media"});
    cupsSetServer(nullptr);
    EXPECT_EQ(got.count("media") ? got.at("media") : "(none)", c.media);
    const fs::path kept = dir_ / "jobs" / (std::to_string(id) + ".pdf");
    for (int i = 0; i < 600 && !fs::exists(kept); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // "594.992 x 842.003 pts": the queue's size in hundredths of a millimetre.
    const std::string size = pdfInfo(kept.string(), "Page size");
    ASSERT_NE(size.find(" x "), std::string::npos) << size;
    EXPECT_NEAR(std::stod(size), c.width, 0.5) << size;
    EXPECT_NEAR(std::stod(size.substr(size.find(" x ") + 3)), c.height, 0.5) << size;
  }
  const Result lacking = runIn(shell, "print - -P TwoPapers -M Legal", "a page\n");
  EXPECT_EQ(lacking.status, 1);
  EXPECT_EQ(lacking.err, "folioscope: TwoPapers has no paper Legal (it has Letter, A4)\n");
}

TEST_F(OwnServer, PrintersShowEachQueuesStateAndAQueuesPapers) {
  Shell shell;
  shell.env = "CUPS_SERVERROOT='" + (dir_ / "conf").string() + "'";
  const std::string server = serverEnv();
  ASSERT_EQ(std::system((server + "cupsdisable TwoPapers").c_str()), 0);
  ASSERT_EQ(std::system((server + "cupsreject OneSided").c_str()), 0);
  const Result r = runIn(shell, "printers");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Capture\tidle\n"
            "OneSided\tidle, rejecting jobs\n"
            "Rejecting\tidle, rejecting jobs\n"
            "TwoPapers\tstopped (paused)\n"
            "PDF File\tidle\n");

  struct Case { const char* printer; int status; const char* out; };
  const Case cases[] = {
      {"TwoPapers", 0, "Letter\nA4\n"},
      {"'PDF File'", 0, "A4\nLetter\nLegal\nA3\nA5\n"},
      {"Absent", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    const Result papers = runIn(shell, std::string("printers -P ") + c.printer);
    EXPECT_EQ(papers.status, c.status) << papers.err;
    EXPECT_EQ(papers.out, c.out);
    EXPECT_EQ(lineCount(papers.err), c.status ? 1u : 0u) << papers.err;
  }
}

TEST_F(OwnServer, AServerWithoutQueuesLeavesTheBuiltInPrinter) {
  const std::string server = serverEnv();
  for (const char* queue : {"Capture", "Rejecting", "OneSided", "TwoPapers"})
    ASSERT_EQ(std::system((server + "lpadmin -x " + queue).c_str()), 0) << queue;
  Shell shell;
  shell.env = "CUPS_SERVERROOT='" + (dir_ / "conf").string() + "'";
  const Result r = runIn(shell, "printers");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "PDF File\tidle\n");
}

TEST_F(OwnServer, AJobCutOffFails) {
  // A document of a few megabytes, which takes the server a while to read.
  std::string text;
  for (int row = 1; row <= 300000; ++row) text += "row " + std::to_string(row) + " alpha beta gamma\n";
  Shell shell;
  shell.env = "CUPS_SERVERROOT='" + (dir_ / "conf").string() + "'";
  shell.launcher = "timeout 120";
  Result result{};
  std::atomic<bool> ended{false};
  std::thread program([&] {
    result = runIn(shell, "print - --printer Capture", text);
    ended = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  while (!ended && !receiving() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  const pid_t server = serverPid();
  const bool wasReceiving = !ended && server > 0 && kill(server, SIGSTOP) == 0;
  // Frozen, the server answers nothing: the program is still in the job.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const bool cutOff = wasReceiving && !ended;
  if (server > 0) kill(server, SIGKILL);
  program.join();
  ASSERT_TRUE(cutOff) << "the server was stopped while the document was being sent";
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_TRUE(std::regex_match(result.err, std::regex("folioscope: the job to Capture failed: .+\n")))
      << result.err;
  EXPECT_EQ(lineCount(result.err), 1u) << result.err;
  std::error_code ec;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "jobs", ec), fs::directory_iterator()), 0)
      << "nothing reached the printer";
}

}  // namespace
