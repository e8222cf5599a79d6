#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "compose/compose_state.h"
#include "compose/page_fonts.h"
#include "compose/printer_page.h"
#include "compose/run_printer.h"
#include "engine/pagination.h"
#include "printing/builtin_paper.h"
#include "printing/printer_metrics.h"
#include "support/made_locales.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The built-in printer attached for a default record and its metrics read.
void attachPdfPrinter(PPEngineState& run, PPComposeState& draw) {
  run.settings = PPDefaultSettings({});
  PPStoreText(run.settings.PPPrinterName, kPPPdfPrinterName);
  ASSERT_TRUE(PPAttachPrinter(run, draw).ok());
  PPReadPrinterMetrics(run, draw.printer.get());
}

class PdfPrinter : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("pdfjobs-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    setenv("FOLIOSCOPE_PDF_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// The system's paper from its sources in their order; locales made for the
// test where the system lacks them.
TEST_F(PdfPrinter, TheSystemsPaperFromItsSourcesInTheirOrder) {
  QTemporaryDir scratch;
  const std::string dir = scratch.path().toStdString();
  const PPTestLocales locales(dir + "/locales", {"de_DE", "en_US"});
  const auto file = [&dir](const char* name, const char* text) {
    std::ofstream(dir + "/" + name) << text;
    return dir + "/" + name;
  };
  const std::string a5 = file("a5", "# the user's\n  a5\n"), legal = file("legal", "legal\n");
  const std::string unknown = file("unknown", "b17\n"), empty = file("empty", "# none\n");
  file("papersize", "A5\n");
  struct Case {
    PPPaperSources sources;
    const char* expected;
  };
  const Case cases[] = {
      {{"A3", a5, "de_DE.UTF-8", legal}, "A3"},
      {{"", a5, "en_US.UTF-8", legal}, "A5"},
      {{"b17", unknown, "en_US.UTF-8", legal}, "Letter"},
      {{"", empty, "de_DE.UTF-8", legal}, "A4"},
      {{"", "", "C.UTF-8", legal}, "Legal"},
      {{"", "", "POSIX", ""}, "A4"},
      {{"", "/nonexistent/papersize", "xx_YY.UTF-8", "/nonexistent/papersize"}, "A4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sources.variable + "|" + c.sources.userFile + "|" + c.sources.locale + "|" +
                 c.sources.systemFile);
    EXPECT_EQ(PPPaperFrom(c.sources).name, c.expected);
  }
  // What the environment names, as the built-in printer takes it.
  const char* const kNames[] = {"PAPERSIZE", "XDG_CONFIG_HOME", "LC_ALL", "LC_PAPER", "LANG"};
  for (const auto& [values, w, h] :
       {std::tuple<std::vector<const char*>, int, int>{{"a4", "", "", "", ""}, 4961, 7016},
        {{"", dir.c_str(), "", "", ""}, 3496, 4961},  // its papersize file: A5
        {{"Legal", "", "", "", ""}, 5100, 8400}}) {
    for (std::size_t i = 0; i < values.size(); ++i) setenv(kNames[i], values[i], 1);
    PPEngineState run;
    PPComposeState draw;
    attachPdfPrinter(run, draw);
    EXPECT_EQ(run.printerMetrics.PPPrinterPaperW, w) << values[0];
    EXPECT_EQ(run.printerMetrics.PPPrinterPaperH, h) << values[0];
  }
  setenv("PAPERSIZE", "letter", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
}

TEST_F(PdfPrinter, LetterAt600PixelsPerInchWithoutDeadZones) {
  PPEngineState run;
  PPComposeState draw;
  attachPdfPrinter(run, draw);
  EXPECT_EQ(run.printerMetrics.PPPrinterPaperW, 5100);
  EXPECT_EQ(run.printerMetrics.PPPrinterPaperH, 6600);
  EXPECT_EQ(run.printerMetrics.PPPrinterPPIx, 600);
  EXPECT_EQ(run.printerMetrics.PPDeadZoneLeft + run.printerMetrics.PPDeadZoneTop +
                run.printerMetrics.PPDeadZoneRight + run.printerMetrics.PPDeadZoneBottom,
            0);
  EXPECT_EQ(run.settings.PPPaperWidth, 8.5f);

  run.settings.PPOrientation = 0;
  ASSERT_TRUE(PPAttachPrinter(run, draw).ok());
  PPReadPrinterMetrics(run, draw.printer.get());
  EXPECT_EQ(run.settings.PPPaperWidth, 11.0f);
  EXPECT_EQ(run.settings.PPPaperHeight, 8.5f);
  EXPECT_TRUE(!fs::exists(dir_) || fs::is_empty(dir_)) << "attaching alone writes no job";
}

TEST_F(PdfPrinter, EveryFormFeedEndsOnePageAndCloseWritesTheFile) {
  const fs::path out = dir_ / "job.pdf";
  fs::create_directories(dir_);  // a named target lies in a folder that exists
  const PPPdfOutputScope pdfOutput(out.string());
  auto printer = PPPrinter::attach(kPPPdfPrinterName);
  ASSERT_TRUE(printer);
  PPSurface s;
  s.attachPrinter(printer.get());
  PPFont font("Liberation Serif", 10, 0);
  s.selectFont(&font);
  s.moveTo(600, 600);
  s.print("first page");
  s.formFeed();
  s.formFeed();  // a page with nothing on it still counts
  s.moveTo(600, 600);
  s.print("third page");
  s.formFeed();  // the last form feed leaves no empty sheet
  EXPECT_FALSE(fs::exists(out)) << "nothing is in place before the document is closed";
  ASSERT_TRUE(printer->close());
  ASSERT_TRUE(fs::exists(out));
  EXPECT_EQ(pdfInfo(out.string(), "Pages"), "3");
  EXPECT_EQ(pdfInfo(out.string(), "Page size").substr(0, 10), "612 x 792 ");
  EXPECT_NE(pdfText(out.string(), 3).find("third page"), std::string::npos);
  EXPECT_EQ(entries(dir_), std::vector<std::string>{"job.pdf"}) << "no temporary file left";
}

TEST_F(PdfPrinter, AJobThatCannotBeWrittenFailsAndLeavesNoFile) {
  const PPPdfOutputScope pdfOutput("/proc/folioscope-cannot-write/job.pdf");
  auto printer = PPPrinter::attach(kPPPdfPrinterName);
  ASSERT_TRUE(printer);
  PPSurface s;
  s.attachPrinter(printer.get());
  s.print("lost");  // drawing on a document that could not begin does nothing
  s.formFeed();
  EXPECT_FALSE(printer->close());
}

TEST_F(PdfPrinter, APrinterDestroyedBeforeCloseAbandonsItsJob) {
  const fs::path out = dir_ / "abandoned.pdf";
  fs::create_directories(dir_);  // a named target lies in a folder that exists
  const PPPdfOutputScope pdfOutput(out.string());
  PPEngineState engine;
  engine.settings = PPDefaultSettings({});
  engine.settings.PPWordWrap = 0;
  PPStoreText(engine.settings.PPPrinterName, kPPPdfPrinterName);
  engine.PPDocText = "never delivered";
  PPPaginate(engine);
  PPComposeState draw;
  ASSERT_TRUE(PPAttachPrinter(engine, draw).ok());
  PPReadPrinterMetrics(engine, draw.printer.get());
  PPBuildPrintFonts(engine, draw);
  PPComposePrinterPage(engine, draw, engine.PPCurrentPage);
  draw.surface.detach();
  const std::vector<std::string> started = entries(dir_);
  ASSERT_EQ(started.size(), 1u) << "the job was started";
  EXPECT_NE(started[0], "abandoned.pdf") << "in a temporary file";

  draw.printer.reset();
  EXPECT_FALSE(fs::exists(out)) << "only close delivers";
  EXPECT_TRUE(fs::is_empty(dir_)) << "no temporary file left";
}

TEST_F(PdfPrinter, TheOutputScopeRestoresTheTargetBefore) {
  const std::string usual = PPNextPdfJobPath();
  {
    const PPPdfOutputScope outer((dir_ / "outer.pdf").string());
    {
      const PPPdfOutputScope inner((dir_ / "inner.pdf").string());
      EXPECT_EQ(PPNextPdfJobPath(), (dir_ / "inner.pdf").string());
    }
    EXPECT_EQ(PPNextPdfJobPath(), (dir_ / "outer.pdf").string());
  }
  EXPECT_EQ(fs::path(PPNextPdfJobPath()).parent_path(), fs::path(usual).parent_path());
}

}  // namespace
