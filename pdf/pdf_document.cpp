/*
 * Builds a PDF in one forward pass over a sink: object numbers are reserved first, and the objects
 * they name are written once their content is known. Each added page or form turns its faces and
 * images into resource entries, which writes pending images and gathers glyphs, then goes out as a
 * stream of its own. Sheets draw forms added earlier and become pages themselves. Fonts and the
 * page tree need the whole job, so they wait in memory until finishing. The first failure is kept
 * and turns away later pages, forms, sheets and finishing.
 */
#include "pdf/pdf_document.h"

#include "pdf/image_cache.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/worker_pool.h"
#include "pdf/deflate.h"
#include "pdf/font_embedding.h"
#include "pdf/image_cache.h"
#include "pdf/pdf_syntax.h"

PPPdfDocument::PPPdfDocument(PPPdfSink& sink, PPPdfInfo info)
    : sink_(sink), info_(std::move(info)), writer_(sink) {
  // Reserved up front because each page names the page tree as its parent, while the tree can be
  // written only when all pages are known.
  catalog_ = writer_.reserve();
  pageTree_ = writer_.reserve();
  infoObject_ = writer_.reserve();
}

// A std::async future blocks in its destructor, so dropping the document waits for pictures still
// being compressed.
PPPdfDocument::~PPPdfDocument() = default;

PPStatus PPPdfDocument::fail(std::string why) {
  if (failed_.ok()) failed_ = PPStatus::failure(std::move(why));
  return failed_;
}

PPStatus PPPdfDocument::refusal(const char* ifFinished) {
  if (!failed_.ok()) return failed_;
  // Misuse is itself recorded as the failure: a second finish after a good one leaves the document
  // failed.
  if (finished_) return fail(ifFinished);
  return {};
}

PPStatus PPPdfDocument::sinkStatus() {
  if (!sink_.status().ok()) return fail(sink_.status().error);
  return {};
}

PPStatus PPPdfDocument::addRgbImage(uint32_t width, uint32_t height, std::string_view rgb,
                                    std::string_view alpha, PPPdfImageId& id) {
  // Pictures smaller than this are compressed at once (the glyphs of faces
  // drawn as pictures are many and small).
  constexpr std::size_t kCompressAside = 64 * 1024;
  if (PPStatus status = PPCheckRgbImage(width, height, rgb, alpha); !status.ok()) return status;
  auto image = std::make_unique<Image>();
  bool aside = rgb.size() >= kCompressAside;
  if (aside) {
    try {
      // The task fills the Image on the heap, whose address stays put while the unique_ptr moves
      // into images_ and that vector grows. The pixels are copied because the caller's views may
      // end before the thread does.
      image->compressed = std::async(
          std::launch::async, [&aside = *image, width, height, rgb = std::string(rgb),
                               alpha = std::string(alpha)] {
            aside.prepared = PPPrepareRgbImageCached(width, height, rgb, alpha, aside.data);
          });
    } catch (const std::system_error&) {
      aside = false;  // no thread to spare
    }
  }
  // Also reached when the thread could not be started; the task never ran then, so the image is
  // still empty.
  if (!aside) {
    image->prepared = PPPrepareRgbImage(width, height, rgb, alpha, image->data);
    if (!image->prepared.ok()) return image->prepared;
  }
  images_.push_back(std::move(image));
  // An id is the position plus one: the first image is 1, and 0 stays free to mean none.
  id = static_cast<PPPdfImageId>(images_.size());
  return {};
}

// Faces are matched by address, so a face must stay alive and in place until the document is
// finished. The number is reserved at first use, letting pages refer to a font object written only
// in finish. The returned reference survives later additions because each Font has its own heap
// block.
PPPdfDocument::Font& PPPdfDocument::fontOf(const PPFace* face) {
  for (auto& font : fonts_) {
    if (font->face == face) return *font;
  }
  fonts_.push_back(std::make_unique<Font>(Font{face, writer_.reserve(), {}, {}}));
  return *fonts_.back();
}

PPStatus PPPdfDocument::resourcesOf(PPPdfPage& page, const std::string& where,
                                    std::string& resources) {
  if (!page.status.ok()) return fail(where + page.status.error);
  // All ids are checked before a font or image is touched, so imageResources can index by id - 1
  // without a test of its own.
  for (PPPdfImageId id : page.images) {
    if (id == 0 || id > images_.size()) {
      return fail(where + "it shows image " + std::to_string(id) + ", which was never registered");
    }
  }
  fontResources(page.faces, resources);
  return imageResources(page.images, where, resources);
}

