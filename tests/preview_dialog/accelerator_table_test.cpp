// Every accelerator of the preview, pressed in the open dialog, sends its
// command; with the focus in the From field the field keeps its text.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "window_keys.h"

namespace {

struct Key {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

TEST(PreviewAccelerators, EachOfTheTwentyTwoSendsItsCommand) {
  struct Case {
    Key key;
    int command;
  };
  const Case table[] = {
      {{"F1", Qt::Key_F1, Qt::NoModifier}, 5105},  // version box
      {{"F9", Qt::Key_F9, Qt::NoModifier}, 5104},  // test print
      {{"Ctrl+D", Qt::Key_D, kCtrl}, 5000},        // printer selection
      {{"Ctrl+F", Qt::Key_F, kCtrl}, 5012},        // footer
      {{"Ctrl+G", Qt::Key_G, kCtrl}, 5103},        // grey and lightened images
      {{"Ctrl+H", Qt::Key_H, kCtrl}, 5011},        // header
      {{"Ctrl+I", Qt::Key_I, kCtrl}, 5106},        // properties box
      {{"Ctrl+K", Qt::Key_K, kCtrl}, 5002},        // prior page
      {{"Ctrl+L", Qt::Key_L, kCtrl}, 5143},        // line numbers
      {{"Ctrl+M", Qt::Key_M, kCtrl}, 5009},        // margin outlines
      {{"Ctrl+N", Qt::Key_N, kCtrl}, 5003},        // next page
      {{"Ctrl+P", Qt::Key_P, kCtrl}, 5005},        // print the current page
      {{"Ctrl+R", Qt::Key_R, kCtrl}, 5006},        // print the range
      {{"Ctrl+S", Qt::Key_S, kCtrl}, 5001},        // page setup
      {{"Ctrl+W", Qt::Key_W, kCtrl}, 5113},        // zoom 100 %
      {{"Ctrl+X", Qt::Key_X, kCtrl}, 5019},        // close
      {{"Ctrl+Z", Qt::Key_Z, kCtrl}, 5007},        // next zoom level
      {{"Ctrl+T", Qt::Key_T, kCtrl}, 5142},        // sample text
      {{"Ctrl+Home", Qt::Key_Home, kCtrl}, 5117},  // first page
      {{"Ctrl+End", Qt::Key_End, kCtrl}, 5118},    // last page
      {{"Ctrl+Left", Qt::Key_Left, kCtrl}, 5120},  // prior page
      {{"Ctrl+Right", Qt::Key_Right, kCtrl}, 5119},  // next page
  };
  PreviewFixture f(pagedDocument(4));
  NotedCommands noted(f);
  QWidget* view = f.widget(PPIdPageView);
  auto* from = qobject_cast<QLineEdit*>(f.widget(PPIdFromField));
  ASSERT_TRUE(view && from);
  for (const Case& c : table) {
    for (QWidget* focused : {view, static_cast<QWidget*>(from)}) {
      SCOPED_TRACE(std::string(c.key.name) + (focused == from ? " in the From field" : ""));
      from->setText("12");
      from->setSelection(2, -1);  // "2", the caret at 1
      focused->setFocus();
      noted.commands->clear();
      QTest::keyClick(focused, c.key.key, c.key.modifiers);
      EXPECT_EQ(noted.ids(), std::vector<int>{c.command});
      for (const PPDialogEvent& e : *noted.commands) EXPECT_EQ(e.code, kPPFromAccelerator);
      EXPECT_EQ(from->text(), "12");
      EXPECT_EQ(from->cursorPosition(), 1);
      EXPECT_TRUE(f.open());
    }
  }
}

TEST(PreviewAccelerators, KeysOutsideTheTableSendNothing) {
  // The unused Ctrl letters, and the table's keys with another modifier.
  const Key keys[] = {
      {"Ctrl+A", Qt::Key_A, kCtrl},   {"Ctrl+B", Qt::Key_B, kCtrl},
      {"Ctrl+C", Qt::Key_C, kCtrl},   {"Ctrl+E", Qt::Key_E, kCtrl},
      {"Ctrl+J", Qt::Key_J, kCtrl},   {"Ctrl+O", Qt::Key_O, kCtrl},
      {"Ctrl+Q", Qt::Key_Q, kCtrl},   {"Ctrl+U", Qt::Key_U, kCtrl},
      {"Ctrl+V", Qt::Key_V, kCtrl},   {"Ctrl+Y", Qt::Key_Y, kCtrl},
      {"K", Qt::Key_K, Qt::NoModifier},
      {"Ctrl+Shift+K", Qt::Key_K, kCtrl | Qt::ShiftModifier},
      {"Ctrl+Alt+N", Qt::Key_N, kCtrl | Qt::AltModifier},
      {"Alt+N", Qt::Key_N, Qt::AltModifier},
      {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier},
      {"Ctrl+F9", Qt::Key_F9, kCtrl},
      {"Home", Qt::Key_Home, Qt::NoModifier},
      {"Ctrl+Shift+Right", Qt::Key_Right, kCtrl | Qt::ShiftModifier},
  };
  PreviewFixture f(pagedDocument(4));
  NotedCommands noted(f);
  QWidget* view = f.widget(PPIdPageView);
  ASSERT_TRUE(view);
  view->setFocus();
  for (const Key& k : keys) {
    noted.commands->clear();
    QTest::keyClick(view, k.key, k.modifiers);
    EXPECT_TRUE(noted.commands->empty()) << k.name << " sent " << noted.ids().front();
  }
}

}  // namespace
