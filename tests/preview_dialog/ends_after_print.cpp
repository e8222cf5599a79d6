// A program that printed a document through the entry ends normally when it
// returns from main: the worker threads, which may have drawn glyph
// pictures with the toolkit's fonts, are not torn down after the toolkit's
// globals.
//
//   ends_after_print IN.txt OUT.pdf     exit 0 when all went well
#include <QApplication>
#include <cstdio>
#include <string>

#include "dialogs/dialog_responder.h"
#include "engine/settings.h"
#include "engine/text_file.h"
#include "preview_dialog/folioscope.h"
#include "printing/printer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ends_after_print IN.txt OUT.pdf\n");
    return 2;
  }
  QApplication app(argc, argv);
  std::string text;
  if (const std::string error = PPReadDocument(argv[1], text); !error.empty()) {
    std::fprintf(stderr, "ends_after_print: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  PPSettings s = PPDefaultSettings({});
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  s.PPQuietMode = 1;
  const PPDialogResponderScope responder([](const PPDialogRequest&) { return PPDialogAnswer{}; });
  {
    const PPPdfOutputScope pdfOutput(argv[2]);
    Folioscope(s, text);
  }
  return 0;  // what is checked: the end that follows
}
