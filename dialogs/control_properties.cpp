/*
 * Reads and writes what a control or dialog shows and how it takes input, starting from a handle.
 * Each function turns the handle into its widget with PPWidget and does nothing, or gives an
 * empty, 0 or false answer, when there is none. Text goes through a chain of casts that finds the
 * property holding it for that kind of widget, and the getter mirrors the setter. Strings are
 * UTF-8 outside and QString inside.
 */
#include "dialogs/control_properties.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "compose/font.h"
#include "compose/qt_text.h"
#include "compose/surface.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/status_bar.h"

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

void PPSetText(PPHandle handle, std::string_view text) {
  QWidget* w = PPWidget(handle);
  if (!w) return;
  const QString t = PPToQString(text);
  // Windows are told apart first, because their text is the title bar's; a widget that fits no
  // branch is left unchanged.
  if (w->isWindow()) {
    w->setWindowTitle(t);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(t);
  } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
    // Line ends become plain LF here and PPGetText turns them back into CR LF, so "a\r\nb" comes
    // back unchanged, while "a\nb" comes back as "a\r\nb".
    multi->setPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(t);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(t);
  } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
    frame->setTitle(t);
  } else if (auto* status = dynamic_cast<PPStatusBar*>(w)) {
    status->setText(t);
  }
}

std::string PPGetText(PPHandle handle) {
  QWidget* w = PPWidget(handle);
  if (!w) return {};
  if (w->isWindow()) return utf8(w->windowTitle());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return utf8(edit->text());
  if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
    // The raw text keeps every character as typed; blocks end in U+2029.
    QString raw = multi->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    // A soft break inside a block (U+2028) is given out as CR LF too, so setting the text again
    // turns it into an ordinary line end.
    raw.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return utf8(raw);
  }
  if (auto* label = qobject_cast<QLabel*>(w)) return utf8(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return utf8(button->text());
  if (auto* frame = qobject_cast<QGroupBox*>(w)) return utf8(frame->title());
  if (auto* status = dynamic_cast<PPStatusBar*>(w)) return utf8(status->text());
  return {};
}

void PPSetCheck(PPHandle control, int checked) {
  // setChecked does not emit clicked, the signal makeCheckBox listens to, so setting the state
  // from code sends the dialog no command.
  if (auto* b = qobject_cast<QAbstractButton*>(PPWidget(control)))
    if (b->isCheckable()) b->setChecked(checked != 0);
}

int PPGetCheck(PPHandle control) {
  auto* b = qobject_cast<QAbstractButton*>(PPWidget(control));
  return b && b->isChecked() ? 1 : 0;
}

void PPSetFocus(PPHandle control) {
  if (QWidget* w = PPWidget(control)) w->setFocus(Qt::OtherFocusReason);
}

PPHandle PPFocusedControl() {
  // The focus may sit in an inner widget without a handle, so the walk climbs to the nearest
  // ancestor that has one. It stops at the window, whose own parent may be another dialog.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (PPHandle h = PPHandleOf(w)) return h;
    if (w->isWindow()) break;
  }
  return 0;
}

void PPSetControlFont(PPHandle handle, const PPFont& font) {
  QWidget* w = PPWidget(handle);
  if (!w) return;
  w->setFont(font.qfont());
  // A toolbar lays out its buttons for the new font, and a bar's height
  // follows it, now, even while the dialog is hidden.
  QEvent relayout(QEvent::LayoutRequest);
  // Sent rather than posted, so the widget has dealt with the new font before layoutBars reads its
  // size hint.
  QCoreApplication::sendEvent(w, &relayout);
  if (PPDialogFrame* frame = PPFrameOf(w)) frame->layoutBars();
}

void PPSetControlColours(PPHandle control, int32_t foreground, int32_t background) {
  QWidget* w = PPWidget(control);
  if (!w) return;
  // Starts from the current palette, so roles not set below keep their colours.
  QPalette pal = w->palette();
  const QColor fg = PPQColor(foreground);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, fg);
  const bool filled = background != kPPNoColour;
  if (filled) {
    const QColor bg = PPQColor(background);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, bg);
  }
  w->setPalette(pal);
  w->setAutoFillBackground(filled);
}

void PPSetControlTooltip(PPHandle control, std::string_view text) {
  if (QWidget* w = PPWidget(control)) w->setToolTip(PPToQString(text));
}

std::string PPControlTooltip(PPHandle control) {
  QWidget* w = PPWidget(control);
  return w ? utf8(w->toolTip()) : std::string();
}

void PPEnableControl(PPHandle control, bool enabled) {
  if (QWidget* w = PPWidget(control)) w->setEnabled(enabled);
}

bool PPIsControlEnabled(PPHandle control) {
  QWidget* w = PPWidget(control);
  return w && w->isEnabled();
}
