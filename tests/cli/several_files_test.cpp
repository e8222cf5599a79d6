// Files on the command line: each printed as a job of its own, in order;
// none reads standard input; "--" ends the options.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "cli/program_run.h"
#include "cli/temp_files.h"
#include "support/pdf_tools.h"

namespace {

using namespace cli_test;

std::set<fs::path> pdfFilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".pdf") files.insert(e.path());
  return files;
}

TEST(SeveralFiles, EachIsAJobOfItsOwnInOrder) {
  TempFiles files;
  const fs::path a = files.add("alpha.txt"), b = files.add("beta.txt");
  std::ofstream(a) << "alpha text\n";
  std::ofstream(b) << "beta text\n.Page\nbeta again\n";
  // Taken before the run, so PDF files already in the shared folder are not counted as this run's
  // output.
  const std::set<fs::path> before = pdfFilesIn(runFolder());
  const Result r = run("print '" + a.string() + "' '" + b.string() + "' -P 'PDF File'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::smatch said;
  // Matches the complete error output, which fixes the order of the two lines, and captures the
  // file names the program chose.
  ASSERT_TRUE(std::regex_match(
      r.err, said,
      std::regex("folioscope: " + a.string() + ": 1 page to PDF File: (.+\\.pdf)\n"
                 "folioscope: " + b.string() + ": 2 pages to PDF File: (.+\\.pdf)\n")))
      << r.err;
  const std::string first = said[1], second = said[2];
  EXPECT_NE(first, second);
  // The names are known only after the run, so they are handed over here to be removed with the
  // inputs.
  for (const std::string& f : {first, second}) files.paths.emplace_back(f);
  std::set<fs::path> added = pdfFilesIn(runFolder());
  for (const fs::path& p : before) added.erase(p);
  // Comparing the sets shows that the two named files exist and that no third PDF was left beside
  // them.
  EXPECT_EQ(added, (std::set<fs::path>{first, second}));
  EXPECT_NE(pdfText(first).find("alpha text"), std::string::npos);
  EXPECT_EQ(pdfText(first).find("beta"), std::string::npos);
  EXPECT_EQ(pdfInfo(second, "Pages"), "2");
  // Read from page 2 alone, so the .Page line must have split the text there.
  EXPECT_NE(pdfText(second, 2).find("beta again"), std::string::npos);
  // Each job's <filename> is its own file.
  EXPECT_NE(pdfText(first).find(a.filename().string()), std::string::npos);
  EXPECT_NE(pdfText(second).find(b.filename().string()), std::string::npos);
}

// With no file named, both commands take standard input. The last line comes back without an
// ending because the input had none: "one\ntwo" gives "one\r\ntwo".
TEST(SeveralFiles, NoneReadsStandardInput) {
  TempFiles files;
  const fs::path out = files.add("stdin.pdf");
  const Result printed = run("print -q -o '" + out.string() + "'", "from standard input\n");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_NE(pdfText(out.string()).find("from standard input"), std::string::npos);
  const Result lines = run("lines", "one\ntwo");
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out, "one\r\ntwo");
}

TEST(SeveralFiles, DoubleDashEndsTheOptions) {
  TempFiles files;
  // Placed directly in the folder, since the helper for temporary names puts a process id in front
  // and the name would no longer begin with a dash.
  const fs::path dashed = runFolder() / "-r";
  files.paths.push_back(dashed);
  std::ofstream(dashed) << "a file named like an option\n";
  Shell shell;
  // The change of folder lets the file be given as plain -r; with a path before it, it could not
  // be mistaken for an option.
  shell.before = "cd '" + runFolder().string() + "'";
  // Elsewhere -r turns the page, so getting the file's text back shows it was taken as a name.
  const Result r = runIn(shell, "lines -- -r");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "a file named like an option\r\n");
}

}  // namespace
