/*
 * Counts the beeps it sounds and shows one wait pointer however deeply its scopes nest.
 */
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

// A nested scope finds the flag set and leaves the cursor alone.
PPWaitPointerScope::PPWaitPointerScope() : shows_(!waiting), waiting_(waiting, true) {
  if (shows_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

PPWaitPointerScope::~PPWaitPointerScope() {
  if (shows_) QApplication::restoreOverrideCursor();
}

bool PPWaitPointerShown() { return waiting; }
