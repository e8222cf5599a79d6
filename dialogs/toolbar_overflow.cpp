/*
 * Shows the buttons a toolbar has no room for as a popup menu. A click runs openMenu, which
 * fetches a fresh list from the `entries` callback, blocks in the menu's own event loop, and then
 * queues the chosen entry's `choose` for a later turn of the event loop.
 */
#include "dialogs/toolbar_overflow.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "dialogs/translation.h"

PPToolbarOverflow::PPToolbarOverflow(QWidget* toolbar) : QToolButton(toolbar) {
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, this));
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(PPText::tr("More"));
  connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QSize PPToolbarOverflow::sizeHint() const {
  const int extent = style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, this);
  return QSize(std::max(extent, 12), QToolButton::sizeHint().height());
}

void PPToolbarOverflow::openMenu() {
  if (!entries) return;
  std::vector<PPOverflowEntry> list = entries();
  if (list.empty()) return;
  QMenu menu(this);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const PPOverflowEntry& e = list[i];
    QAction* a = menu.addAction(e.icon, e.caption);
    a->setCheckable(e.checkable);
    a->setChecked(e.checked);
    a->setShortcut(e.keys);
    a->setShortcutVisibleInContextMenu(true);
    // The index ties the action back to `list`, which stays unchanged while the menu is open.
    a->setData(static_cast<int>(i));
  }
  setDown(true);
  QAction* chosen = menu.exec(mapToGlobal(rect().bottomLeft()));
  setDown(false);
  if (!chosen) return;
  std::function<void()> choose = list[static_cast<std::size_t>(chosen->data().toInt())].choose;
  if (!choose) return;
  // After the menu's own loop has ended and this button's click returned.
  QPointer<PPToolbarOverflow> self(this);
  // The lambda holds its own copy of `choose`, since `list` is gone by then. With this button as
  // context, the call is dropped if the button is destroyed first.
  QTimer::singleShot(0, this, [self, choose] {
    if (self) choose();
  });
}