// A glyph goes from unknown to known to named, never back: the first use that has characters for
// it settles them. Glyph 7 arriving with length 0 gets an empty entry; a later use with "A" fills
// it, and after that other characters are ignored.
void PPPdfDocument::learnGlyphs(Font& font, const PPPdfFaceUse& use) {
  for (const PPPdfFaceUse::Glyph& g : use.glyphs) {
    // Only what the document does not know yet reaches the map.
    if (g.id < font.named.size() && font.named[g.id] == kNamedGlyph) continue;
    // Grown at least twofold, so that rising ids do not resize each time: id 300 against 256
    // entries gives max(301, 256, 512) = 512. The reference below must be taken after this, as a
    // resize would leave it dangling.
    if (g.id >= font.named.size())
      font.named.resize(
          std::max({std::size_t{g.id} + 1, std::size_t{256}, 2 * font.named.size()}));
    uint8_t& known = font.named[g.id];
    if (known == kKnownGlyph && g.length == 0) continue;
    // The lookup makes the entry even when there are no characters, since the glyph must still
    // reach the subset.
    std::string& text = font.glyphs[g.id];
    known = kKnownGlyph;
    if (g.length == 0) continue;
    text = use.textOf(g);
    known = kNamedGlyph;
  }
}

void PPPdfDocument::fontResources(const std::vector<PPPdfFaceUse>& faces,
                                  std::string& resources) {
  if (faces.empty()) return;
  resources += "/Font<<";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    Font& font = fontOf(faces[i].face);
    learnGlyphs(font, faces[i]);
    // The name follows the face's place in this page's list, so /F1 can mean different fonts on
    // different pages.
    resources += "/F";
    PPAppendInteger(resources, static_cast<int64_t>(i + 1));
    resources += ' ';
    PPAppendReference(resources, font.number);
  }
  resources += ">>";
}

PPStatus PPPdfDocument::imageResources(const std::vector<PPPdfImageId>& images,
                                       const std::string& where, std::string& resources) {
  if (images.empty()) return {};
  resources += "/XObject<<";
  for (PPPdfImageId id : images) {
    Image& image = *images_[id - 1];
    if (image.number == 0) {
      // Waits for the thread, after which `prepared` and `data` may be read; it also rethrows
      // whatever the task threw.
      if (image.compressed.valid()) image.compressed.get();
      if (!image.prepared.ok())
        return fail(where + "image " + std::to_string(id) + ": " + image.prepared.error);
      image.number = writer_.reserve();
      PPWriteImage(writer_, image.number, image.data);
      // Frees the compressed pixels: later pages need only the object number.
      image.data = PPPdfImageData{};
    }
    resources += "/Im";
    PPAppendInteger(resources, id);
    resources += ' ';
    PPAppendReference(resources, image.number);
  }
  resources += ">>";
  return {};
}

PPStatus PPPdfDocument::writePage(double width, double height, const std::string& resources,
                                  std::string_view content) {
  const uint32_t stream = writer_.reserve();
  writer_.stream(stream, "/Filter/FlateDecode", content);
  const uint32_t number = writer_.reserve();
  std::string dict = "<</Type/Page/Parent ";
  PPAppendReference(dict, pageTree_);
  dict += "/MediaBox[0 0 ";
  PPAppendNumber(dict, width);
  dict += ' ';
  PPAppendNumber(dict, height);
  dict += "]/Resources<<";
  dict += resources;
  dict += ">>/Contents ";
  PPAppendReference(dict, stream);
  dict += ">>";
  writer_.object(number, dict);
  // The order of this list is the order of pages in the page tree.
  pages_.push_back(number);
  return sinkStatus();
}

PPStatus PPPdfDocument::addPage(PPPdfPage page) {
  if (PPStatus refused = refusal("a page was added to a finished document"); !refused.ok())
    return refused;
  std::string resources;
  const std::string where = "page " + std::to_string(pages_.size() + 1) + ": ";
  if (PPStatus status = resourcesOf(page, where, resources); !status.ok()) return status;
  return writePage(page.width, page.height, resources, page.content);
}

PPStatus PPPdfDocument::addForm(PPPdfPage page, PPPdfFormId& id) {
  if (PPStatus refused = refusal("a page was added to a finished document"); !refused.ok())
    return refused;
  std::string resources;
  const std::string where = "page " + std::to_string(forms_.size() + 1) + ": ";
  if (PPStatus status = resourcesOf(page, where, resources); !status.ok()) return status;
  std::string entries = "/Type/XObject/Subtype/Form/BBox[0 0 ";
  PPAppendNumber(entries, page.width);
  entries += ' ';
  PPAppendNumber(entries, page.height);
  entries += "]/Resources<<";
  entries += resources;
  entries += ">>/Filter/FlateDecode";
  const uint32_t number = writer_.reserve();
  writer_.stream(number, entries, page.content);
  forms_.push_back(number);
  id = static_cast<PPPdfFormId>(forms_.size());
  return sinkStatus();
}

