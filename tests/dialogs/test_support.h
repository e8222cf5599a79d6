// Helpers of the dialog layer tests: an event log standing in for a
// dialog's callback, and dialogs that end with the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "dialogs/dialog_window.h"

struct EventLog {
  std::vector<PPDialogEvent> events;
  // Gives the result of Close (and of every other event).
  std::function<int(PPHandle, const PPDialogEvent&)> answer;

  PPDialogProc proc() {
    return [this](PPHandle dialog, const PPDialogEvent& e) {
      events.push_back(e);
      return answer ? answer(dialog, e) : 0;
    };
  }
  int count(PPEventKind kind) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind;
    return n;
  }
  std::vector<int> commands() const {
    std::vector<int> ids;
    for (const auto& e : events)
      if (e.kind == PPEventKind::Command) ids.push_back(e.id);
    return ids;
  }
  std::vector<PPDialogEvent> of(PPEventKind kind) const {
    std::vector<PPDialogEvent> found;
    for (const auto& e : events)
      if (e.kind == kind) found.push_back(e);
    return found;
  }
  void clear() { events.clear(); }
};

// A dialog that ends when the test does.
struct ScopedDialog {
  explicit ScopedDialog(PPHandle h) : handle(h) {}
  ~ScopedDialog() { PPEndDialog(handle); }
  ScopedDialog(const ScopedDialog&) = delete;
  ScopedDialog& operator=(const ScopedDialog&) = delete;
  operator PPHandle() const { return handle; }
  QWidget* widget() const { return PPWidget(handle); }
  PPHandle handle;
};

inline PPHandle NewTestDialog(int width = 400, int height = 300, int style = kPPStyleOverlapped) {
  return PPNewDialog(0, "Test", 30, 40, width, height, style);
}

// Shows the dialog and makes it the active window, so it has the focus.
inline void Activate(PPHandle dialog) {
  QWidget* w = PPWidget(dialog);
  ASSERT_NE(w, nullptr);
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}
