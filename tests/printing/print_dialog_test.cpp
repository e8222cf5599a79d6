// The print dialog over the test print server: besides Capture and
// Rejecting, the queue Office (A4, Letter and Legal, one-sided, in "Room
// 12") and the stopped queue Paused, both added for these tests.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/choice_controls.h"
#include "dialogs/control_properties.h"
#include "dialogs/modal_answer.h"
#include "dialogs/printer_dialog.h"
#include "preview_dialog/preview_fixture.h"
#include "printing/printer_offers.h"
#include "support/job_attributes.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

// Tests the choice of a printer at three levels: the data that fills the dialog, the dialog on
// screen, and the command that carries the choice into a preview run and its jobs. A global
// environment adds two queues before the first test and removes them after the last. In the tests
// of the real dialog, a callback works the controls while PPPrintDialog is open and copies what it
// sees into locals, which are checked once the call has returned. The last test uses the fixture's
// prepared answer instead and looks at what was asked.
bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class Queues : public testing::Environment {
 public:
  void SetUp() override {
    // Removes queues left by a run that ended early, since lpadmin -p would change an existing
    // queue rather than start afresh. Removing a queue that is not there fails, and that is
    // ignored.
    TearDown();
    const char* jobs = std::getenv("FOLIOSCOPE_CAPTURE_DIR");
    ASSERT_NE(jobs, nullptr) << "run by ctest, with the test print server";
    // Both added queues deliver into the same capture directory.
    const std::string device = std::string(" -v capture://") + jobs;
    // The PPD decides the papers and sides Office offers, and -L sets the location the dialog
    // lists. Coming after -p, -E enables the queue and lets it accept jobs.
    ASSERT_TRUE(run("lpadmin -p Office" + device + " -P '" FOLIOSCOPE_TEST_SOURCE
                    "/office.ppd' -L 'Room 12' -E"));
    ASSERT_TRUE(run("lpadmin -p Paused" + device + " -P '" FOLIOSCOPE_CUPS_SCRIPTS "/capture.ppd' -E"));
    // This stops printing but not accepting, which is why the state expected below is "Stopped
    // (paused)" with no word of rejecting.
    ASSERT_TRUE(run("cupsdisable Paused"));
  }
  void TearDown() override {
    for (const char* queue : {"Office", "Paused"}) (void)run(std::string("lpadmin -x ") + queue);
  }
};
// Registered while globals are set up, before the tests start. GoogleTest takes ownership and
// deletes the object.
const auto* const queues = testing::AddGlobalTestEnvironment(new Queues);

// The newest job of `queue`, or 0.
int lastJob(const char* queue) {
  cups_job_t* jobs = nullptr;
  // Asks for jobs of all users, finished ones included, as a small job may be done before anyone
  // looks. On failure the count is -1, the loop is skipped and the answer is 0.
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
  int newest = 0;
  for (int i = 0; i < n; ++i) newest = std::max(newest, jobs[i].id);
  cupsFreeJobs(n, jobs);
  return newest;
}

// Points into the caller's vector, so the result lasts as long as that vector is unchanged; null
// if the name is not listed.
const PPPrinterListing* listed(const std::vector<PPPrinterListing>& printers, const std::string& name) {
  for (const PPPrinterListing& p : printers)
    if (p.name == name) return &p;
  return nullptr;
}

