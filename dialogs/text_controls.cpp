/*
 * Gives text boxes a replaceable context menu and runs edit and selection requests on single-line
 * and multi-line boxes alike. A handler is held by an event filter that is a child of its box and
 * is found again by object name when it is replaced. Edit requests go to the widget with the
 * focus, selections to the box named by its handle.
 */
#include "dialogs/text_controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace {

constexpr const char* kFilterName = "ppContextMenuFilter";

class ContextMenuFilter : public QObject {
 public:
  ContextMenuFilter(QWidget* control, PPContextMenuHandler handler)
      : QObject(control), control_(control), handler_(std::move(handler)) {
    setObjectName(kFilterName);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    request->accept();
    PPContextMenuHandler handler = handler_;  // the handler may replace this filter
    handler(PPHandleOf(control_), request->globalPos(),
            request->reason() == QContextMenuEvent::Keyboard);
    return true;
  }

 private:
  QWidget* control_;
  PPContextMenuHandler handler_;
};

}  // namespace

void PPSetContextMenuHandler(PPHandle textBox, PPContextMenuHandler handler) {
  QWidget* w = PPWidget(textBox);
  if (!w) return;
  // A multi-line box receives mouse requests on its viewport.
  auto* area = qobject_cast<QAbstractScrollArea*>(w);
  if (auto* old = w->findChild<ContextMenuFilter*>(kFilterName, Qt::FindDirectChildrenOnly)) {
    w->removeEventFilter(old);
    if (area) area->viewport()->removeEventFilter(old);
    // Deletion is deferred, so the old filter is still a child for a while; without its name the
    // next call cannot find it in place of the new one.
    old->setObjectName(QString());
    old->deleteLater();  // it may be the one running now
  }
  if (!handler) return;
  auto* filter = new ContextMenuFilter(w, std::move(handler));
  w->installEventFilter(filter);
  if (area) area->viewport()->installEventFilter(filter);
}

bool PPEditFocused(PPEditAction action) {
  QWidget* w = QApplication::focusWidget();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    switch (action) {
      case PPEditAction::Cut: edit->cut(); break;
      case PPEditAction::Copy: edit->copy(); break;
      case PPEditAction::Paste: edit->paste(); break;
      case PPEditAction::Clear:
        // With nothing selected, del() would delete the character after the cursor.
        if (edit->hasSelectedText()) edit->del();
        break;
    }
    return true;
  }
  if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
    switch (action) {
      case PPEditAction::Cut: multi->cut(); break;
      case PPEditAction::Copy: multi->copy(); break;
      case PPEditAction::Paste: multi->paste(); break;
      case PPEditAction::Clear: {
        QTextCursor c = multi->textCursor();
        c.removeSelectedText();
        // textCursor() gives a copy, so the box changes its cursor only when this one is set.
        multi->setTextCursor(c);
        break;
      }
    }
    return true;
  }
  return false;
}

void PPSelectText(PPHandle textBox, int start, int end) {
  QWidget* w = PPWidget(textBox);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    const int length = static_cast<int>(edit->text().size());
    if (start < 0) {
      edit->deselect();
      return;
    }
    start = std::min(start, length);
    end = (end < 0 || end > length) ? length : end;
    // Takes a length, not an end: in a text of 5, start 2 and end -1 select 3 characters.
    edit->setSelection(start, end - start);
  } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
    QTextCursor c = multi->textCursor();
    if (start < 0) {
      c.clearSelection();
    } else {
      // The count includes the final paragraph separator: "abc" counts 4 and has length 3.
      const int length = multi->document()->characterCount() - 1;
      start = std::min(start, length);
      end = (end < 0 || end > length) ? length : end;
      c.setPosition(start);
      c.setPosition(end, QTextCursor::KeepAnchor);
    }
    multi->setTextCursor(c);
  }
}
