#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Copies the bytes as they lie in memory, so a comparison also covers what sits behind a
// terminator.
std::string bytesOf(const PPSettings& s) {
  return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// Copying with memcpy avoids reading an integer through a pointer of another type. The offset is
// not checked, so the caller must leave 4 bytes behind it.
int32_t i32At(const std::string& image, std::size_t offset) {
  int32_t v;
  std::memcpy(&v, image.data() + offset, 4);
  return v;
}

float f32At(const std::string& image, std::size_t offset) {
  float v;
  std::memcpy(&v, image.data() + offset, 4);
  return v;
}

// Reads up to the first zero byte, so a field filled to its last byte would run on into the next
// one.
std::string textAt(const std::string& image, std::size_t offset) {
  return std::string(image.c_str() + offset);
}

// A file that can't be opened gives an empty string, which the callers' size checks then catch.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/fsettingsXXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

PPSettings defaults() {
  PPHostContext host;
  host.programFolder = "/opt/folioscope/";
  host.parentWindow = 7;
  host.fileName = "/home/u/doc.txt";
  return PPDefaultSettings(host);
}

// The host defaults, read back from the raw image at the record's offsets.
TEST(SettingsRecord, DefaultsLieAtTheirOffsets) {
  const std::string img = bytesOf(defaults());
  // Stops the test on a wrong size, because the checks below read at offsets up to the end of the
  // record.
  ASSERT_EQ(img.size(), 4408u);

  struct IntCase { std::size_t offset; int32_t value; };
  // The header block starts at 1712 and the footer block at 3060, and both have the same layout
  // 1348 bytes apart: 1716 matches 3064, and 3056 matches 4404.
  for (auto c : {IntCase{0, 7}, {4, 0}, {8, 100}, {12, 500}, {16, 850}, {800, 0}, {804, 2},
                 {808, 1}, {1072, 1}, {1100, 0}, {1104, 1}, {1108, 1}, {1112, 5}, {1116, 0},
                 {1388, 0}, {1392, 0}, {1396, 1}, {1420, 0}, {1424, 0}, {1428, 0}, {1432, 0},
                 {1436, 0}, {1440, 0}, {1444, 0}, {1708, 0xFFFFFF},
                 // header block, then footer block
                 {1712, 1}, {1716, 1}, {1720, 0}, {1724, 0}, {1728, 1}, {2004, 0}, {3056, 1},
                 {3060, 1}, {3064, 1}, {3068, 0}, {3072, 0}, {3076, 1}, {3352, 0}, {4404, 1}})
    EXPECT_EQ(i32At(img, c.offset), c.value) << "offset " << c.offset;

  struct RealCase { std::size_t offset; float value; };
  // These values are exact in binary, so they can be compared without a tolerance.
  for (auto c : {RealCase{1076, 8.5f}, {1080, 11.0f}, {1084, 1.0f}, {1088, 1.0f}, {1092, 1.0f},
                 {1096, 1.0f}, {1380, 10.0f}, {1384, 10.0f}, {1992, 1.0f}, {1996, 2.0f},
                 {2000, 1.0f}, {3048, 12.0f}, {3052, 12.0f}, {3340, 1.0f}, {3344, 2.0f},
                 {3348, 1.0f}, {4396, 12.0f}, {4400, 12.0f}})
    EXPECT_EQ(f32At(img, c.offset), c.value) << "offset " << c.offset;

  struct TextCase { std::size_t offset; const char* value; };
  // The three titles of a band lie 260 bytes apart, as at 2008, 2268 and 2528, with the font name
  // next at 2788.
  for (auto c : {TextCase{20, "/home/u/doc.txt"}, {540, "*.bas;*.txt;*.inc;*.htm"}, {812, ""},
                 {1120, "Times New Roman"}, {1400, ".Page"},
                 {1448, "/opt/folioscope/background/archer.jpg"},
                 {1732, "/opt/folioscope/background/chess.jpg"},
                 {2008, "<d>"}, {2268, "<pagen>"}, {2528, "<t>"}, {2788, "Arial"},
                 {3080, "/opt/folioscope/background/cowgirl.bmp"},
                 {3356, "<page>"}, {3616, "<filename>"}, {3876, "<page>"}, {4136, "Arial"}})
    EXPECT_EQ(textAt(img, c.offset), c.value) << "offset " << c.offset;

  // Spare fields and every byte behind a terminator are zero in a fresh record.
  EXPECT_EQ(img.substr(280, 260), std::string(260, '\0'));
  // The path has 37 characters and a terminator, so the unused part of its field begins 38 bytes
  // in.
  EXPECT_EQ(img.substr(1448 + 38, 260 - 38), std::string(260 - 38, '\0'));
}

TEST(SettingsRecord, BandViewsReachTheirOwnBlock) {
  PPSettings s = defaults();
  // A band refers to the fields of the record it was made from, so writes through it change the
  // record and it must not outlive it.
  PPBand header = PPHeaderBand(s), footer = PPFooterBand(s);
  header.Height = 0.5f;
  footer.FontStyle = 6;
  PPStoreText(footer.Titles[2], "right");
  EXPECT_EQ(s.PPHeaderHeight, 0.5f);
  EXPECT_EQ(s.PPFooterHeight, 1.0f);
  EXPECT_EQ(s.PPFooterFontStyle, 6);
  EXPECT_EQ(s.PPHeaderFontStyle, 1);
  // The third footer title lies at 3356 + 2 * 260 = 3876.
  EXPECT_EQ(textAt(bytesOf(s), 3876), "right");
  const PPSettings& cs = s;
  EXPECT_EQ(PPReadText(PPFooterBand(cs).Titles[1]), "<filename>");
}

TEST(SettingsText, StoreKeepsTailBytesAndReadStopsAtZero) {
  PPSettings s = defaults();
  PPStoreText(s.PPPrinterName, "abcdef");
  PPStoreText(s.PPPrinterName, "xyz");
  // The second store writes "xyz" and its zero over "abcd" and leaves "ef" behind. The explicit
  // length of 7 is needed to compare past that zero.
  EXPECT_EQ(std::string(s.PPPrinterName, 7), std::string("xyz\0ef\0", 7));
  EXPECT_EQ(PPReadText(s.PPPrinterName), "xyz");
}

TEST(SettingsText, LongTextsAreCutToTheFieldWidth) {
  struct Case { std::size_t width; std::string text; std::size_t kept; };
  PPSettings s = defaults();
  const std::string path300(300, 'p');
  PPStoreText(s.PPFileName, path300);
  // A 260-byte field holds 259 bytes of text, the last one being kept for the terminator.
  EXPECT_EQ(PPReadText(s.PPFileName), path300.substr(0, 259));
  EXPECT_EQ(s.PPFileName[259], '\0');
  EXPECT_EQ(s.PPSpare1[0], '\0') << "nothing written past the field";

  PPStoreText(s.PPCustomFFText, "a marker of more than nineteen bytes");
  // The field has 20 bytes, so 19 characters remain.
  EXPECT_EQ(PPReadText(s.PPCustomFFText), "a marker of more th");
}

TEST(SettingsText, CutsOnUtf8CharacterBoundaries) {
  struct Case { std::string text; std::string kept; };
  // A 5-byte field keeps at most 4 bytes.
  const Case cases[] = {
      {"abcd", "abcd"},
      {"abc\xC3\xA9", "abc"},              // é would straddle the cut
      {"ab\xC3\xA9z", "ab\xC3\xA9"},       // é fits whole
      {"a\xE2\x82\xAC\xE2\x82\xAC", "a\xE2\x82\xAC"},  // euro signs
      {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80"},      // 4-byte sequence fits
      {"ab\xF0\x9F\x98\x80", "ab"},
      {"abc\x80\x80", "abc\x80"},          // stray continuation bytes are bytes
      {"abc\xFFz", "abc\xFF"},
  };
  // A character that would be split by the cut is dropped whole: in "abc" plus a two-byte letter,
  // only one byte is left for the letter. Bytes that form no valid sequence are cut one at a time.
  for (const auto& c : cases) {
    char field[5];
    // Filling the field first makes a missing terminator visible, as the read would then include a
    // Z.
    std::memset(field, 'Z', sizeof field);
    PPStoreText(field, c.text);
    EXPECT_EQ(PPReadText(field), c.kept) << c.text;
  }
}

TEST(SettingsText, ReadingAFieldWithoutZeroStopsAtItsEnd) {
  PPSettings s = defaults();
  std::memset(s.PPCustomFFText, 'x', sizeof s.PPCustomFFText);
  EXPECT_EQ(PPReadText(s.PPCustomFFText), std::string(20, 'x'));
  std::memset(s.PPFooterTitles, 'y', sizeof s.PPFooterTitles);
  // All three titles are now without a zero, and the read still ends at the width of the first.
  EXPECT_EQ(PPReadText(s.PPFooterTitles[0]).size(), 260u);
}

TEST(SettingsFile, RoundTripIsByteForByteAndCutsALongerFile) {
  TempDir dir;
  const auto path = dir / "ppdata.dat";
  {
    // Leaves a longer file in place, so the size check below shows that saving does not keep its
    // tail.
    std::ofstream(path, std::ios::binary) << std::string(10000, '#');
  }
  PPSettings s = defaults();
  PPStoreText(s.PPPrinterName, "Capture");
  ASSERT_TRUE(PPSaveSettingsFile(s, path));
  const std::string onDisk = readFile(path);
  EXPECT_EQ(onDisk.size(), 4408u);
  EXPECT_EQ(onDisk, bytesOf(s));

  PPSettings back;
  // The pattern differs from the defaults, so a byte the load failed to fill would show up in the
  // comparison.
  std::memset(&back, 0x55, sizeof back);
  ASSERT_TRUE(PPLoadSettingsFile(back, path));
  EXPECT_TRUE(PPSettingsEqual(back, s));
}

TEST(SettingsFile, ShorterFileLeavesTheRestAsItWasAndLongerGivesItsStart) {
  TempDir dir;
  const PPSettings fresh = defaults();

  std::string head(100, '\x01');
  {
    std::ofstream(dir / "short.dat", std::ios::binary) << head;
  }
  PPSettings s = fresh;
  ASSERT_TRUE(PPLoadSettingsFile(s, dir / "short.dat"));
  std::string img = bytesOf(s);
  EXPECT_EQ(img.substr(0, 100), head);
  // Only the 100 bytes present in the file are replaced, and the record keeps its earlier values
  // from there on.
  EXPECT_EQ(img.substr(100), bytesOf(fresh).substr(100));

  std::string longer = bytesOf(fresh) + "trailing bytes";
  // Changes the integer at offset 4, which is 0 by default, to 9 on a little-endian machine, so
  // the load can be told from the defaults already in the record.
  longer[4] = 9;
  {
    std::ofstream(dir / "long.dat", std::ios::binary) << longer;
  }
  PPSettings t = fresh;
  ASSERT_TRUE(PPLoadSettingsFile(t, dir / "long.dat"));
  EXPECT_EQ(t.PPDialogX, 9);
  EXPECT_EQ(bytesOf(t), longer.substr(0, 4408));

  PPSettings u = fresh;
  EXPECT_FALSE(PPLoadSettingsFile(u, dir / "missing.dat"));
  EXPECT_TRUE(PPSettingsEqual(u, fresh));
}

TEST(SettingsFile, FailedSaveKeepsThePreviousFile) {
  TempDir dir;
  const auto path = dir / "ppdata.dat";
  PPSettings s = defaults();
  ASSERT_TRUE(PPSaveSettingsFile(s, path));

  // A file size limit makes the write fail part way, as a full disk does.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  s.PPZoom = 9;
  const bool saved = PPSaveSettingsFile(s, path).ok();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  const std::string onDisk = readFile(path);
  EXPECT_EQ(onDisk.size(), 4408u);
  EXPECT_EQ(i32At(onDisk, 1112), 5);
  std::size_t entries = 0;
  for (auto& e : fs::directory_iterator(path.parent_path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST(SettingsFile, SaveIntoAMissingFolderFailsCleanly) {
  EXPECT_FALSE(PPSaveSettingsFile(defaults(), "/nonexistent-folder/x/ppdata.dat"));
  EXPECT_FALSE(PPSaveSettingsFile(defaults(), ""));
}

}  // namespace