TEST(PrintDialogData, EveryQueueWithItsStateAndLocationThenTheBuiltInPrinter) {
  const fs::path folder = fs::path(testing::TempDir()) / "print-dialog-pdf";
  // Sets the folder expected as the location of the built-in printer. It is unset right after the
  // listing so that later tests do not see it.
  setenv("FOLIOSCOPE_PDF_DIR", folder.c_str(), 1);
  const std::vector<PPPrinterListing> printers = PPListPrinters();
  unsetenv("FOLIOSCOPE_PDF_DIR");
  struct Case { const char* name; std::string state, location; bool isDefault; };
  const Case cases[] = {
      {"Capture", "Idle", "", true},
      {"Rejecting", "Idle, rejecting jobs", "", false},
      {"Office", "Idle", "Room 12", false},
      {"Paused", "Stopped (paused)", "", false},
      {"PDF File", "Idle", folder.string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PPPrinterListing* p = listed(printers, c.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->state, c.state);
    EXPECT_EQ(p->location, c.location);
    EXPECT_EQ(p->isDefault, c.isDefault);
  }
  // The five names were found above, so a count of five rules out both duplicates and strangers.
  EXPECT_EQ(printers.size(), std::size(cases)) << "each printer once";
  ASSERT_FALSE(printers.empty());
  EXPECT_EQ(printers.back().name, "PDF File");
}

TEST(PrintDialogData, EachPrinterOffersItsOwn) {
  using Sides = std::vector<PPJobSides>;
  const Sides all = {PPJobSides::OneSided, PPJobSides::TwoSidedLongEdge, PPJobSides::TwoSidedShortEdge};
  struct Case {
    const char* printer;
    std::vector<std::string> papers;
    std::string defaultPaper;
    Sides sides;
    std::vector<int> numberUp;
    bool copies;
  };
  const Case cases[] = {
      {"Capture", {"Letter"}, "Letter", all, {1, 2, 4}, true},
      {"Office", {"A4", "Letter", "Legal"}, "A4", {PPJobSides::OneSided}, {1, 2, 4}, true},
      {"PDF File", {"A4", "Letter", "Legal", "A3", "A5"}, PPSystemPaper().name,
       {PPJobSides::OneSided}, {1, 2, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    const PPPrinterOffer offer = PPOfferOf(c.printer);
    EXPECT_EQ(offer.error, "");
    EXPECT_EQ(offer.papers, c.papers);
    EXPECT_EQ(offer.defaultPaper, c.defaultPaper);
    EXPECT_TRUE(offer.sides == c.sides);
    EXPECT_EQ(offer.numberUp, c.numberUp);
    if (c.copies) EXPECT_GE(offer.copiesMax, 99);
    else EXPECT_EQ(offer.copiesMax, 1);
  }
  EXPECT_NE(PPOfferOf("No Such Queue").error, "");
}

// The dialog up: its controls by id.
struct Shown {
  PPHandle dialog;
  // Looks the control up by id at each use, so the struct holds nothing but the dialog's handle
  // and is cheap to copy.
  PPHandle operator()(int id) const { return PPControl(dialog, id); }
  std::vector<std::string> items(int id) const {
    std::vector<std::string> texts;
    for (int i = 0; i < PPComboCount((*this)(id)); ++i) texts.push_back(PPComboItem((*this)(id), i));
    return texts;
  }
  std::string chosen(int id) const { return PPComboItem((*this)(id), PPComboSelection((*this)(id))); }
  // Compares the start of the cell, because the default printer's row reads "Capture (default)".
  // Gives -1 if no row fits.
  int row(const std::string& name) const {
    for (int r = 0; r < PPListRowCount((*this)(PPIdPrinterList)); ++r)
      if (PPListCell((*this)(PPIdPrinterList), r, 0).rfind(name, 0) == 0) return r;
    return -1;
  }
  // Clicks the row as a user does, so that the dialog hears of it.
  void click(const std::string& name, bool twice = false) const {
    auto* list = qobject_cast<QTreeWidget*>(PPWidget((*this)(PPIdPrinterList)));
    // A failure here leaves click but not the test that called it.
    ASSERT_NE(list, nullptr);
    const QRect at = list->visualItemRect(list->topLevelItem(row(name)));
    // visualItemRect is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
  }
};

Shown shownOf(QDialog* d) { return Shown{PPHandleOf(d)}; }

TEST(PrintDialog, ListsThePrintersAndGivesTheChoiceForTheOneChosen) {
  PreviewFixture f;
  std::vector<std::string> names, states, locations;
  std::vector<std::string> capturePapers, captureSides, officePapers, officeSides;
  std::string officePaper, captureFirst;
  bool sidesOnCapture = false, sidesOnOffice = true;
  int selectedRow = -1, captureRow = -1;
  std::string title, select;
  AnswerWhenShown<QDialog>([&](QDialog* d) {
    const Shown s = shownOf(d);
    title = PPGetText(s.dialog);
    select = PPGetText(s(kPPIdOk));
    const PPHandle list = s(PPIdPrinterList);
    for (int r = 0; r < PPListRowCount(list); ++r) {
      names.push_back(PPListCell(list, r, 0));
      states.push_back(PPListCell(list, r, 1));
      locations.push_back(PPListCell(list, r, 2));
    }
    selectedRow = PPListSelection(list);
    captureRow = s.row("Capture");
    capturePapers = s.items(PPIdPaperChoice);
    captureSides = s.items(PPIdSidesChoice);
    sidesOnCapture = PPIsControlEnabled(s(PPIdSidesChoice));
    s.click("Office");
    officePapers = s.items(PPIdPaperChoice);
    officePaper = s.chosen(PPIdPaperChoice);
    officeSides = s.items(PPIdSidesChoice);
    sidesOnOffice = PPIsControlEnabled(s(PPIdSidesChoice));
    PPComboSelect(s(PPIdPaperChoice), 2);
    PPNumberSetValue(s(PPIdCopiesBox), 3);
    PPComboSelect(s(PPIdPagesPerSheet), 1);
    QTest::mouseClick(PPWidget(s(kPPIdOk)), Qt::LeftButton);
  });
  // Started from Capture, whose paper the preview prints on.
  PPPrintChoice current;
  current.printer = "Capture";
  current.paper = "Letter";
  const PPDialogResponderScope realDialogs{{}};
  const PPPrintChoice chosen = PPPrintDialog(f.dialog(), current);

  // It chooses the printer of the prints to come, and prints nothing itself.
  EXPECT_EQ(title, "Printer");
  EXPECT_EQ(select, "Select");
  // The server's order, then the built-in printer; the default marked.
  EXPECT_EQ(names, (std::vector<std::string>{"Capture (default)", "Office", "Paused", "Rejecting",
                                             "PDF File"}));
  EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Idle", "Stopped (paused)",
                                              "Idle, rejecting jobs", "Idle"}));
  EXPECT_EQ(locations[1], "Room 12");
  EXPECT_EQ(selectedRow, captureRow);
  EXPECT_EQ(capturePapers, std::vector<std::string>{"Letter"});
  EXPECT_EQ(captureSides, (std::vector<std::string>{"One-sided", "Two-sided, long edge",
                                                    "Two-sided, short edge"}));
  EXPECT_TRUE(sidesOnCapture);
  EXPECT_EQ(officePapers, (std::vector<std::string>{"A4", "Letter", "Legal"}));
  EXPECT_EQ(officePaper, "A4") << "another printer opens on its own default";
  EXPECT_EQ(officeSides, std::vector<std::string>{"One-sided"});
  EXPECT_FALSE(sidesOnOffice) << "Office prints on one side only";

  EXPECT_EQ(chosen.printer, "Office");
  EXPECT_EQ(chosen.paper, "Legal");
  EXPECT_EQ(chosen.options.copies, 3);
  EXPECT_EQ(chosen.options.sides, PPJobSides::OneSided);
  EXPECT_EQ(chosen.options.numberUp, 2);
}

