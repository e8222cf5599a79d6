/*
 * Wraps a QMenu whose items carry their command id as a property of the QAction, so every lookup
 * by id is a walk over the actions. The state setters and getters walk the menu's own level, while
 * showKeys and track also reach into submenus through allItems. track runs the menu, puts the
 * marks back, then posts the chosen id to the owner.
 */
#include "dialogs/menus.h"

#include <QAction>
#include <QMenu>
#include <vector>

#include "compose/qt_text.h"
#include "dialogs/dialog_frame.h"

namespace {

constexpr const char* kIdProperty = "ppMenuId";

// An action without the property, such as one that opens a submenu, reads as 0.
int idOf(const QAction* a) { return a->property(kIdProperty).toInt(); }

// The items of a menu and of its submenus, depth first.
std::vector<QAction*> allItems(const QMenu* menu) {
  std::vector<QAction*> found;
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      const std::vector<QAction*> inner = allItems(a->menu());
      found.insert(found.end(), inner.begin(), inner.end());
    } else {
      found.push_back(a);
    }
  }
  return found;
}

}  // namespace

PPPopupMenu::PPPopupMenu() : menu_(std::make_unique<QMenu>()) {}
PPPopupMenu::~PPPopupMenu() = default;

void PPPopupMenu::addItem(std::string_view caption, int id, bool enabled, bool checked) {
  QAction* a = caption == "-" ? menu_->addSeparator() : menu_->addAction(PPToQString(caption));
  a->setProperty(kIdProperty, id);
  a->setEnabled(enabled);
  if (!a->isSeparator()) mark(a, checked);
}

PPPopupMenu& PPPopupMenu::addSubmenu(std::string_view caption) {
  // The vector may move its pointers as it grows, but not the menus they own, so the returned
  // reference stays valid.
  submenus_.push_back(std::make_unique<PPPopupMenu>());
  PPPopupMenu& inner = *submenus_.back();
  inner.menu_->setTitle(PPToQString(caption));
  menu_->addMenu(inner.menu_.get());
  return inner;
}

void PPPopupMenu::addSubmenu(std::string_view caption, const PPPopupMenu& shared) {
  // addMenu gives the shared menu's own action, so the caption set here shows wherever that menu
  // is attached.
  QAction* a = menu_->addMenu(shared.menu_.get());
  a->setText(PPToQString(caption));
}

void PPPopupMenu::showKeys(const std::vector<PPAccelerator>& table) {
  for (QAction* a : allItems(menu_.get())) {
    if (a->isSeparator()) continue;
    for (const PPAccelerator& entry : table) {
      // Where several entries send the same command, the last one's keys stay, since setShortcut
      // replaces.
      if (entry.command != idOf(a)) continue;
      // Shortcuts of a menu that is not in a menu bar are never active:
      // they show only.
      a->setShortcut(PPAcceleratorKeys(entry));
      a->setShortcutVisibleInContextMenu(true);
    }
  }
}

void PPPopupMenu::mark(QAction* a, bool checked) {
  // An unchecked item is not checkable either, so it shows no box.
  a->setCheckable(checked);
  a->setChecked(checked);
}

void PPPopupMenu::setChecked(int id, bool checked) {
  for (QAction* a : menu_->actions())
    if (!a->isSeparator() && idOf(a) == id) mark(a, checked);
}

bool PPPopupMenu::isChecked(int id) const {
  // The first match at this level answers; a submenu's items are asked through that submenu.
  for (QAction* a : menu_->actions())
    if (!a->isSeparator() && idOf(a) == id) return a->isChecked();
  return false;
}

void PPPopupMenu::setEnabled(int id, bool enabled) {
  for (QAction* a : menu_->actions())
    if (idOf(a) == id) a->setEnabled(enabled);
}

bool PPPopupMenu::isEnabled(int id) const {
  for (QAction* a : menu_->actions())
    if (idOf(a) == id) return a->isEnabled();
  return false;
}

int PPPopupMenu::count() const { return static_cast<int>(menu_->actions().size()); }

int PPPopupMenu::track(PPHandle owner, QPoint screenPos) {
  // Choosing a checkable item flips its mark; the marks change only through
  // setChecked, so they are put back after the choice.
  const std::vector<QAction*> actions = allItems(menu_.get());
  std::vector<bool> marks;
  marks.reserve(actions.size());
  for (QAction* a : actions) marks.push_back(a->isChecked());

  QAction* chosen = menu_->exec(screenPos);

  // Done before the post, so the owner finds the marks as they were set.
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (!actions[i]->isSeparator()) mark(actions[i], marks[i]);
  if (!chosen || chosen->isSeparator()) return 0;
  const int id = idOf(chosen);
  if (PPDialogFrame* frame = PPFrame(owner)) frame->post(PPCommandEvent(id));
  return id;
}
