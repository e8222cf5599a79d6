/*
 * Turns the Qt events of one dialog window into PPDialogEvent values and passes them through
 * deliver() to the installed callback. The handlers deliver at once, while post() goes through
 * Qt's queue and comes back in event(). finish() ends the dialog in a fixed order; ending_ then
 * stops further events, and busy_ tells whether the frame can be deleted at once or must wait for
 * calls still on the stack.
 */
#include "dialogs/dialog_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include "dialogs/dialog_window.h"

namespace {

constexpr const char* kBarProperty = "ppBarEdge";
const QEvent::Type kPostedEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// Holds a copy of the event until the queue reaches it. Its text member is copied as a bare
// pointer, so the string must live until then.
class PostedEvent : public QEvent {
 public:
  explicit PostedEvent(const PPDialogEvent& e) : QEvent(kPostedEventType), payload(e) {}
  PPDialogEvent payload;
};

// The bits add up: the left button with Shift gives 0x01 | 0x04 = 5.
int keyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  int keys = 0;
  if (buttons & Qt::LeftButton) keys |= PPKeyLButton;
  if (buttons & Qt::RightButton) keys |= PPKeyRButton;
  if (buttons & Qt::MiddleButton) keys |= PPKeyMButton;
  if (modifiers & Qt::ShiftModifier) keys |= PPKeyShift;
  if (modifiers & Qt::ControlModifier) keys |= PPKeyControl;
  return keys;
}

// Where a keyboard request for a context menu points: the text cursor of a
// text control, else the middle of the widget.
QPoint keyboardMenuPoint(QWidget* w) {
  const QRect cursor = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  if (cursor.isValid()) return cursor.center();
  return w->rect().center();
}

}  // namespace

// Handlers hold one wherever the callback may end the dialog beneath them. In closeEvent() the
// count is 1, and 2 inside its deliver(), so a finish() called there defers the deletion.
struct PPDialogFrame::Busy {
  explicit Busy(PPDialogFrame* f) : frame(f) { ++frame->busy_; }
  ~Busy() { --frame->busy_; }
  PPDialogFrame* frame;
};

PPDialogFrame::PPDialogFrame(QWidget* parent, Qt::WindowFlags flags, bool sizable)
    : QDialog(parent, flags), sizable_(sizable) {
  // Without tracking, Qt sends moves only while a button is held.
  setMouseTracking(true);
  setSizeGripEnabled(false);
}

int PPDialogFrame::deliver(const PPDialogEvent& event) {
  // A result of 0 lets closeEvent() go on, so a dialog without a callback can still be closed.
  if (!proc_ || (ending_ && event.kind != PPEventKind::Destroy)) return 0;
  Busy busy(this);
  // finish() clears proc_ too, which would otherwise destroy the function while it is running.
  PPDialogProc proc = proc_;  // the callback may replace itself while it runs
  return proc(handle(), event);
}

void PPDialogFrame::post(const PPDialogEvent& event) {
  // Qt owns the posted event and discards it if the frame is deleted first.
  QCoreApplication::postEvent(this, new PostedEvent(event));
}

int PPDialogFrame::runModal() {
  modal_ = true;
  setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
  // Init may already have ended the dialog; entering the loop then would show it again.
  if (!ending_) exec();
  // The loop can also return without finish(), for instance when the window is hidden; Destroy is
  // still due then.
  if (!ending_) finish(result());
  return result();
}

void PPDialogFrame::finish(int result) {
  if (ending_) return;
  {
    Busy busy(this);
    // Destroy goes out before ending_ is set and the handles are dropped, so the callback can
    // still look up its controls.
    deliver([] {
      PPDialogEvent e;
      e.kind = PPEventKind::Destroy;
      return e;
    }());
    ending_ = true;
    proc_ = nullptr;
    PPUnregisterWidget(this);
    for (QWidget* w : findChildren<QWidget*>()) PPUnregisterWidget(w);
    done(result);
  }
  // A modal run deletes the frame when its loop has returned.
  if (modal_) return;
  // The block above has released its own Busy, so 0 means that no outer call needs the frame.
  // Callers must not touch a non-modal frame after finish().
  if (busy_ == 0)
    delete this;
  else
    deleteLater();
}

// Bars stack inwards in child order. In a height of 300, top bars 28 and 30 high start at 0 and
// 28, and a bottom bar 20 high starts at 280.
void PPDialogFrame::layoutBars() {
  int top = 0;
  int bottom = height();
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QVariant edge = w->property(kBarProperty);
    if (!edge.isValid()) continue;
    const int h = w->sizeHint().height();
    if (edge.toInt() == static_cast<int>(PPBarEdge::Top)) {
      w->setGeometry(0, top, width(), h);
      top += h;
    } else {
      bottom -= h;
      w->setGeometry(0, bottom, width(), h);
    }
  }
}

bool PPDialogFrame::event(QEvent* event) {
  if (event->type() == kPostedEventType) {
    Busy busy(this);
    deliver(static_cast<PostedEvent*>(event)->payload);
    return true;
  }
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::Show && !placeOnceFramed_.isEmpty()) {
    framedChecks_ = 0;
    placeWhenFramed();
  }
  return handled;
}

