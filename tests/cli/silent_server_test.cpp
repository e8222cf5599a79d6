// The program against a print server that takes the connection and never
// answers, on a socket and on a port: every command gives up on it within
// seconds. Those that need a queue fail and say why, writing no PDF file;
// those that need none go on with the built-in printer, as if it had been
// named, and say so in one line.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>

#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "printing/silent_server.h"

namespace {

using namespace cli_test;
using printing_test::Listening;
using printing_test::SilentServer;

constexpr auto kBound = std::chrono::seconds(20);  // far below the runner's deadline

struct Case {
  const char* name;
  const char* args;       // OUT stands for an image file of the test's
  const char* reference;  // the same on the built-in printer, for a command that goes on
  int status;
  const char* after;  // what follows "folioscope: the print server at PLACE does not answer"
};

const Case kCases[] = {
    {"printers", "printers", nullptr, 1, "\n"},
    {"print_to_the_default", "print -", nullptr, 1, "\n"},
    {"print_to_a_queue", "print -P Office -", nullptr, 1, "\n"},
    {"lines", "lines -", "lines -P 'PDF File' -", 0, ": laid out for PDF File\n"},
    // Without the clock's titles, which would tell the two renders' moments apart.
    {"render", "render - --page 1 -o OUT --set 'PPHeaderTitles[0]=' --set 'PPHeaderTitles[2]='",
     "render - --page 1 -P 'PDF File' -o OUT --set 'PPHeaderTitles[0]=' --set 'PPHeaderTitles[2]='",
     0, ": laid out for PDF File\n"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string document() {
  std::string text;
  for (int line = 1; line <= 90; ++line) text += "line " + std::to_string(line) + " of the text\n";
  return text;
}

std::string withOutput(std::string args, const fs::path& out) {
  const std::size_t at = args.find("OUT");
  if (at != std::string::npos) args.replace(at, 3, "'" + out.string() + "'");
  return args;
}

bool pdfWritten() {
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(runFolder(), ec))
    if (e.path().extension() == ".pdf") return true;
  return false;
}

class SilentServerRun : public testing::TestWithParam<std::tuple<Listening, Case>> {};

TEST_P(SilentServerRun, GivesUpWithinSecondsAndSaysSo) {
  const auto& [listening, c] = GetParam();
  SilentServer server(listening);
  TempFiles files;
  const fs::path image = files.add("page.png"), referenceImage = files.add("reference.png");
  Shell shell;
  shell.env = "CUPS_SERVER='" + server.place() + "'";

  const auto start = std::chrono::steady_clock::now();
  const Result r = runIn(shell, withOutput(c.args, image), document());
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_LT(took, kBound) << "it gave up on the server too late";
  EXPECT_GE(server.connections(), 1);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.err, "folioscope: the print server at " + server.place() + " does not answer" +
                       c.after);
  EXPECT_FALSE(pdfWritten()) << "nothing goes to the built-in printer's folder";
  if (!c.reference) {
    EXPECT_EQ(r.out, "");
    return;
  }
  // The layout is the built-in printer's, as when that is named and the
  // server is not asked.
  const Result named = runIn(shell, withOutput(c.reference, referenceImage), document());
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(r.out, named.out);
  EXPECT_EQ(slurp(image), slurp(referenceImage));
  if (std::string(c.name) == "render") {
    EXPECT_FALSE(slurp(image).empty());
  }
}

std::string caseName(const testing::TestParamInfo<std::tuple<Listening, Case>>& info) {
  const char* on = std::get<0>(info.param) == Listening::UnixSocket ? "socket" : "port";
  return std::string(std::get<1>(info.param).name) + "_on_a_" + on;
}

INSTANTIATE_TEST_SUITE_P(EachCommand, SilentServerRun,
                         testing::Combine(testing::Values(Listening::UnixSocket,
                                                          Listening::LocalPort),
                                          testing::ValuesIn(kCases)),
                         caseName);

// Writing a PDF file the command line names asks no print server at all.
TEST(SilentServer, PrintIntoAFileDoesNotAskIt) {
  SilentServer server(Listening::UnixSocket);
  TempFiles files;
  const fs::path out = files.add("out.pdf");
  Shell shell;
  shell.env = "CUPS_SERVER='" + server.place() + "'";
  const Result r = runIn(shell, "print - -o '" + out.string() + "'", document());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::regex_match(r.err, std::regex("folioscope: [0-9]+ pages? to PDF File: .*\n")))
      << r.err;
  EXPECT_TRUE(fs::exists(out));
  EXPECT_EQ(server.connections(), 0);
}

}  // namespace
