/*
 * Checks reading, editing in place and saving of INI text. Text enters through setText or load,
 * get looks a key up within one section, and set edits the text itself, so that text and save give
 * back the other lines unchanged. Only the last test touches the disk.
 */
#include "host/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

TEST(IniFile, ReadsTheKeyOfItsSectionOnly) {
  HostIniFile ini;
  ini.setText(
      "; written by hand\r\n"
      "[Other]\r\n"
      "Left=7\r\n"
      "[all]\r\n"
      "  left =  100  \r\n"
      ";Top=5\r\n"
      "FileName=/home/a b/c.txt\r\n"
      "Empty=\r\n"
      "[More]\n"
      "Top=9\n");
  struct Case { const char* key; const char* fallback; const char* value; };
  // Section and key match in any case, and blanks around both key and value are dropped. Top gives
  // its fallback because its line in this section is commented out and the 9 belongs to [More]. A
  // key present with no value gives "", not the fallback.
  for (auto c : {Case{"Left", "1", "100"}, Case{"LEFT", "1", "100"},
                 Case{"Top", "100", "100"}, Case{"FileName", "", "/home/a b/c.txt"},
                 Case{"Empty", "x", ""}, Case{"Width", "500", "500"}}) {
    EXPECT_EQ(ini.get("All", c.key, c.fallback), c.value) << c.key;
  }
  EXPECT_EQ(ini.get("Other", "Left", "1"), "7");
  EXPECT_EQ(ini.get("None", "Left", "1"), "1");
}

TEST(IniFile, ValuesAreCutTo259Characters) {
  HostIniFile ini;
  const std::string ascii(300, 'a');
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += "\xC3\xA9";  // é, two bytes each
  ini.setText("[All]\nA=" + ascii + "\nB=" + wide + "\n");
  EXPECT_EQ(ini.get("All", "A", ""), std::string(259, 'a'));
  // The limit counts characters, not bytes, so 259 two-byte letters keep 518 bytes.
  EXPECT_EQ(ini.get("All", "B", ""), wide.substr(0, 2 * 259)) << "whole characters";
}

TEST(IniFile, SetReplacesInPlaceAddsToTheSectionOrAddsTheSection) {
  struct Case { const char* before; const char* section; const char* key; const char* value; const char* after; };
  // A replaced key takes the caller's spelling, a new key goes before the blank line that ends its
  // section, and a value stops at its first line break.
  const Case cases[] = {
      {"", "All", "Left", " 100", "[All]\nLeft= 100\n"},
      {"[All]\nleft=5\nTop=6\n", "All", "Left", " 7", "[All]\nLeft= 7\nTop=6\n"},
      {"[All]\nTop=6\n\n[Other]\nX=1\n", "All", "Left", "-3", "[All]\nTop=6\nLeft=-3\n\n[Other]\nX=1\n"},
      {"[Other]\nX=1\n", "All", "Left", " 1", "[Other]\nX=1\n\n[All]\nLeft= 1\n"},
      {"[All]\n;Left=1\n", "All", "Left", " 2", "[All]\n;Left=1\nLeft= 2\n"},
      {"[All]\n", "All", "FileName", "a\nb", "[All]\nFileName=a\n"},
  };
  for (const Case& c : cases) {
    HostIniFile ini;
    ini.setText(c.before);
    ini.set(c.section, c.key, c.value);
    EXPECT_EQ(ini.text(), c.after) << c.before;
  }
}

TEST(IniFile, SavedFileReadsBackAndAMissingFileReadsEmpty) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::string path = testing::TempDir() + "ini_file_test-" + std::to_string(getpid()) + ".ini";
  HostIniFile ini;
  ini.load(path + ".missing");
  EXPECT_EQ(ini.text(), "");
  ini.set("All", "Left", " 12");
  ini.set("All", "FileName", "/tmp/ä.txt");
  ASSERT_TRUE(ini.save(path));
  HostIniFile again;
  again.load(path);
  EXPECT_EQ(again.get("All", "Left", ""), "12");
  EXPECT_EQ(again.get("All", "FileName", ""), "/tmp/ä.txt");
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[All]\nLeft= 12\nFileName=/tmp/ä.txt\n");
  std::filesystem::remove(path);
  EXPECT_FALSE(ini.save("/nonexistent-folder/x.ini"));
}

}  // namespace
