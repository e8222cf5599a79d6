/*
 * Beeps and switches the hourglass through Qt's application-wide calls.
 */
#include "preview_dialog/user_feedback.h"

#include <QApplication>
#include <QCursor>

namespace {
// Qt stacks override cursors; this flag holds these functions to one, so a single arrow call ends
// repeated waits.
bool waiting = false;
}

void PPBeep() { QApplication::beep(); }

void PPShowWaitPointer() {
  if (waiting) return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  waiting = true;
}

void PPShowArrowPointer() {
  if (!waiting) return;
  QApplication::restoreOverrideCursor();
  waiting = false;
}

bool PPWaitPointerShown() { return waiting; }
