/*
 * Runs the modal choice of a printer and its print options around one PrintDialog state shared by
 * the event handler. The Init event lists the printers and shows the offer of one of them; each
 * change of row first saves the options on screen, then refills the controls from the new
 * printer's offer. Select copies the state into the choice handed back, while Cancel leaves that
 * choice as it was constructed.
 */
#include "dialogs/printer_dialog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/choice_controls.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_window.h"
#include "dialogs/translation.h"
#include "printing/printer_offers.h"

namespace {

// The list and the frame run from 12 to 588 (12 + 576), and Cancel ends there too (503 + 85),
// which leaves a margin of 12 on both sides.
constexpr int kClientW = 600, kClientH = 360;
// Must stay clear of the ids 10 to 15 of PPPrintDialogId.
constexpr int kFrameId = 16;

// The dialog while it is open: the printers listed, what the chosen one
// offers, and the options the user set, kept from printer to printer.
struct PrintDialog {
  PPHandle dialog = 0;
  PPPrintChoice current;
  std::vector<PPPrinterListing> printers;
  PPPrinterOffer offer;
  // The row whose offer fills the controls, -1 until the first showOffer.
  int shownRow = -1;
  int copies = 1;
  PPJobSides sides = PPJobSides::OneSided;
  int numberUp = 1;
  // Filled by choose alone, so it stays empty when the dialog is cancelled.
  PPPrintChoice chosen;

