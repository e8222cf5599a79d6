/*
 * Takes the shown page out of the preview as a picture or as text and passes it to the clipboard
 * or to a file. Every picture export starts by copying the page rectangle from the page view's
 * canvas into a bitmap of its own, so the picture has the preview's pixel size and not the
 * printer's. The text exports read the engine's lines instead and need no canvas.
 */
#include "output/page_export.h"

#include <QCoreApplication>
#include <string>

#include "compose/clipboard.h"
#include "engine/number_forms.h"
#include "engine/pagination.h"
#include "images/image_file.h"

PPBitmapSlot PPCutOutPage(PPComposeState& draw) {
  const PPPlacement& p = draw.placement;
  auto bitmap = std::make_unique<PPBitmap>(p.PPPreviewW, p.PPPreviewH, draw.PPScreenPPIx,
                                           draw.PPScreenPPIy);
  // Without a page view nothing is copied, and the caller still gets a bitmap of the page's size.
  if (draw.pageView) {
    draw.surface.attachBitmap(bitmap.get());
    draw.surface.copyFrom(draw.pageView->canvas(),
                          QRect(p.PPPreviewX0, p.PPPreviewY0, p.PPPreviewW, p.PPPreviewH),
                          QPoint(0, 0));
  }
  // The surface must let go of the bitmap here: the caller owns it from now on and may free it
  // while the surface is still in use.
  draw.surface.attachCanvas(draw.pageView);
  return bitmap;
}

void PPCopyPageImage(PPComposeState& draw) {
  PPBitmapSlot page = PPCutOutPage(draw);
  PPClipboardEmpty();
  PPClipboardSetImage(page->image());
}

PPStatus PPExportPageBmpTo(PPComposeState& draw, const std::string& path) {
  PPBitmapSlot page = PPCutOutPage(draw);
  return PPWriteBmpFile(page->image(), path);
}

PPStatus PPExportPageJpgTo(PPComposeState& draw, const std::string& path) {
  PPBitmapSlot page = PPCutOutPage(draw);
  return PPWriteImageFile(page->image(), "jpeg", path);
}

PPStatus PPExportPagePngTo(PPComposeState& draw, const std::string& path) {
  PPBitmapSlot page = PPCutOutPage(draw);
  return PPWriteImageFile(page->image(), "png", path);
}

PPFileChooser PPPageImageChooser(const PPEngineState& engine, PPPageImageFormat format) {
  // Any format but Bmp takes the JPG texts, pattern and extension.
  const bool bmp = format == PPPageImageFormat::Bmp;
  PPFileChooser chooser;
  chooser.title = bmp ? QCoreApplication::translate("PPText", "Save Page As BMP").toStdString()
                      : QCoreApplication::translate("PPText", "Save Page As JPG").toStdString();
  chooser.filterDescription =
      bmp ? QCoreApplication::translate("PPText", "BMP Image (*.bmp)").toStdString()
          : QCoreApplication::translate("PPText", "JPG Image (*.jpg)").toStdString();
  chooser.filterPattern = bmp ? "*.bmp" : "*.jpg";
  chooser.defaultExtension = bmp ? ".bmp" : ".jpg";
  chooser.initialFolder = PPStartFolderFor(std::string(PPReadText(engine.settings.PPFileName)));
  chooser.initialName = PPPageImageName(engine, format);
  return chooser;
}

std::string PPPageImageName(const PPEngineState& engine, PPPageImageFormat format) {
  std::string name(PPReadText(engine.settings.PPFileName));
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  name = name.substr(name.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  // Only the last extension goes: "archive.tar.gz" becomes "archive.tar". A dot in first place is
  // no extension, so ".notes" stays whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  const std::string page = "page-" + std::to_string(engine.PPCurrentPage);
  const char* extension = format == PPPageImageFormat::Bmp ? ".bmp" : ".jpg";
  return (name.empty() ? page : name + "-" + page) + extension;
}

std::string PPPageText(const PPEngineState& engine) {
  const PPPageLines lines = PPLinesOfCurrentPage(engine);
  std::string text;
  // The last line is included, and the counter is signed, so a range whose last lies below its
  // first adds no lines.
  for (long long i = lines.first; i <= lines.last; ++i) {
    text += engine.PPLines[static_cast<std::size_t>(i)];
    text += "\r\n";
  }
  return std::string(PPTrimLineEnds(text));
}

void PPCopyPageText(const PPEngineState& engine) {
  PPClipboardEmpty();
  PPClipboardSetText(PPPageText(engine));
}

void PPCopyDocumentText(const PPEngineState& engine) {
  PPClipboardEmpty();
  PPClipboardSetText(PPJoinLines(engine.PPLines));
}
