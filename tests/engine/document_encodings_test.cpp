// The encodings a document file is read in: UTF-8 with stray bytes as
// Windows-1252, UTF-16 after its byte-order mark, a UTF-8 byte-order mark
// dropped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/text_file.h"
#include "support/scratch.h"

namespace {

// `text` as UTF-16 bytes, little or big endian, after the byte-order mark.
std::string utf16(std::u16string_view text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t u : text) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

struct Case {
  const char* what;
  std::string bytes;
  std::string text;
};

const Case kCases[] = {
    {"valid UTF-8", "Gr\xC3\xBC\xC3\x9F" "e \xE6\xBC\xA2\xE5\xAD\x97\n\xF0\x9F\x98\x80",
     "Gr\xC3\xBC\xC3\x9F" "e \xE6\xBC\xA2\xE5\xAD\x97\r\n\xF0\x9F\x98\x80"},
    {"one stray byte", "Gr\xC3\xBC\xC3\x9F" "e \xE9 \xE6\xBC\xA2\xE5\xAD\x97\n",
     "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97\r\n"},
    {"pure Windows-1252", "Gr\xFC\xDF" "e \x80 \x93x\x94\n",
     "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D\r\n"},
    // Sequences that are not well formed are stray bytes, each one: a cut
    // sequence, an overlong form, a surrogate, a continuation too many.
    {"ill-formed sequences", "\xE6\xBC|\xC0\x80|\xED\xA0\x80|\xC3\xA9\xA9|\xF8",
     "\xC3\xA6\xC2\xBC|\xC3\x80\xE2\x82\xAC|\xC3\xAD\xC2\xA0\xE2\x82\xAC|\xC3\xA9\xC2\xA9|"
     "\xC3\xB8"},
    {"UTF-16 LE", utf16(u"Gr\u00FC\u00DFe\n\u6F22\u5B57\r\n!", true),
     "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE6\xBC\xA2\xE5\xAD\x97\r\n!"},
    {"UTF-16 BE, a surrogate pair", utf16(u"a\U0001F600b\n", false),
     "a\xF0\x9F\x98\x80" "b\r\n"},
    // Lone surrogates, one at the end, and a byte without its partner.
    {"UTF-16 lone surrogates", utf16(u"\xD83D" "a\xDE00" "b\xD83D", true) + "x",
     "\xEF\xBF\xBD" "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD"},
    // A byte-order mark alone, and a file of its start.
    {"UTF-16 mark alone", "\xFE\xFF", ""},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e\n",
     "Gr\xC3\xBC\xC3\x9F" "e\r\n"},
    {"UTF-8 mark alone, then a line feed", "\xEF\xBB\xBF\n", "\r\n"},
    {"a mark's start only", "\xEF\xBB", "\xC3\xAF\xC2\xBB"},
    {"a byte like a mark's start", "\xFF" "a", "\xC3\xBF" "a"},
};

TEST(DocumentEncodings, FilesReadAsTheirEncoding) {
  const support::ScratchFolder folder("encodings-");
  const std::string path = folder / "document.txt";
  for (const Case& c : kCases) {
    { std::ofstream(path, std::ios::binary) << c.bytes; }
    std::string text = "previous";
    ASSERT_TRUE(PPReadTextFile(path, text)) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(PPDocumentText(c.bytes), c.text) << c.what;
  }
}

// A document read in chunks reads as one read whole, wherever the chunks
// part it: inside the byte-order mark, a code unit, a surrogate pair.
TEST(DocumentEncodings, StreamsDecodeAcrossTheirChunks) {
  for (const Case& c : kCases) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::thread writer([fd = ends[1], &c] {
      for (const char b : c.bytes)
        if (write(fd, &b, 1) != 1) break;
      close(fd);
    });
    std::string text;
    EXPECT_EQ(PPReadDocumentStream(ends[0], text), "") << c.what;
    writer.join();
    close(ends[0]);
    EXPECT_EQ(text, c.text) << c.what;
  }
  // A surrogate pair across the reader's chunk of a file.
  const support::ScratchFolder folder("encodings-");
  const std::string path = folder / "pair.txt";
  const std::u16string line(((std::size_t{1} << 18) - 2) / 2 - 1, u'a');
  { std::ofstream(path, std::ios::binary) << utf16(line + u"\U0001F600", true); }
  std::string text;
  ASSERT_TRUE(PPReadTextFile(path, text));
  EXPECT_TRUE(text == std::string(line.size(), 'a') + "\xF0\x9F\x98\x80");
}

// Stray bytes among many valid sequences, converted in place, from the end:
// each stays where it was among them.
TEST(DocumentEncodings, StrayBytesAmongLongValidText) {
  std::string bytes, text;
  for (int i = 0; i < 50000; ++i) {
    bytes += i % 7 == 0 ? "\xE6\xBC\xA2" : i % 5 == 0 ? "\xC3\xA9" : "plain";
    text += i % 7 == 0 ? "\xE6\xBC\xA2" : i % 5 == 0 ? "\xC3\xA9" : "plain";
    if (i % 997 == 0) {
      bytes += "\xE9";
      text += "\xC3\xA9";
    }
  }
  EXPECT_TRUE(PPDocumentText(bytes) == text);
}

}  // namespace
