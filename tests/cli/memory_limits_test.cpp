// The program under a limit of its address space (`ulimit -v`): what fits
// in it is done, what does not is said to be out of memory, and nothing
// crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "cli/program_run.h"
#include "cli/temp_files.h"

#if defined(__SANITIZE_ADDRESS__)
#define LIMITS_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIMITS_TEST_SANITIZED 1
#endif
#endif

namespace {

using namespace cli_test;

#ifdef LIMITS_TEST_SANITIZED
#define SKIP_UNDER_SANITIZER() \
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit an address-space limit"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

Shell limitedTo(const std::string& kib) {
  Shell shell;
  shell.before = "ulimit -v " + kib;
  return shell;
}

TEST(MemoryLimits, ASmallDocumentPrintsUnderATightLimit) {
  SKIP_UNDER_SANITIZER();
  TempFiles files;
  for (const char* kib : {"150000", "300000", "1048576"}) {
    const fs::path pdf = files.add(std::string("small-") + kib + ".pdf");
    const Result r = runIn(limitedTo(kib), "print - -o '" + pdf.string() + "'", "hello\n");
    EXPECT_EQ(r.status, 0) << "ulimit -v " << kib << ": " << r.err;
    EXPECT_EQ(r.err, "folioscope: 1 page to PDF File: " + pdf.string() + "\n") << kib;
    EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 1000) << kib;
  }
}

// Ten million empty lines: their text and their page lines fit where eight
// bytes a line and a second copy of the text did not.
TEST(MemoryLimits, TenMillionLineFeedsAreLaidOutUnderALimit) {
  SKIP_UNDER_SANITIZER();
  TempFiles files;
  const fs::path doc = files.add("line-feeds.txt");
  { std::ofstream(doc, std::ios::binary) << std::string(10000000, '\n'); }
  const Result r = runIn(limitedTo("200000"), "lines '" + doc.string() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.size(), 20000000u);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\r'), 10000000) << "CR LF between the lines";
}

// Too little to start, or a document larger than what is left: out of
// memory, in one line, and nothing written.
TEST(MemoryLimits, WhatDoesNotFitIsOutOfMemory) {
  SKIP_UNDER_SANITIZER();
  TempFiles files;
  const fs::path big = files.add("big.txt"), pdf = files.add("big.pdf");
  { std::ofstream(big, std::ios::binary); }
  fs::resize_file(big, std::size_t{512} << 20);  // a hole: no disk taken
  struct Case { const char* kib; std::string args; std::string stdinFrom; };
  const Case cases[] = {
      {"100000", "print - -o '" + pdf.string() + "'", ""},
      {"300000", "print '" + big.string() + "' -o '" + pdf.string() + "'", ""},
      {"300000", "print - -o '" + pdf.string() + "'", "<'" + big.string() + "'"},
      {"300000", "lines '" + big.string() + "'", ""},
  };
  for (const Case& c : cases) {
    Shell shell = limitedTo(c.kib);
    shell.stdinFrom = c.stdinFrom;
    const Result r = runIn(shell, c.args, "hello\n");
    EXPECT_EQ(r.status, 1) << c.kib << ": " << c.args;
    EXPECT_EQ(r.err, "folioscope: out of memory\n") << c.kib << ": " << c.args;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(pdf)) << c.args;
  }
}

}  // namespace
