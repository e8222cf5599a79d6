// The button at a toolbar's right end that shows, in its menu, the buttons
// the toolbar has no room for.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QToolButton>
#include <functional>
#include <vector>

// One entry of the overflow menu: a button that did not fit.
struct PPOverflowEntry {
  QString caption;
  QIcon icon;
  QKeySequence keys;  // shown beside the caption; empty for none
  bool checkable = false;
  bool checked = false;
  std::function<void()> choose;  // runs once the menu has closed
};

class PPToolbarOverflow : public QToolButton {
 public:
  explicit PPToolbarOverflow(QWidget* toolbar);

  // Asked for the entries each time the menu opens.
  std::function<std::vector<PPOverflowEntry>()> entries;

  // Opens the menu under the button and waits for the choice; the chosen
  // entry's `choose` runs from the event loop afterwards, so that it may end
  // the toolbar's dialog.
  void openMenu();

  QSize sizeHint() const override;
};
