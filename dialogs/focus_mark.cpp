/*
 * Draws a focus mark as a child widget laid over the control. The ring watches the control's
 * events through an event filter, showing on focus in, hiding on focus out and following each
 * resize.
 */
#include "dialogs/focus_mark.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QRegion>

namespace {

// A ring over the control's edge, shown while the control has the focus;
// it takes no mouse input and no focus.
class FocusRing : public QWidget {
 public:
  // The control is the parent, so it owns the ring and deletes it.
  explicit FocusRing(QFrame* control) : QWidget(control), control_(control) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        place();
        show();
        raise();
        break;
      case QEvent::FocusOut: hide(); break;
      case QEvent::Resize: place(); break;
      default: break;
    }
    // False lets the control handle the event as usual.
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
  }

 private:
  void place() {
    const QRect all = control_->rect();
    setGeometry(all);
    const int w = kPPFocusMarkWidth;
    // The mask cuts out the middle: a 100 by 20 control keeps a 96 by 16 hole.
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(w, w, -w, -w))));
  }

  QFrame* control_;
};

}  // namespace

void PPShowFocusOnFrame(QFrame* control) {
  if (control) new FocusRing(control);
}