TEST(PrintDialog, OpensOnTheChoiceInForceAndCancelGivesNone) {
  PreviewFixture f;
  const PPDialogResponderScope realDialogs{{}};
  PPPrintChoice current;
  current.printer = "Office";
  current.paper = "Legal";
  current.options.copies = 3;
  current.options.numberUp = 4;
  std::string paper, up, pdfUp;
  int copies = 0, pdfCopies = 0;
  bool pdfCopiesOn = true, pdfUpOn = true;
  AnswerWhenShown<QDialog>([&](QDialog* d) {
    const Shown s = shownOf(d);
    paper = s.chosen(PPIdPaperChoice);
    copies = PPNumberValue(s(PPIdCopiesBox));
    up = s.chosen(PPIdPagesPerSheet);
    // Moving to the built-in printer must put copies back to 1 and lock the box, while the 4 pages
    // per sheet stay.
    s.click("PDF File");
    pdfCopies = PPNumberValue(s(PPIdCopiesBox));
    pdfCopiesOn = PPIsControlEnabled(s(PPIdCopiesBox));
    pdfUp = s.chosen(PPIdPagesPerSheet);
    pdfUpOn = PPIsControlEnabled(s(PPIdPagesPerSheet));
    QTest::mouseClick(PPWidget(s(kPPIdCancel)), Qt::LeftButton);
  });
  // An empty printer name is how the caller learns of a cancel.
  EXPECT_EQ(PPPrintDialog(f.dialog(), current).printer, "") << "cancelled";
  EXPECT_EQ(paper, "Legal");
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(up, "4");
  EXPECT_EQ(pdfCopies, 1);
  EXPECT_FALSE(pdfCopiesOn);
  EXPECT_EQ(pdfUp, "4") << "the built-in printer lays pages out on its sheets too";
  EXPECT_TRUE(pdfUpOn);

  // A double click chooses the row, the default printer's own paper.
  AnswerWhenShown<QDialog>([](QDialog* d) { shownOf(d).click("Capture", true); });
  // Starts again from Office, Legal, 3 copies and 4 per sheet. Capture has no Legal, so its own
  // Letter takes over, while copies and pages per sheet carry across.
  const PPPrintChoice twice = PPPrintDialog(f.dialog(), current);
  EXPECT_EQ(twice.printer, "Capture");
  EXPECT_EQ(twice.paper, "Letter");
  EXPECT_EQ(twice.options.copies, 3) << "the copies set stay";
  EXPECT_EQ(twice.options.numberUp, 4);
}

