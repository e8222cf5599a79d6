// The file as a strict reader takes it: a cross-reference table of 20-byte
// entries, each at its object, and page contents and fonts that their
// compression makes smaller.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/sheet_writer.h"
#include "pdf_fixture.h"

namespace {

const char* const kSerif = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A Letter page of 40 numbered lines, every third in the sans face, in a frame.
PPPdfPage textPage(int number) {
  const PPFace& serif = PPFaceOf({kSerif, 0});
  const PPFace& sans = PPFaceOf({kSans, 0});
  // A missing font file is reported with both paths, as the cause of the failures that follow from
  // it.
  EXPECT_TRUE(serif.loaded() && sans.loaded()) << kSerif << ", " << kSans;
  PPPageContent content(612, 792);
  content.setStrokeColour(PPPdfColour{0, 0, 128});
  content.rectangle(PPPdfRect{36, 36, 540, 720}, PPPaint::Stroke);
  for (int l = 0; l < 40; ++l) {
    const std::string line = "Line " + std::to_string(l + 1) + " of page " +
                             std::to_string(number) + ": the quick brown fox jumps over it";
    // Indexes 2, 5 and so on to 38 take the sans face, 13 lines of the 40. The last baseline is 72
    // + 16 * 39 = 696, still inside the frame, which ends at 756.
    content.text(ShapeTestLine(l % 3 == 2 ? sans : serif, line, 10), line, 72, 72 + 16.0 * l,
                 PPPdfColour{});
  }
  return content.finish();
}

// Runs `fill` on a fresh document, finishes it and returns the bytes. The fill function adds its
// content but must leave document.finish() to this one.
std::string writeDocument(const std::function<void(PPPdfDocument&)>& fill) {
  std::ostringstream out;
  PPPdfStreamSink sink(out);
  PPPdfDocument document(sink, PPPdfInfo{"Print Job", "Folioscope test", 1700000000});
  fill(document);
  const PPStatus status = document.finish();
  EXPECT_TRUE(status.ok()) << status.error;
  // The bytes are taken only after finish(), as the cross-reference table and trailer that the
  // tests read stand at the end of the file.
  return out.str();
}

void addTextPages(PPPdfDocument& document) {
  for (int p = 1; p <= 3; ++p) {
    const PPStatus status = document.addPage(textPage(p));
    EXPECT_TRUE(status.ok()) << status.error;
  }
}

void addSheets(PPPdfDocument& document) {
  PPPdfSheets sheets(document, 2);
  for (int p = 1; p <= 3; ++p) EXPECT_TRUE(sheets.addPage(textPage(p)).ok());
  // The sheets are finished here, before writeDocument finishes the document they write to.
  EXPECT_TRUE(sheets.finish().ok());
}

void addImagePages(PPPdfDocument& document) {
  std::string rgb, alpha;
  for (int i = 0; i < 64 * 32; ++i) {
    // For the 2048 pixels i / 8 climbs once from 0 to 255 and i / 16 from 0 to 127, while the
    // first and third bytes repeat every 256 pixels.
    rgb += {static_cast<char>(i), static_cast<char>(i / 8), static_cast<char>(255 - i)};
    alpha += static_cast<char>(i / 16);
  }
  PPPdfImageId image = 0;
  // An ASSERT returns from this function alone, and needs it to be void. The caller carries on, so
  // the document is still finished after a failure.
  ASSERT_TRUE(document.addRgbImage(64, 32, rgb, alpha, image).ok());
  for (int p = 0; p < 2; ++p) {
    PPPageContent content(300, 400);
    content.image(image, PPPdfRect{10, 10, 128, 64});
    ASSERT_TRUE(document.addPage(content.finish()).ok());
  }
}

// A few of the file's bytes from `at`, ends of line shown as escapes.
std::string shown(const std::string& pdf, std::size_t at) {
  // substr throws for a start beyond the end, and a wrong offset from the file can lie there.
  if (at >= pdf.size()) return "(the end of the file)";
  std::string out;
  for (char c : pdf.substr(at, 24))
    out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return '"' + out + '"';
}

// The in-use entries' offsets by object number (0 for the free entry 0),
// each entry checked to be 20 bytes and to point at its object's start.
std::vector<uint64_t> crossReferences(const std::string& pdf) {
  std::vector<uint64_t> offsets;
  // The last startxref is the one that counts, so the search runs from the end.
  const std::size_t tail = pdf.rfind("startxref\n");
  std::smatch m;
  // The tail gets a name because the match results point into it. When no startxref exists the
  // string is empty and fails the match, where substr(npos) would throw.
  const std::string end = tail == std::string::npos ? std::string() : pdf.substr(tail);
  // regex_match has to cover the whole tail, so bytes after %%EOF are an error as well.
  if (!std::regex_match(end, m, std::regex("startxref\n(\\d+)\n%%EOF\n"))) {
    ADD_FAILURE() << "the file does not end with startxref and %%EOF";
    return offsets;
  }
  const uint64_t xref = std::stoull(m[1]);
  // The range test comes first because compare throws for a position past the end.
  if (xref >= pdf.size() || pdf.compare(xref, 5, "xref\n") != 0) {
    ADD_FAILURE() << "startxref " << xref << " points at " << shown(pdf, xref);
    return offsets;
  }
  const std::size_t headEnd = pdf.find('\n', xref + 5);
  const std::string head = pdf.substr(xref + 5, headEnd - xref - 5);
  // A head such as "0 7" announces objects 0 to 6. Requiring the 0 here and the trailer right
  // after the entries rules out further sections.
  if (!std::regex_match(head, m, std::regex("0 (\\d+)"))) {
    ADD_FAILURE() << "the table's one section does not start at 0: \"" << head << '"';
    return offsets;
  }
  const std::size_t count = std::stoul(m[1]);
  // 10 digits, a space, 5 digits, a space, one letter and two bytes of line end make the 20.
  const std::regex entry("(\\d{10}) (\\d{5}) ([fn])( \\r| \\n|\\r\\n)");
  std::size_t at = headEnd + 1;
  for (std::size_t n = 0; n < count; ++n, at += 20) {
    // Each earlier entry matched with its full 20 bytes, so `at` cannot have passed the end of the
    // file, where substr would throw.
    const std::string e = pdf.substr(at, 20);
    if (!std::regex_match(e, m, entry)) {
      ADD_FAILURE() << "entry " << n << " is not 20 bytes of offset, generation, kind and "
                    << "end of line: " << shown(pdf, at);
      // An empty list, not a partial one, so that no caller trusts offsets from a broken table.
      return {};
    }
    if (n == 0) {
      // Entry 0 heads the list of free objects, for which the format prescribes generation 65535.
      EXPECT_EQ(m[1].str() + " " + m[2].str() + " " + m[3].str(), "0000000000 65535 f");
      offsets.push_back(0);
      continue;
    }
    EXPECT_EQ(m[2].str() + " " + m[3].str(), "00000 n") << "entry " << n;
    const uint64_t offset = std::stoull(m[1]);
    const std::string start = std::to_string(n) + " 0 obj\n";
    // The tests before the last one keep offset - 1 inside the string. The line end before the
    // number matters: an offset one byte too far into "12 0 obj" would otherwise pass for object
    // 2.
    EXPECT_TRUE(offset > 0 && offset < pdf.size() &&
                pdf.compare(offset, start.size(), start) == 0 && pdf[offset - 1] == '\n')
        << "entry " << n << " points at " << shown(pdf, offset);
    offsets.push_back(offset);
  }
  EXPECT_TRUE(at < pdf.size() && pdf.compare(at, 8, "trailer\n") == 0)
      << "after " << count << " entries: " << shown(pdf, at);
  // Without the comparison, tail - at would wrap round when the table runs past startxref.
  const std::string trailer = at < tail ? pdf.substr(at, tail - at) : std::string();
  // /Size counts entry 0 too, so it equals the table's count and not the number of objects.
  EXPECT_TRUE(std::regex_search(trailer, m, std::regex("/Size (\\d+)[/>]")) &&
              std::stoul(m[1]) == count)
      << trailer;
  return offsets;
}

TEST(PdfFileStructure, EveryCrossReferenceIsTwentyBytesAtItsObject) {
  const struct {
    const char* name;
    std::function<void(PPPdfDocument&)> fill;
  } cases[] = {
      {"no pages", [](PPPdfDocument&) {}},
      {"pages of text", addTextPages},
      {"pages on sheets", addSheets},
      {"pages with an image", addImagePages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = writeDocument(c.fill);
    const std::vector<uint64_t> offsets = crossReferences(pdf);
    // A broken table gives an empty list; stopping here also keeps offsets.size() - 1 below from
    // wrapping.
    ASSERT_GE(offsets.size(), 4u);  // the free entry, catalog, page tree, information
    // Every object of the file is in the table.
    const std::regex object("\n(\\d+) 0 obj\n");
    std::size_t objects = 0;
    for (std::sregex_iterator i(pdf.begin(), pdf.end(), object), e; i != e; ++i) {
      const std::size_t n = std::stoul((*i)[1]);
      // The match begins at the line end before the number, hence the + 1.
      EXPECT_TRUE(n < offsets.size() && offsets[n] == uint64_t(i->position() + 1))
          << "object " << n << " at " << i->position() + 1;
      ++objects;
    }
    // Each object found sits at its own entry's offset, so equal counts mean that no entry is
    // without an object.
    EXPECT_EQ(objects, offsets.size() - 1);
  }
}

// A stream object of the file: its dictionary and its bytes as /Length says.
struct Stream {
  std::string dictionary, data;
};

// The file's stream objects, reached through the table; each one's /Length
// checked to end exactly at "endstream".
std::vector<Stream> streams(const std::string& pdf) {
  std::vector<Stream> found;
  const std::vector<uint64_t> offsets = crossReferences(pdf);
  for (std::size_t n = 1; n < offsets.size(); ++n) {
    // The four characters of "obj\n" are skipped, so the dictionary starts right here.
    const std::size_t begin = pdf.find("obj\n", offsets[n]) + 4;
    const std::size_t keyword = pdf.find(">>\nstream\n", begin);
    // A stream keyword found beyond this object's endobj belongs to a later object, so this one
    // has no stream.
    if (keyword == std::string::npos || keyword > pdf.find("\nendobj\n", begin)) continue;
    Stream s;
    s.dictionary = pdf.substr(begin, keyword + 2 - begin);
    std::smatch m;
    // The character after the digits rules out an indirect length: "/Length 12 0 R" has a space
    // there. "/Length1" does not match either, as it has no space after "Length".
    if (!std::regex_search(s.dictionary, m, std::regex("/Length (\\d+)[/>]"))) {
      ADD_FAILURE() << "object " << n << " has no direct /Length: " << s.dictionary;
      continue;
    }
    // ">>\nstream\n" is 10 characters long, and the data begins right behind it.
    const std::size_t data = keyword + 10, length = std::stoul(m[1]);
    EXPECT_TRUE(data + length < pdf.size() && pdf.compare(data + length, 10, "\nendstream") == 0)
        << "object " << n << ": /Length " << length << " ends before " << shown(pdf, data + length);
    s.data = pdf.substr(data, length);
    found.push_back(std::move(s));
  }
  return found;
}

// The zlib stream decoded; empty (with a failure) unless the bytes are one
// whole zlib stream and nothing more.
std::string inflated(const std::string& data) {
  // Zeroed fields make zlib use its own allocator and start with no input.
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  std::string out;
  // The cast only satisfies the type of next_in; inflate reads the input and does not write to it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  int rc = Z_OK;
  // Cut-off input ends the loop too: once inflate can make no more progress it returns
  // Z_BUF_ERROR, not Z_OK.
  while (rc == Z_OK) {
    char buffer[16384];
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  // Z_STREAM_END alone would let bytes after the stream go unnoticed, so the input must be used up
  // as well.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  EXPECT_TRUE(whole) << "zlib " << rc << ", " << z.avail_in << " bytes left over";
  return whole ? out : std::string();
}

TEST(PdfFileStructure, PageContentsAndFontsAreSmallerCompressed) {
  const std::string pdf = writeDocument(addTextPages);
  std::size_t fonts = 0;
  for (std::size_t at = 0; (at = pdf.find("/Type/Font/Subtype/Type0", at)) != std::string::npos;
       ++at)
    ++fonts;
  // Three pages in two faces must give two fonts, not one per page and face.
  ASSERT_EQ(fonts, 2u);
  const std::vector<Stream> found = streams(pdf);
  // Three pages' contents, and each font's file, character map and
  // encoding (of short codes): the document's only streams.
  ASSERT_EQ(found.size(), 3 + 3 * fonts);
  std::size_t fontFiles = 0;
  for (const Stream& s : found) {
    SCOPED_TRACE(s.dictionary);
    ASSERT_NE(s.dictionary.find("/Filter/FlateDecode"), std::string::npos);
    const std::string decoded = inflated(s.data);
    EXPECT_LT(s.data.size(), decoded.size());
    std::smatch m;
    if (std::regex_search(s.dictionary, m, std::regex("/Length1 (\\d+)[/>]"))) {
      // /Length1 gives a font file's size before compression. Page contents and maps have no such
      // key, so it also tells the font files apart.
      EXPECT_EQ(std::stoul(m[1]), decoded.size());
      ++fontFiles;
    }
  }
  EXPECT_EQ(fontFiles, fonts);
}

}  // namespace
