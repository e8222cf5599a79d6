#include "engine/text_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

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
      {"\nstart", "\r\nstart"},
      {"\r\n\n\r\n\n", "\r\n\r\n\r\n\r\n"},
      {"\r\r\n\n\r", "\r\r\n\r\n\r"},
      // Past the ASCII run eight bytes at a time: a byte that is not UTF-8 at
      // each place of a word, and one after a long valid run, which stays.
      {"1234567\xE9", "1234567\xC3\xA9"},
      {"12345678\xE9", "12345678\xC3\xA9"},
      {"123456789\xE9\n", "123456789\xC3\xA9\r\n"},
      {"abcdefgh\xC3\xA9ijklmnop\xC3", "abcdefgh\xC3\xA9ijklmnop\xC3\x83"},
  };
  const std::string path = testing::TempDir() + "text_file_test.txt";
  for (const auto& c : cases) {
    { std::ofstream(path, std::ios::binary) << c.bytes; }
    std::string text = "previous";
    ASSERT_TRUE(PPReadTextFile(path, text));
    EXPECT_EQ(text, c.text);
  }
  // A longer document: every lone line feed gains its return, wherever it lies.
  std::string bytes, expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26));
    bytes += line + (i % 3 == 0 ? "\r\n" : "\n");
    expected += line + "\r\n";
  }
  { std::ofstream(path, std::ios::binary) << bytes; }
  std::string text;
  ASSERT_TRUE(PPReadTextFile(path, text));
  EXPECT_TRUE(text == expected);
  // A CR LF whose two bytes are read apart stays one line break, whatever
  // size the file is read in.
  for (const std::size_t at : {std::size_t{1} << 16, std::size_t{1} << 18, std::size_t{1} << 20}) {
    { std::ofstream(path, std::ios::binary) << std::string(at - 1, 'a') << "\r\nb\n"; }
    ASSERT_TRUE(PPReadTextFile(path, text));
    EXPECT_TRUE(text == std::string(at - 1, 'a') + "\r\nb\r\n") << at;
  }
  // Windows-1252 that grows by a little, converted where it was read, and
  // by more than its room, converted into a buffer of its own.
  for (const std::size_t accents : {std::size_t{1000}, std::size_t{3} << 20}) {
    std::string latin = bytes + std::string(accents, '\xE9') + "\n\r\n\n";
    std::string utf8 = expected;
    for (std::size_t i = 0; i < accents; ++i) utf8 += "\xC3\xA9";
    utf8 += "\r\n\r\n\r\n";
    { std::ofstream(path, std::ios::binary) << latin; }
    ASSERT_TRUE(PPReadTextFile(path, text));
    EXPECT_TRUE(text == utf8) << accents << " accents";
  }
  std::filesystem::remove(path);
  std::string kept = "kept";
  EXPECT_FALSE(PPReadTextFile(path, kept));
  EXPECT_FALSE(PPReadTextFile(testing::TempDir(), kept)) << "a folder is not a file";
  EXPECT_EQ(kept, "kept");
}

// A pipe whose writing end is fed `bytes` by a thread; the reading end.
class FedPipe {
 public:
  explicit FedPipe(std::string bytes) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    read_ = ends[0];
    writer_ = std::thread([fd = ends[1], bytes = std::move(bytes)] {
      std::size_t at = 0;
      while (at < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;  // the reader stopped early
        at += static_cast<std::size_t>(n);
      }
      close(fd);
    });
  }
  ~FedPipe() {
    close(read_);
    writer_.join();
  }
  int fd() const { return read_; }

 private:
  int read_ = -1;
  std::thread writer_;
};

TEST(TextFile, StreamsReadInChunksAndStopAtTheLimit) {
  const std::string big(3 * 1024 * 1024 + 17, 'x');  // more than one chunk
  {
    FedPipe pipe(big + "\n");
    std::string text;
    EXPECT_EQ(PPReadDocumentStream(pipe.fd(), text), "");
    EXPECT_EQ(text, big + "\r\n");
  }
  {
    FedPipe pipe(std::string(5000, 'a'));
    std::string text = "kept";
    EXPECT_EQ(PPReadDocumentStream(pipe.fd(), text, 4096), "larger than 4096 bytes");
    EXPECT_EQ(text, "kept");
  }
  {
    FedPipe pipe(std::string(4096, 'a'));
    std::string text;
    EXPECT_EQ(PPReadDocumentStream(pipe.fd(), text, 4096), "") << "the limit itself is allowed";
    EXPECT_EQ(text.size(), 4096u);
  }
  // The text as converted counts: line feeds become CR LF, Windows-1252
  // bytes two or three bytes of UTF-8.
  struct Case { std::string bytes; const char* error; };
  const Case converted[] = {
      {std::string(3000, '\n'), "larger than 4096 bytes"},
      {std::string(2000, '\xE9'), ""},
      {std::string(2100, '\xE9'), "larger than 4096 bytes"},
      {std::string(1500, '\x80'), "larger than 4096 bytes"},
  };
  for (const auto& c : converted) {
    FedPipe pipe(c.bytes);
    std::string text;
    EXPECT_EQ(PPReadDocumentStream(pipe.fd(), text, 4096), c.error) << c.bytes.size();
  }
  EXPECT_EQ(kPPDocumentLimit, 2147483647u);
}