  PPHandle control(int id) const { return PPControl(dialog, id); }
};

// Position of the first equal value, or -1, which the callers turn into entry 0 of a combo box.
template <typename T>
int indexOf(const std::vector<T>& values, const T& value) {
  const auto it = std::find(values.begin(), values.end(), value);
  return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

void addControls(PPHandle d) {
  PPAddControl(PPControlKind::Label, d, 0, PPText::tr("Printer").toStdString(), 12, 10, 300, 18);
  const PPHandle list = PPAddControl(PPControlKind::List, d, PPIdPrinterList, "", 12, 30, 576, 150);
  PPListSetColumns(list,
                   {PPText::tr("Name").toStdString(), PPText::tr("State").toStdString(),
                    PPText::tr("Location").toStdString()},
                   {170, 220});
  PPAddControl(PPControlKind::Frame, d, kFrameId, PPText::tr("Paper and copies").toStdString(),
               12, 192, 576, 118);
  const int vc = PPCtlVCentre;
  PPAddControl(PPControlKind::Label, d, 0, PPText::tr("Paper size:").toStdString(), 26, 218, 110,
               24, vc);
  PPAddControl(PPControlKind::ComboBox, d, PPIdPaperChoice, "", 140, 218, 170, 24);
  PPAddControl(PPControlKind::Label, d, 0, PPText::tr("Copies:").toStdString(), 336, 218, 110, 24,
               vc);
  PPAddControl(PPControlKind::NumberBox, d, PPIdCopiesBox, "", 450, 218, 80, 24);
  PPAddControl(PPControlKind::Label, d, 0, PPText::tr("Two-sided:").toStdString(), 26, 250, 110,
               24, vc);
  PPAddControl(PPControlKind::ComboBox, d, PPIdSidesChoice, "", 140, 250, 170, 24);
  PPAddControl(PPControlKind::Label, d, 0, PPText::tr("Pages per sheet:").toStdString(), 336, 250,
               110, 24, vc);
  PPAddControl(PPControlKind::ComboBox, d, PPIdPagesPerSheet, "", 450, 250, 80, 24);
  PPAddControl(PPControlKind::Label, d, PPIdPrintNote, "", 26, 282, 550, 20, vc);
  PPAddControl(PPControlKind::PushButton, d, kPPIdOk, PPText::tr("Select").toStdString(), 408,
               322, 85, 26);
  PPAddControl(PPControlKind::PushButton, d, kPPIdCancel, PPText::tr("Cancel").toStdString(), 503,
               322, 85, 26);
}

// The options as the user left them on the printer shown.
void keepOptions(PrintDialog& p) {
  // Before the first offer the controls hold nothing of the user's, and after a failed one they
  // are disabled; reading them would overwrite the options kept so far.
  if (p.shownRow < 0 || !p.offer.error.empty()) return;
  p.copies = PPNumberValue(p.control(PPIdCopiesBox));
  const int side = PPComboSelection(p.control(PPIdSidesChoice));
  // The combo box was filled from offer.sides in the same order, so its selection is an index into
  // it. With nothing selected the earlier value stays.
  if (side >= 0 && side < static_cast<int>(p.offer.sides.size()))
    p.sides = p.offer.sides[static_cast<std::size_t>(side)];
  const int up = PPComboSelection(p.control(PPIdPagesPerSheet));
  if (up >= 0 && up < static_cast<int>(p.offer.numberUp.size()))
    p.numberUp = p.offer.numberUp[static_cast<std::size_t>(up)];
}

// Fills the options for the printer of `row`: its papers (the one it
// prints on now when it is the current printer, else its default), copies
// and the sides and pages per sheet it offers; what it does not offer is
// disabled.
void showOffer(PrintDialog& p, int row) {
  // Has to come before shownRow and offer change: the selections on screen are indexes into the
  // old offer's lists.
  keepOptions(p);
  p.shownRow = row;
  const std::string& name = p.printers[static_cast<std::size_t>(row)].name;
  p.offer = PPOfferOf(name);
  const PPHandle paper = p.control(PPIdPaperChoice), copies = p.control(PPIdCopiesBox);
  const PPHandle sides = p.control(PPIdSidesChoice), up = p.control(PPIdPagesPerSheet);
  PPComboClear(paper);
  for (const std::string& size : p.offer.papers) PPComboAdd(paper, size);
  // A paper picked by hand is not kept across rows: coming back to a printer shows its current or
  // default paper again.
  const std::string wanted = name == p.current.printer && !p.current.paper.empty()
                                 ? p.current.paper
                                 : p.offer.defaultPaper;
  const int paperIndex = indexOf(p.offer.papers, wanted);
  PPComboSelect(paper, paperIndex >= 0 ? paperIndex : 0);
  PPNumberSetRange(copies, 1, p.offer.copiesMax);
  // Needs copiesMax to be at least 1, as std::clamp requires ordered bounds. With 20 copies kept
  // and a maximum of 9, the box shows 9.
  PPNumberSetValue(copies, std::clamp(p.copies, 1, p.offer.copiesMax));
  PPComboClear(sides);
  for (PPJobSides s : p.offer.sides) PPComboAdd(sides, PPTr(PPSidesCaption(s)));
  // Sides the printer does not offer give -1, which becomes 0, the first entry.
  PPComboSelect(sides, std::max(0, indexOf(p.offer.sides, p.sides)));
  PPComboClear(up);
  for (int n : p.offer.numberUp) PPComboAdd(up, std::to_string(n));
  PPComboSelect(up, std::max(0, indexOf(p.offer.numberUp, p.numberUp)));
  const bool known = p.offer.error.empty();
  // Paper stays enabled even with a single size, while the other options need a real choice: more
  // than one copy allowed, or more than one entry.
  PPEnableControl(paper, known && !p.offer.papers.empty());
  PPEnableControl(copies, known && p.offer.copiesMax > 1);
  PPEnableControl(sides, known && p.offer.sides.size() > 1);
  PPEnableControl(up, known && p.offer.numberUp.size() > 1);
  const QString note =
      known ? PPText::tr("The pages printed are those of From and To in the preview.")
            : PPText::tr("Not available: %1").arg(QString::fromStdString(p.offer.error));
  PPSetText(p.control(PPIdPrintNote), note.toStdString());
}

void choose(PrintDialog& p) {
  const int row = PPListSelection(p.control(PPIdPrinterList));
  if (row < 0) return;
  // Makes sure the offer and the controls belong to the selected row before they are read.
  if (row != p.shownRow) showOffer(p, row);
  // Edits in the option controls raise no handling of their own in onEvent, so the last ones are
  // collected here. After a failed offer the options kept earlier go out unchanged.
  keepOptions(p);
  p.chosen.printer = p.printers[static_cast<std::size_t>(row)].name;
  // The paper is read straight from its combo box, since PrintDialog keeps no paper between
  // printers.
  p.chosen.paper = PPComboItem(p.control(PPIdPaperChoice), PPComboSelection(p.control(PPIdPaperChoice)));
  p.chosen.options.copies = p.copies;
  p.chosen.options.sides = p.sides;
  p.chosen.options.numberUp = p.numberUp;
  PPEndDialog(p.dialog, 1);
}

void fill(PrintDialog& p) {
  const PPHandle list = p.control(PPIdPrinterList);
  p.printers = PPListPrinters();
  // The row to select is the current printer's, else the default's, else the first, else -1 with
  // no printers. With three printers, the third the default and the current one not listed, row
  // becomes 2.
  int row = -1, fallback = p.printers.empty() ? -1 : 0;
  for (std::size_t i = 0; i < p.printers.size(); ++i) {
    const PPPrinterListing& printer = p.printers[i];
    const QString name = QString::fromStdString(printer.name);
    // The mark for the default is for display only; printers are matched by printer.name.
    const QString shown = printer.isDefault ? PPText::tr("%1 (default)").arg(name) : name;
    PPListAddRow(list, {shown.toStdString(), printer.state, printer.location});
    if (printer.name == p.current.printer) row = static_cast<int>(i);
    if (printer.isDefault) fallback = static_cast<int>(i);
  }
  if (row < 0) row = fallback;
  const PPQueueJobOptions& o = p.current.options;
  // Set before the offer is shown, because showOffer selects its entries from them. Options the
  // caller left unset start as one copy, one-sided, one page per sheet.
  p.copies = o.copies.value_or(1);
  p.sides = o.sides.value_or(PPJobSides::OneSided);
  p.numberUp = o.numberUp.value_or(1);
  if (row >= 0) {
    PPListSelect(list, row);
    showOffer(p, row);
  }
  // Without any printer only Cancel can end the dialog through a button.
  PPEnableControl(p.control(kPPIdOk), row >= 0);
  PPSetFocus(list);
}

int onEvent(PrintDialog& p, const PPDialogEvent& e) {
  if (e.kind == PPEventKind::Init) fill(p);
  if (e.kind != PPEventKind::Command) return 0;
  if (e.id == kPPIdCancel) PPEndDialog(p.dialog, 0);
  // The check keeps the command from choosing while Select is disabled.
  if (e.id == kPPIdOk && PPIsControlEnabled(p.control(kPPIdOk))) choose(p);
  if (e.id == PPIdPrinterList && e.code == kPPSelectionChanged) {
    const int row = PPListSelection(p.control(PPIdPrinterList));
    // A row already shown is skipped, since showing it again would query the printer anew and
    // reset the paper picked.
    if (row >= 0 && row != p.shownRow) showOffer(p, row);
  }
  if (e.id == PPIdPrinterList && e.code == kPPDoubleClicked) choose(p);
  return 0;
}

}  // namespace

// The captions are only marked for translation here; showOffer passes them through PPTr.
const char* PPSidesCaption(PPJobSides sides) {
  switch (sides) {
    case PPJobSides::TwoSidedLongEdge:
      return QT_TRANSLATE_NOOP("PPText", "Two-sided, long edge");
    case PPJobSides::TwoSidedShortEdge:
      return QT_TRANSLATE_NOOP("PPText", "Two-sided, short edge");
    case PPJobSides::OneSided: break;
  }
  // Reached by OneSided and by any value outside the enumeration.
  return QT_TRANSLATE_NOOP("PPText", "One-sided");
}

PPPrintChoice PPPrintDialog(PPHandle owner, const PPPrintChoice& current) {
  PPDialogRequest request;
  request.kind = PPDialogKind::Print;
  request.owner = owner;
  request.title = PPTr(kPPPrinterDialogTitle);
  request.print = current;
  // An answer from the responder returns before any window is made.
  if (auto answer = PPAskResponder(request)) return answer->print;

  // The handler below holds a share too, so the state lives as long as either needs it.
  auto p = std::make_shared<PrintDialog>();
  p->current = current;
  const QPoint at = owner ? PPClientToScreen(owner, QPoint(100, 80)) : QPoint(100, 100);
  p->dialog = PPNewDialog(owner, request.title, at.x(), at.y(), kClientW, kClientH,
                          PPStyleSystemMenu);
  PPKeepDialogOnScreen(p->dialog, QSize(kClientW, kClientH));
  PPSetDialogIcon(p->dialog, "ppprint");
  // The controls must exist before PPShowModal, because the Init event fills them.
  addControls(p->dialog);
  PPShowModal(p->dialog, [p](PPHandle, const PPDialogEvent& e) { return onEvent(*p, e); });
  return p->chosen;
}
