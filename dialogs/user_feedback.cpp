#include "dialogs/user_feedback.h"

#include <QApplication>
#include <QCursor>

namespace {
bool waiting = false;
int beeps = 0;
}

void PPBeep() {
  ++beeps;
  QApplication::beep();
}

int PPBeepCount() { return beeps; }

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