// A document held as read is its bytes (only Windows-1252 converted), its
// lines ending at every line feed, and reads as the text the converting
// reader gives, however it is taken.
TEST(TextFile, DocumentsHeldAsReadAreTheConvertedTextInFewerBytes) {
  const std::string cases[] = {
      "a\nb\r\nc\n", "\n\n", "lone\rcr", "\nstart", "\r\n\n\r\n\n", "\r\r\n\n\r", "",
      std::string("nul\0byte\n", 9), "caf\xE9 \x80\n\x93", "caf\xC3\xA9\n",
      std::string(100000, '\n') + "x\r\n" + std::string(70000, 'y') + "\n\r\n",
  };
  const std::string path = testing::TempDir() + "held_text_test.txt";
  for (const std::string& bytes : cases) {
    { std::ofstream(path, std::ios::binary) << bytes; }
    std::string converted;
    ASSERT_EQ(PPReadDocument(path, converted), "");
    // The one case that is not UTF-8 holds its bytes as Windows-1252's characters.
    const bool utf8 = bytes.find('\xE9') == std::string::npos;
    const std::string asHeld = utf8 ? bytes : "caf\xC3\xA9 \xE2\x82\xAC\n\xE2\x80\x9C";
    PPSharedText held;
    ASSERT_EQ(PPReadDocument(path, held), "");
    EXPECT_EQ(held.lineEnds(), PPLineEnds::kLineFeed);
    EXPECT_TRUE(*held.shared() == asHeld) << "held as read: " << bytes.size() << " bytes";
    EXPECT_TRUE(held.str() == converted) << bytes.size() << " bytes";
    EXPECT_TRUE(PPLoneLineFeedsToCrLf(asHeld) == converted);
    std::string inPlace = asHeld;
    PPMakeLoneLineFeedsCrLf(inPlace);
    EXPECT_TRUE(inPlace == converted) << "converted in place";
    {
      FedPipe pipe(bytes);
      PPSharedText streamed;
      ASSERT_EQ(PPReadDocumentStream(pipe.fd(), streamed), "");
      EXPECT_TRUE(*streamed.shared() == asHeld) << "streamed";
    }
    const PPSharedText kept = held;
    EXPECT_TRUE(PPSharedText(held).release() == converted) << "released while shared";
    EXPECT_TRUE(std::move(held).release() == converted) << "released alone";
    EXPECT_TRUE(kept.str() == converted);
  }
  std::filesystem::remove(path);
  // The limit bounds the text as held: line feeds gain no returns.
  using Case = std::pair<std::string, const char*>;
  for (const auto& [bytes, error] : {Case{std::string(3000, '\n'), ""},
                                     Case{std::string(4097, '\n'), "larger than 4096 bytes"},
                                     Case{std::string(2100, '\xE9'), "larger than 4096 bytes"}}) {
    FedPipe pipe(bytes);
    PPSharedText text;
    EXPECT_EQ(PPReadDocumentStream(pipe.fd(), text, 4096), error) << bytes.size();
  }
}

TEST(TextFile, DocumentsNamedOnACommandLineSayWhyTheyCannotBeRead) {
  const std::string dir = testing::TempDir() + "text_file_named_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/fifo", sparse = dir + "/sparse.txt", plain = dir + "/plain.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  { std::ofstream(plain, std::ios::binary) << "one\ntwo"; }
  { std::ofstream(sparse, std::ios::binary); }
  std::filesystem::resize_file(sparse, 5000);  // no data written: a hole
  struct Case { std::string path; std::uint64_t limit; const char* error; const char* text; };
  const Case cases[] = {
      {dir + "/missing.txt", kPPDocumentLimit, "no such file", nullptr},
      {dir, kPPDocumentLimit, "is a folder", nullptr},
      {fifo, kPPDocumentLimit, "not a regular file", nullptr},  // refused without waiting
      {"/dev/zero", kPPDocumentLimit, "not a regular file", nullptr},
      {plain + "/below", kPPDocumentLimit, "not a directory", nullptr},
      {sparse, 4096, "larger than 4096 bytes", nullptr},
      {"/dev/null", kPPDocumentLimit, "", ""},
      {plain, kPPDocumentLimit, "", "one\r\ntwo"},
  };
  for (const auto& c : cases) {
    std::string text = "kept";
    EXPECT_EQ(PPReadDocument(c.path, text, c.limit), c.error) << c.path;
    EXPECT_EQ(text, c.text ? c.text : "kept") << c.path;
  }
  EXPECT_TRUE(PPNamesOpenStream("/dev/stdin"));
  EXPECT_TRUE(PPNamesOpenStream("/dev/fd/63"));
  EXPECT_FALSE(PPNamesOpenStream(plain));
  std::string kept = "kept";
  EXPECT_FALSE(PPReadTextFile("/dev/null", kept)) << "only regular files, as before";
  std::filesystem::remove_all(dir);
}

}  // namespace
