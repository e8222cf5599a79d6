// Documents in other encodings, read by the program as their encoding.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/program_run.h"
#include "cli/temp_files.h"

namespace {

using namespace cli_test;

TEST(DocumentEncodings, LinesGivesTheDocumentAsConverted) {
  struct Case {
    const char* name;
    std::string bytes, out;
  };
  const Case cases[] = {
      // UTF-16 LE after its mark: "Grüße\n漢字\n".
      {"utf16.txt", std::string("\xFF\xFEG\0r\0\xFC\0\xDF\0" "e\0\n\0\x22\x6F\x57\x5B\n\0", 20),
       "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE6\xBC\xA2\xE5\xAD\x97\r\n"},
      // UTF-8 with one stray byte, after a UTF-8 mark.
      {"stray.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e \xE9\n\xE6\xBC\xA2\xE5\xAD\x97\n",
       "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9\r\n\xE6\xBC\xA2\xE5\xAD\x97\r\n"},
  };
  for (const Case& c : cases) {
    TempFiles files;
    const fs::path file = files.add(c.name);
    std::ofstream(file, std::ios::binary) << c.bytes;
    const Result r = run("lines '" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

}  // namespace
