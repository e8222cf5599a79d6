#include "output/page_export.h"

#include <QBuffer>
#include <QImageWriter>

#include "compose/clipboard.h"
#include "engine/atomic_file.h"
#include "engine/number_forms.h"
#include "engine/pagination.h"

PPBitmapSlot PPCutOutPage(PPComposeState& draw) {
  const PPPlacement& p = draw.placement;
  auto bitmap = std::make_unique<PPBitmap>(p.PPPreviewW, p.PPPreviewH, draw.PPScreenPPIx,
                                           draw.PPScreenPPIy);
  if (draw.pageView) {
    draw.surface.attachBitmap(bitmap.get());
    draw.surface.copyFrom(draw.pageView->canvas(),
                          QRect(p.PPPreviewX0, p.PPPreviewY0, p.PPPreviewW, p.PPPreviewH),
                          QPoint(0, 0));
  }
  draw.surface.attachCanvas(draw.pageView);
  return bitmap;
}

void PPCopyPageImage(PPComposeState& draw) {
  PPBitmapSlot page = PPCutOutPage(draw);
  PPClipboardEmpty();
  PPClipboardSetImage(page->image());
}

namespace {

bool writeImage(const QImage& image, const char* format, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return false;
  return PPWriteFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

bool PPExportPageBmpTo(PPComposeState& draw, const std::string& path) {
  PPBitmapSlot page = PPCutOutPage(draw);
  return writeImage(page->image().convertToFormat(QImage::Format_RGB888), "bmp", path);
}

bool PPExportPageJpgTo(PPComposeState& draw, const std::string& path) {
  PPBitmapSlot page = PPCutOutPage(draw);
  return writeImage(page->image(), "jpeg", path);
}

bool PPExportPagePngTo(PPComposeState& draw, const std::string& path) {
  PPBitmapSlot page = PPCutOutPage(draw);
  return writeImage(page->image(), "png", path);
}

PPFileChooser PPPageImageChooser(const PPEngineState& run, PPPageImageFormat format) {
  const bool bmp = format == PPPageImageFormat::Bmp;
  PPFileChooser chooser;
  chooser.title = bmp ? "Save Page As BMP" : "Save Page As JPG";
  chooser.filterDescription = bmp ? "BMP Image (*.bmp)" : "JPG Image (*.jpg)";
  chooser.filterPattern = bmp ? "*.bmp" : "*.jpg";
  chooser.defaultExtension = bmp ? ".bmp" : ".jpg";
  chooser.initialFolder = PPStartFolderFor(std::string(PPReadText(run.settings.PPFileName)));
  return chooser;
}

std::string PPPageText(const PPEngineState& run) {
  const PPPageLines lines = PPLinesOfCurrentPage(run);
  std::string text;
  for (long long i = lines.first; i <= lines.last; ++i) {
    text += run.PPLines[static_cast<std::size_t>(i)];
    text += "\r\n";
  }
  return std::string(PPTrimLineEnds(text));
}

void PPCopyPageText(const PPEngineState& run) {
  PPClipboardEmpty();
  PPClipboardSetText(PPPageText(run));
}

void PPCopyDocumentText(const PPEngineState& run) {
  PPClipboardEmpty();
  PPClipboardSetText(PPJoinLines(run.PPLines));
}
