// Handing the shown page to other programs: as an image on the clipboard or
// in a BMP or JPEG file, or as text on the clipboard.
#pragma once

#include <string>

#include "compose/compose_state.h"
#include "engine/engine_state.h"
#include "engine/status.h"
#include "output/file_chooser.h"

// The page as the page view shows it, cut out of its canvas at the page
// rectangle (only the current page in the two-page view). The page view is
// the drawing target again afterwards.
PPBitmapSlot PPCutOutPage(PPComposeState& draw);

void PPCopyPageImage(PPComposeState& draw);
// Each writes through a temporary file; fails with the cause when nothing
// was written.
PPStatus PPExportPageBmpTo(PPComposeState& draw, const std::string& path);
PPStatus PPExportPageJpgTo(PPComposeState& draw, const std::string& path);
PPStatus PPExportPagePngTo(PPComposeState& draw, const std::string& path);

enum class PPPageImageFormat { Bmp, Jpg };
// Proposes PPPageImageName.
PPFileChooser PPPageImageChooser(const PPEngineState& engine, PPPageImageFormat format);
// The document's name without its extension and the current page, with the
// format's extension: "report-page-3.bmp" for page 3 of /home/me/report.txt;
// "page-3.bmp" without a document name.
std::string PPPageImageName(const PPEngineState& engine, PPPageImageFormat format);

// The current page's lines, each followed by CR LF, with CR LF pairs trimmed
// from both ends.
std::string PPPageText(const PPEngineState& engine);
void PPCopyPageText(const PPEngineState& engine);
// Every page line, joined by CR LF.
void PPCopyDocumentText(const PPEngineState& engine);