TEST(PrintDialog, TheChoiceReachesTheRecordAndTheJobsOfTheRun) {
  PreviewFixture f;
  f.answer.print.printer = "Office";
  f.answer.print.paper = "Legal";
  f.answer.print.options.copies = 2;
  f.answer.print.options.sides = PPJobSides::OneSided;
  f.answer.print.options.numberUp = 2;
  f.command(PPIdPrinter);
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().kind, PPDialogKind::Print);
  EXPECT_EQ(f.asked.back().print.printer, kPPPdfPrinterName);
  EXPECT_EQ(f.asked.back().print.paper, PPSystemPaper().name);
  const PPSettings& s = f.run->engine.settings;
  EXPECT_EQ(PPReadText(s.PPPrinterName), "Office");
  EXPECT_EQ(s.PPPaperWidth, 8.5f);
  EXPECT_EQ(s.PPPaperHeight, 14.0f) << "the metrics of Legal paper";
  EXPECT_EQ(f.run->engine.printerMetrics.PPPrinterPaperH, 8400);

  const int before = lastJob("Office");
  f.command(PPIdPrintAll);
  const int job = lastJob("Office");
  ASSERT_GT(job, before) << "a job reached Office";
  const JobAttributes got = jobAttributes(job, {"copies", "number-up", "media"});
  EXPECT_EQ(got.count("copies") ? got.at("copies") : "", "2");
  EXPECT_EQ(got.count("number-up") ? got.at("number-up") : "", "2");
  EXPECT_EQ(got.count("media") ? got.at("media") : "", "na_legal_8.5x14in");
  EXPECT_EQ(f.run->draw.printer->paperName(), "Legal") << "attached again after the job";

  // The built-in printer on A5; a second choice asks from the first.
  const fs::path out = fs::path(testing::TempDir()) / ("print-dialog-" + std::to_string(getpid()) + ".pdf");
  const PPPdfOutputScope pdf(out.string());
  f.answer.print = {kPPPdfPrinterName, "A5", {}};
  f.command(PPIdPrinter);
  EXPECT_EQ(f.asked.back().print.printer, "Office");
  EXPECT_EQ(f.asked.back().print.paper, "Legal");
  EXPECT_EQ(f.asked.back().print.options.copies, 2);
  EXPECT_NEAR(s.PPPaperWidth, 148 / 25.4, 0.01);
  EXPECT_NEAR(s.PPPaperHeight, 210 / 25.4, 0.01);
  f.command(PPIdPrintPage);
  EXPECT_EQ(pdfInfo(out.string(), "Page size"), "419.528 x 595.276 pts");
  fs::remove(out);

  // Cancelled: printer and paper stay.
  f.answer.print = {};
  f.command(PPIdPrinter);
  EXPECT_EQ(PPReadText(s.PPPrinterName), kPPPdfPrinterName);
  EXPECT_EQ(f.run->draw.printer->paperName(), "A5");
}

}  // namespace
