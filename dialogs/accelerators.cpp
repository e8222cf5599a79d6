/*
 * Turns key presses into dialog commands before the focused control gets them. One event filter on
 * the application holds a table per dialog frame; a key event is traced from its receiving widget
 * to the top-level window, whose table is searched for the key with exactly its Ctrl, Shift and
 * Alt state. A match is swallowed, and its press is delivered to the frame as a command. Attaching
 * a table needs the QApplication to exist.
 */
#include "dialogs/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <map>

#include "dialogs/dialog_frame.h"

namespace {

// Keeps only Ctrl, Shift and Alt, so the keypad flag does not spoil a match. Ctrl+Shift gives 3,
// which an entry for Ctrl alone (1) does not equal.
int modifierBits(Qt::KeyboardModifiers m) {
  int bits = 0;
  if (m & Qt::ControlModifier) bits |= PPAccelCtrl;
  if (m & Qt::ShiftModifier) bits |= PPAccelShift;
  if (m & Qt::AltModifier) bits |= PPAccelAlt;
  return bits;
}

// One application-wide filter sees every key event before its receiver, and
// so before a line edit that would take Ctrl+X or Ctrl+Left for itself.
class AcceleratorFilter : public QObject {
 public:
  static AcceleratorFilter& instance() {
    static auto* filter = [] {
      auto* f = new AcceleratorFilter;
      qApp->installEventFilter(f);
      return f;
    }();
    return *filter;
  }

  void attach(PPDialogFrame* frame, std::vector<PPAccelerator> table) {
    tables_[frame] = Entry{frame, std::move(table)};
    // Drops the entry with its frame, since a later window could be given the address that serves
    // as its key.
    connect(frame, &QObject::destroyed, this, [this, frame] { tables_.erase(frame); });
  }
  void detach(PPDialogFrame* frame) { tables_.erase(frame); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) return false;
    auto it = tables_.find(w->window());
    if (it == tables_.end() || !it->second.frame) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int mods = modifierBits(key->modifiers());
    for (const PPAccelerator& a : it->second.table) {
      if (a.key != key->key() || a.modifiers != mods) continue;
      event->accept();
      // The override only claims the key from shortcuts; the press that
      // follows it carries the command.
      if (type == QEvent::KeyPress) it->second.frame->deliver(PPCommandEvent(a.command, kPPFromAccelerator));
      // Leaves at once: the delivered command may have replaced or removed this table, so neither
      // `it` nor `a` may be used after it.
      return true;
    }
    return false;
  }

 private:
  struct Entry {
    QPointer<PPDialogFrame> frame;
    std::vector<PPAccelerator> table;
  };
  std::map<QWidget*, Entry> tables_;
};

}  // namespace

void PPAttachAccelerators(PPHandle dialog, std::vector<PPAccelerator> table) {
  if (PPDialogFrame* frame = PPFrame(dialog)) AcceleratorFilter::instance().attach(frame, std::move(table));
}

void PPDetachAccelerators(PPHandle dialog) {
  if (PPDialogFrame* frame = PPFrame(dialog)) AcceleratorFilter::instance().detach(frame);
}

QKeySequence PPAcceleratorKeys(const PPAccelerator& entry) {
  Qt::KeyboardModifiers mods;
  if (entry.modifiers & PPAccelCtrl) mods |= Qt::ControlModifier;
  if (entry.modifiers & PPAccelShift) mods |= Qt::ShiftModifier;
  if (entry.modifiers & PPAccelAlt) mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(entry.key)));
}
