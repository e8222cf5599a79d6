// The first document read while the toolkit starts, taken by the command.

#include <gtest/gtest.h>

#include <fstream>

#include "cli/read_ahead.h"
#include "cli/temp_files.h"

namespace {

using cli_test::TempFiles;
namespace fs = std::filesystem;

TEST(ReadAhead, TheFileIsTakenOnceByItsNameAsTheReaderGivesIt) {
  TempFiles files;
  const fs::path file = files.add("ahead.txt");
  std::ofstream(file) << "one\ntwo\r\nthree";
  PPStartReadingAhead(file.string());
  EXPECT_FALSE(PPTakeReadAhead(file.string() + ".other"));
  const std::optional<PPReadAheadResult> taken = PPTakeReadAhead(file.string());
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->error, "");
  EXPECT_EQ(taken->text, "one\r\ntwo\r\nthree");
  EXPECT_FALSE(PPTakeReadAhead(file.string()));

  // Once a process: a second document is read by its command.
  const fs::path second = files.add("second.txt");
  std::ofstream(second) << "x";
  PPStartReadingAhead(second.string());
  EXPECT_FALSE(PPTakeReadAhead(second.string()));
}

TEST(ReadAhead, AFileThatCannotBeReadGivesTheReason) {
  TempFiles files;
  const fs::path missing = files.add("missing.txt");
  PPStartReadingAhead(missing.string());
  const std::optional<PPReadAheadResult> taken = PPTakeReadAhead(missing.string());
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->error, "no such file");
  EXPECT_EQ(taken->text, "");
}

TEST(ReadAhead, StreamsAreLeftToTheCommand) {
  // Reading ahead would take what the command may never read.
  for (const char* stream : {"-", "/dev/stdin", "/dev/fd/0"}) {
    PPStartReadingAhead(stream);
    EXPECT_FALSE(PPTakeReadAhead(stream)) << stream;
  }
}

}  // namespace
