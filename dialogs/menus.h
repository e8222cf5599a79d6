// Popup menus: items with ids, enabled and check states, shown at a screen
// point and delivering the chosen item as a Command to their owner dialog.
#pragma once

#include <QPoint>
#include <memory>
#include <string_view>
#include <vector>

#include "dialogs/accelerators.h"
#include "dialogs/dialog_handles.h"
#include "engine/no_copy.h"

class QAction;
class QMenu;

class PPPopupMenu : private PPNoCopy {
 public:
  PPPopupMenu();
  ~PPPopupMenu();

  // Appends an item; the caption "-" gives a separator, which sends nothing.
  void addItem(std::string_view caption, int id, bool enabled = true, bool checked = false);
  // Appends a submenu of this menu's own; its chosen items are this menu's.
  PPPopupMenu& addSubmenu(std::string_view caption);
  // Appends another menu as a submenu, shared: it stays that menu's, with
  // its marks, and may be shown alone too. It must outlive this menu's
  // showing, not this menu.
  void addSubmenu(std::string_view caption, const PPPopupMenu& shared);
  // Shows beside each item, also in the submenus, the keys of the entry of
  // `table` that sends its command, as a hint: the keys act through the
  // table, not through the menu.
  void showKeys(const std::vector<PPAccelerator>& table);
  // Sets or clears the check mark of every item with `id`. Only an item
  // that carries the mark shows a check box; the others show none.
  void setChecked(int id, bool checked);
  bool isChecked(int id) const;
  void setEnabled(int id, bool enabled);
  bool isEnabled(int id) const;
  int count() const;

  // Shows the menu with its top left corner at `screenPos` (moved only as
  // far as needed to stay on the screen) and waits for the choice. The
  // chosen item's id is posted to `owner` as a Command and also returned;
  // 0 when nothing was chosen.
  int track(PPHandle owner, QPoint screenPos);

  QMenu* widget() const { return menu_.get(); }

 private:
  static void mark(QAction* action, bool checked);
  std::unique_ptr<QMenu> menu_;
  std::vector<std::unique_ptr<PPPopupMenu>> submenus_;
};

using PPMenuSlot = std::unique_ptr<PPPopupMenu>;
