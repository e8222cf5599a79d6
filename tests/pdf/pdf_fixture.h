// Documents written to files for the command-line PDF tools to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pdf/page_content.h"
#include "pdf/pdf_document.h"
#include "text/line_layout.h"

// A laid-out line and the text it came from.
struct TestLine {
  std::string text;
  PPLineLayout layout;
  double x = 0, baseline = 0;
};

// The text's words shaped in the face with HarfBuzz, a blank's advance
// between them, each word a run in its shaped (visual) order; the words stay
// in logical order.
PPLineLayout ShapeTestLine(const PPFace& face, std::string_view text, double points);

// Lays the lines out in the font, one below the other from the top margin.
std::vector<TestLine> LayOutTestLines(const PPTextFont& font, const std::vector<std::string>& texts,
                                      double top = 72, double step = 20);

// The document's bytes from finished pages; the test fails on an error.
std::string WriteTestDocument(std::vector<PPPdfPage> pages);

// A new file holding the bytes, in a folder of the process's own that is
// removed with everything in it when the process ends.
std::string SaveTestFile(const std::string& bytes, const std::string& suffix = ".pdf");

// Standard output of the command; exit status in `status`.
std::string RunCommand(const std::string& command, int* status = nullptr);

// A Letter page showing the lines in black.
PPPdfPage BuildTestPage(const std::vector<TestLine>& lines);
