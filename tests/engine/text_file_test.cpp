#include "engine/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(TextFile, ConvertsLineEndsAndWindows1252) {
  struct Case { std::string bytes; std::string text; };
  const Case cases[] = {
      {"a\nb\r\nc\n", "a\r\nb\r\nc\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"lone\rcr", "lone\rcr"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},             // valid UTF-8 stays
      {"caf\xE9 \x80 \x93", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"},  // 1252: é, €, “
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
  };
  const std::string path = testing::TempDir() + "text_file_test.txt";
  for (const auto& c : cases) {
    { std::ofstream(path, std::ios::binary) << c.bytes; }
    std::string text = "previous";
    ASSERT_TRUE(PPReadTextFile(path, text));
    EXPECT_EQ(text, c.text);
  }
  std::filesystem::remove(path);
  std::string kept = "kept";
  EXPECT_FALSE(PPReadTextFile(path, kept));
  EXPECT_FALSE(PPReadTextFile(testing::TempDir(), kept)) << "a folder is not a file";
  EXPECT_EQ(kept, "kept");
}

}  // namespace
