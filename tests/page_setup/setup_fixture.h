// A preview run on the built-in PDF printer with the page setup dialog
// opened over it without a modal loop. Common dialogs and message boxes are
// answered from a queue of answers, the fixture's default once it is empty.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <deque>
#include <string>

#include "dialogs/control_properties.h"
#include "page_setup/setup_dialog.h"
#include "page_setup/setup_ids.h"
#include "preview_dialog/preview_fixture.h"

struct SetupFixture : PreviewFixture {
  PPSetupState setup;
  std::deque<PPDialogAnswer> answers;
  PPDialogResponderScope setupResponder{[this](const PPDialogRequest& r) {
    asked.push_back(r);
    if (answers.empty()) return answer;
    PPDialogAnswer next = answers.front();
    answers.pop_front();
    return next;
  }};

  explicit SetupFixture(std::string text = pagedDocument(3)) : PreviewFixture(std::move(text)) {}
  ~SetupFixture() {
    if (setupOpen()) PPEndDialog(setup.dialog);
  }

  void openSetup() {
    PPOpenSetupDialog(setup, *run);
    QApplication::processEvents();
  }
  bool setupOpen() const { return PPWidget(setup.dialog) != nullptr; }
  PPHandle box(int id) const { return PPControl(setup.dialog, id); }
  QWidget* boxWidget(int id) const { return PPWidget(box(id)); }
  std::string text(int id) const { return PPGetText(box(id)); }
  void setText(int id, const std::string& t) { PPSetText(box(id), t); }
  // A click on a control, as the user gives it.
  void click(int id) {
    QWidget* w = boxWidget(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QApplication::processEvents();
  }
  // The close box; true when the dialog closed.
  bool closeBox() {
    const bool closed = PPWidget(setup.dialog)->close();
    QApplication::processEvents();
    return closed;
  }
  int questions() const {
    int n = 0;
    for (const PPDialogRequest& r : asked) n += r.kind == PPDialogKind::MessageBox;
    return n;
  }
  static PPDialogAnswer button(int b) {
    PPDialogAnswer a;
    a.button = b;
    return a;
  }
  PPSettings& record() { return run->engine.settings; }
  PPSettings& copy() { return setup.PPSetupCopy; }
};

// Pixels of exactly `rgb` in `image`.
inline int countPixels(const QImage& image, QRgb rgb) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += (line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF);
  }
  return n;
}
