/*
 * Shows tabbed text as a modal box of two aligned columns above an OK button. The text is cut into
 * rows, the rows are measured in the application's font, and the client size is worked out from
 * that before the window is made. The labels are then placed from top to bottom, advancing just as
 * the height was summed; if the two passes differed, the rows would run into the button or leave a
 * hole. When a responder answers the request, nothing is measured or built.
 */
#include "dialogs/columns_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compose/qt_text.h"
#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_responder.h"
#include "dialogs/dialog_window.h"
#include "dialogs/translation.h"

namespace {

constexpr int kMargin = 16, kGap = 16, kButtonW = 80, kButtonH = 26;
// Room left for the window frame around the box.
constexpr int kFrameRoom = 16;

struct Row {
  QString label, value;
  bool groupStarts = false;  // an empty line stood before it
};

// Cuts each line at its first tab; later tabs stay in the value, and a line without a tab is a
// label with an empty value. "A\t 1\n\n\nB\t2" gives A with "1" and B with "2", B starting a
// group, as several empty lines make one gap.
std::vector<Row> rowsOf(std::string_view text) {
  QString all = PPToQString(text);
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (all.startsWith(QLatin1Char('\n'))) all.remove(0, 1);
  std::vector<Row> rows;
  bool gap = false;
  for (const QString& line : all.split(QLatin1Char('\n'))) {
    if (line.isEmpty()) {
      // Empty lines before the first row make no gap, and those after the last are lost, as no row
      // follows to carry the mark.
      gap = !rows.empty();
      continue;
    }
    // The blank a number keeps for its sign would set it off from the
    // column's other values.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    const QString value = tab < 0 ? QString() : line.mid(tab + 1);
    rows.push_back({tab < 0 ? line : line.left(tab), value.trimmed(), gap});
    gap = false;
  }
  return rows;
}

// The widest the value column may grow beside labels `labelW` wide: what
// the screen of `owner` leaves, so that the box stays on it.
int valueRoom(PPHandle owner, int labelW) {
  QWidget* o = PPWidget(owner);
  QScreen* screen = o ? o->screen() : QGuiApplication::primaryScreen();
  const int across = screen ? screen->availableGeometry().width() : 0;
  // With a screen 1920 wide and labels of 100 this leaves 1920 - 16 - 32 - 100 - 16 = 1756;
  // without a screen the difference is negative and the minimum holds.
  return std::max(kPPColumnsBoxValueWidth, across - kFrameRoom - 2 * kMargin - labelW - kGap);
}

// The width of a text, whole pixels enough to show it without a cut.
int textWidth(const QFontMetricsF& fm, const QString& text) {
  return static_cast<int>(std::ceil(fm.horizontalAdvance(text)));
}

}  // namespace

void PPColumnsBox(PPHandle owner, std::string_view text, std::string_view title) {
  PPDialogRequest request;
  request.kind = PPDialogKind::MessageBox;
  request.owner = owner;
  request.title = std::string(title);
  request.text = std::string(text);
  if (PPAskResponder(request)) return;

  const std::vector<Row> rows = rowsOf(text);
  const QFont font = QApplication::font();
  const QFontMetrics fm(font);
  const QFontMetricsF exact(font);
  int labelW = 0, valueW = 0;
  for (const Row& r : rows) {
    labelW = std::max(labelW, textWidth(exact, r.label));
    valueW = std::max(valueW, textWidth(exact, r.value));
  }
  valueW = std::min(valueW, valueRoom(owner, labelW));
  // A font 16 high gives steps of 20 and group gaps of 10.
  const int step = fm.height() + 4;
  int height = kMargin;
  for (const Row& r : rows) height += step + (r.groupStarts ? step / 2 : 0);
  const int clientW = std::max(kMargin + labelW + kGap + valueW + kMargin, 2 * kMargin + kButtonW);
  // The button's top, clientH - 12 - kButtonH, thus falls one margin below the last row.
  const int clientH = height + kMargin + kButtonH + 12;

  QPoint at(100, 100);
  if (QWidget* o = PPWidget(owner))
    at = o->window()->geometry().center() - QPoint(clientW / 2, clientH / 2);
  const PPHandle box = PPNewDialog(owner, title, at.x(), at.y(), clientW, clientH,
                                   PPStyleCaption | PPStyleSystemMenu);
  PPKeepDialogOnScreen(box, QSize(clientW, clientH));
  int y = kMargin;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const int row = static_cast<int>(i);
    if (r.groupStarts) y += step / 2;
    // PPCtlVCentre also turns word wrap off, so a row stays one line high.
    PPAddControl(PPControlKind::Label, box, PPColumnsBoxLabelId(row), r.label.toStdString(),
                 kMargin, y, labelW, step, PPCtlVCentre);
    const QString shown = fm.elidedText(r.value, Qt::ElideMiddle, valueW);
    const PPHandle value =
        PPAddControl(PPControlKind::Label, box, PPColumnsBoxValueId(row), shown.toStdString(),
                     kMargin + labelW + kGap, y, valueW, step, PPCtlVCentre);
    // A value that fits comes back from elidedText unchanged and gets no tooltip.
    if (shown != r.value) PPSetControlTooltip(value, r.value.toStdString());
    y += step;
  }
  PPAddControl(PPControlKind::PushButton, box, kPPIdOk, PPText::tr("OK").toStdString(),
               clientW - kMargin - kButtonW, clientH - 12 - kButtonH, kButtonW, kButtonH);
  PPShowModal(box, [](PPHandle dialog, const PPDialogEvent& e) {
    if (e.kind == PPEventKind::Init) PPSetFocus(PPControl(dialog, kPPIdOk));
    if (e.kind == PPEventKind::Command && (e.id == kPPIdOk || e.id == kPPIdCancel))
      PPEndDialog(dialog);
    return 0;
  });
}