void PPDialogFrame::placeWhenFramed() {
  // The window manager frames a window some moments after it shows, and
  // tells nobody; without one no frame comes and nothing is placed again.
  constexpr int kChecks = 200, kEveryMs = 50;
  if (placeOnceFramed_.isEmpty() || !isVisible()) return;
  // Equal rectangles mean there is no frame yet. 200 checks 50 ms apart give up after about ten
  // seconds; the size stays stored, so the next Show starts again from 0.
  if (frameGeometry() == geometry()) {
    if (++framedChecks_ < kChecks) QTimer::singleShot(kEveryMs, this, [this] { placeWhenFramed(); });
    return;
  }
  const QSize least = placeOnceFramed_;
  placeOnceFramed_ = QSize();
  PPKeepDialogOnScreen(handle(), least);
}

void PPDialogFrame::closeEvent(QCloseEvent* event) {
  // finish() closes the window through done(), and that close must not ask the callback again.
  if (ending_) {
    event->accept();
    return;
  }
  Busy busy(this);
  PPDialogEvent e;
  e.kind = PPEventKind::Close;
  if (deliver(e) != 0) {
    event->ignore();
    return;
  }
  event->accept();
  // If the callback already ended the dialog while handling Close, this returns at once and the
  // earlier result stands.
  finish(0);
}

void PPDialogFrame::resizeEvent(QResizeEvent* event) {
  Busy busy(this);
  QDialog::resizeEvent(event);
  // The bars move first, so the callback sees them in their new places when Size arrives.
  layoutBars();
  PPDialogEvent e;
  e.kind = PPEventKind::Size;
  e.width = width();
  e.height = height();
  deliver(e);
}

void PPDialogFrame::deliverMouse(PPEventKind kind, QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (childAt(pos)) return;  // over a control: not the dialog's own area
  PPDialogEvent e;
  e.kind = kind;
  e.pos = pos;
  e.keys = keyState(event->buttons(), event->modifiers());
  deliver(e);
}

void PPDialogFrame::mousePressEvent(QMouseEvent* event) {
  Busy busy(this);
  if (event->button() == Qt::LeftButton) deliverMouse(PPEventKind::LButtonDown, event);
  event->accept();
}

void PPDialogFrame::mouseMoveEvent(QMouseEvent* event) {
  Busy busy(this);
  deliverMouse(PPEventKind::MouseMove, event);
  event->accept();
}

void PPDialogFrame::contextMenuEvent(QContextMenuEvent* event) {
  Busy busy(this);
  PPDialogEvent e;
  e.kind = PPEventKind::ContextMenu;
  e.pos = event->globalPos();
  e.fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
  deliver(e);
  event->accept();
}

void PPDialogFrame::keyPressEvent(QKeyEvent* event) {
  Busy busy(this);
  // The keypad's Enter carries KeypadModifier; dropping it lets that key count as unmodified.
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool menuKey = event->key() == Qt::Key_Menu && mods == Qt::NoModifier;
  const bool shiftF10 = event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier;
  if (menuKey || shiftF10) {
    // A keyboard request for a context menu goes to the focused control
    // first, as a right click would.
    QWidget* target = focusWidget() ? focusWidget() : this;
    const QPoint at = keyboardMenuPoint(target);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at),
                              event->modifiers());
    QCoreApplication::sendEvent(target, &request);
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      mods == Qt::NoModifier) {
    for (QPushButton* b : findChildren<QPushButton*>()) {
      if (b->isDefault() && b->isVisible()) {
        // A disabled default button still swallows Enter, so no OK command is sent in its place.
        if (b->isEnabled()) b->click();
        return;
      }
    }
    deliver(PPCommandEvent(kPPIdOk));
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);  // Escape comes back as reject()
}

void PPDialogFrame::changeEvent(QEvent* event) {
  Busy busy(this);
  QDialog::changeEvent(event);
  // Qt sends this change on losing activation too; only gaining it counts as FocusIn.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    PPDialogEvent e;
    e.kind = PPEventKind::FocusIn;
    deliver(e);
  }
}

void PPDialogFrame::reject() {
  Busy busy(this);
  // The window stays open unless the callback ends it.
  deliver(PPCommandEvent(kPPIdCancel));
}

PPDialogFrame* PPFrame(PPHandle dialog) { return dynamic_cast<PPDialogFrame*>(PPWidget(dialog)); }

PPDialogFrame* PPFrameOf(QWidget* control) {
  return control ? dynamic_cast<PPDialogFrame*>(control->window()) : nullptr;
}

int PPDeliverFrom(QWidget* control, PPDialogEvent event) {
  PPDialogFrame* frame = PPFrameOf(control);
  if (!frame) return 0;
  // A source the caller has already set is kept.
  if (event.source == 0) event.source = PPHandleOf(control);
  return frame->deliver(event);
}

void PPMarkBar(QWidget* bar, PPBarEdge edge) { bar->setProperty(kBarProperty, static_cast<int>(edge)); }