PPStatus PPPdfDocument::addSheet(double width, double height,
                                 const std::vector<PPPdfFormPlacement>& forms) {
  if (PPStatus refused = refusal("a sheet was added to a finished document"); !refused.ok())
    return refused;
  std::string content, resources = "/XObject<<";
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const PPPdfFormPlacement& placed = forms[i];
    if (placed.form == 0 || placed.form > forms_.size())
      return fail("sheet " + std::to_string(pages_.size() + 1) + ": it shows page " +
                  std::to_string(placed.form) + ", which was never added");
    const PPPdfMatrix& m = placed.matrix;
    // q and Q keep each matrix to its own form; without them the next cm would build on this one.
    content += "q ";
    for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
      // Five places instead of three, because matrix entries multiply coordinates: an error of
      // 0.0005 over 800 points shifts a mark by 0.4, one of 0.000005 by only 0.004.
      PPAppendNumber(content, v, 5);
      content += ' ';
    }
    content += "cm /Fm";
    PPAppendInteger(content, static_cast<int64_t>(i + 1));
    content += " Do Q\n";
    // Named by place on the sheet, not by form id, so a form placed twice gets two names, /Fm1 and
    // /Fm2, for the same object.
    resources += "/Fm";
    PPAppendInteger(resources, static_cast<int64_t>(i + 1));
    resources += ' ';
    PPAppendReference(resources, forms_[placed.form - 1]);
  }
  resources += ">>";
  return writePage(width, height, forms.empty() ? std::string() : resources,
                   PPDeflateFast(content));
}

PPStatus PPPdfDocument::writeFonts() {
  std::vector<PPEmbeddedFontParts> parts(fonts_.size());
  // Each task fills only its own slot of the presized vector, so no lock is needed. The writer is
  // left to the loop below, which keeps the objects in the same order however the tasks are
  // scheduled.
  PPRunTasks(fonts_.size(), [&](std::size_t i, std::size_t) {
    parts[i] = PPMakeEmbeddedFont(*fonts_[i]->face, fonts_[i]->glyphs);
  });
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const Font& font = *fonts_[i];
    PPStatus status = PPWriteEmbeddedFont(writer_, font.number, *font.face, font.glyphs, parts[i]);
    if (!status.ok()) return fail(status.error);
  }
  return {};
}

std::string PPPdfDocument::writeStructure() {
  // The page tree written a piece at a time: a large job's names millions.
  writer_.object(pageTree_, [this](PPPdfSink& sink) {
    std::string piece = "<</Type/Pages/Count ";
    PPAppendInteger(piece, static_cast<int64_t>(pages_.size()));
    piece += "/Kids[";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      // The separator goes before an entry, not after it, so a piece can be cut after any
      // reference.
      if (i > 0) piece += ' ';
      PPAppendReference(piece, pages_[i]);
      if (piece.size() >= std::size_t{1} << 16) {
        sink.write(piece);
        piece.clear();
      }
    }
    piece += "]>>";
    sink.write(piece);
  });

  std::string out = "<</Type/Catalog/Pages ";
  PPAppendReference(out, pageTree_);
  out += ">>";
  writer_.object(catalog_, out);

  out = "<</Title";
  PPAppendTextString(out, info_.title);
  out += "/Producer";
  PPAppendTextString(out, info_.producer);
  out += "/CreationDate";
  PPAppendDate(out, info_.created);
  out += ">>";
  writer_.object(infoObject_, out);
  return out;
}

PPStatus PPPdfDocument::finish() {
  if (PPStatus refused = refusal("the document was finished twice"); !refused.ok())
    return refused;
  finished_ = true;
  if (PPStatus status = writeFonts(); !status.ok()) return status;
  const std::string info = writeStructure();
  // The file's identifier from what it says and how long it is, so that the
  // same document gives the same bytes.
  uint64_t a = 1469598103934665603ull, b = 0x84222325cbf29ce4ull;
  // The length is read before the identifier is written, so it cannot depend on itself. The
  // creation time is part of the hashed text.
  for (char c : info + std::to_string(sink_.written())) {
    a = (a ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    b = (b ^ static_cast<uint8_t>(c)) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
  }
  char id[33];
  // Two zero-padded halves of 16 digits and the terminating null fill the 33 bytes exactly.
  std::snprintf(id, sizeof id, "%016llX%016llX", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  writer_.finish(catalog_, infoObject_, id);
  if (PPStatus status = sink_.flush(); !status.ok()) return fail(status.error);
  return {};
}
