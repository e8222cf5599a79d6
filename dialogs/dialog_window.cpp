#include "dialogs/dialog_window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "compose/qt_text.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/icons.h"
#include "dialogs/on_screen.h"

namespace {

Qt::WindowFlags windowFlags(int style) {
  // A dialog with minimize or maximize boxes is a window of its own rank;
  // the others are transient dialogs of their parent.
  const bool boxes = style & (PPStyleMinimizeBox | PPStyleMaximizeBox);
  Qt::WindowFlags flags = (boxes ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
  if (style & (PPStyleCaption | PPStyleSystemMenu)) flags |= Qt::WindowTitleHint;
  if (style & PPStyleSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & PPStyleMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (style & PPStyleMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// The largest client area a dialog gets: the desktop's size, or 4096 pixels
// a side where the desktop is smaller (or absent, as offscreen), so that a
// size stored on a large desktop still opens whole.
QSize largestClientSize() {
  QSize most(4096, 4096);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    most = most.expandedTo(screen->virtualSize());
  return most;
}

// Where a window's frame and client area lie when restored: the normal
// geometry is the client area's, and the frame lies around it as now.
QRect restoredPlacement(const QWidget& w) {
  const QRect normal = w.normalGeometry();
  const QPoint frameOffset = w.geometry().topLeft() - w.pos();
  return QRect(normal.topLeft() - frameOffset, normal.size());
}

// The frame's width on each side of the client area. A window not yet made
// is made, so that the window system tells its frame.
QMargins frameMargins(QWidget& w) {
  if (!w.windowHandle()) (void)w.winId();
  const QRect frame = w.frameGeometry();
  const QRect client = w.geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

}  // namespace

PPHandle PPNewDialog(PPHandle parent, std::string_view caption, int x, int y, int clientW,
                     int clientH, int style, int /*exStyle*/) {
  const bool sizable = style & PPStyleSizingFrame;
  auto* frame = new PPDialogFrame(PPWidget(parent), windowFlags(style), sizable);
  frame->setWindowTitle(PPToQString(caption));
  const PPHandle handle = PPRegisterWidget(frame);
  PPMoveDialog(handle, x, y);
  PPSetDialogClientSize(handle, clientW, clientH);
  return handle;
}

void PPSetDialogIcon(PPHandle dialog, std::string_view resourceName) {
  if (QWidget* w = PPWidget(dialog)) w->setWindowIcon(PPIcon(resourceName));
}

void PPRepaintDialogNow(PPHandle dialog) {
  if (QWidget* w = PPWidget(dialog); w && w->isVisible()) w->repaint();
}

void PPOpenDialog(PPHandle dialog, PPDialogProc proc) {
  PPDialogFrame* frame = PPFrame(dialog);
  if (!frame) return;
  frame->setProc(std::move(proc));
  PPDialogEvent init;
  init.kind = PPEventKind::Init;
  frame->deliver(init);
  if (!frame->ending()) frame->show();
}

int PPShowModal(PPHandle dialog, PPDialogProc proc) {
  PPDialogFrame* frame = PPFrame(dialog);
  if (!frame) return 0;
  frame->setProc(std::move(proc));
  PPDialogEvent init;
  init.kind = PPEventKind::Init;
  frame->deliver(init);
  const int result = frame->runModal();
  delete frame;
  return result;
}

void PPEndDialog(PPHandle dialog, int result) {
  if (PPDialogFrame* frame = PPFrame(dialog)) frame->finish(result);
}

void PPPostMessage(PPHandle dialog, int userCode) {
  if (PPDialogFrame* frame = PPFrame(dialog)) {
    PPDialogEvent e;
    e.kind = PPEventKind::User;
    e.code = userCode;
    frame->post(e);
  }
}

int PPSendDialogEvent(PPHandle dialog, const PPDialogEvent& event) {
  PPDialogFrame* frame = PPFrame(dialog);
  return frame ? frame->deliver(event) : 0;
}

QPoint PPDialogPosition(PPHandle dialog) {
  QWidget* w = PPWidget(dialog);
  if (!w) return {};
  // A minimized or maximized window reports where its frame would be restored.
  return w->isMinimized() || w->isMaximized() ? restoredPlacement(*w).topLeft() : w->pos();
}

void PPMoveDialog(PPHandle dialog, int x, int y) {
  // A window moves by its frame. Its corners must stay within the toolkit's
  // coordinates, which end where the largest widget size does.
  x = std::clamp(x, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  y = std::clamp(y, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (QWidget* w = PPWidget(dialog)) w->move(x, y);
}

QSize PPDialogClientSize(PPHandle dialog) {
  QWidget* w = PPWidget(dialog);
  if (!w) return {};
  return w->size();
}

QRect PPDialogRestoredPlacement(PPHandle dialog) {
  QWidget* w = PPWidget(dialog);
  if (!w) return {};
  return w->isMinimized() || w->isMaximized() ? restoredPlacement(*w) : QRect(w->pos(), w->size());
}

QRect PPDialogOnScreenPlacement(PPHandle dialog, QSize least) {
  QWidget* w = PPWidget(dialog);
  if (!w) return {};
  const QRect placement = PPDialogRestoredPlacement(dialog);
  const QMargins frame = frameMargins(*w);
  const QRect desktop =
      PPAvailableDesktopFor(placement.x(), placement.y(),
                            placement.width() + frame.left() + frame.right(),
                            placement.height() + frame.top() + frame.bottom());
  return PPOnScreenPlacement(placement.x(), placement.y(), placement.width(), placement.height(),
                             least, desktop, frame);
}

void PPKeepDialogOnScreen(PPHandle dialog, QSize least) {
  QWidget* w = PPWidget(dialog);
  if (!w) return;
  // Not framed yet: the frame is taken into account once it is known.
  if (PPDialogFrame* frame = PPFrame(dialog); frame && !w->isVisible())
    frame->keepOnScreenOnceFramed(least);
  const QRect placement = PPDialogRestoredPlacement(dialog);
  const QRect kept = PPDialogOnScreenPlacement(dialog, least);
  if (kept.size() != placement.size()) PPSetDialogClientSize(dialog, kept.width(), kept.height());
  if (kept.topLeft() != placement.topLeft()) PPMoveDialog(dialog, kept.x(), kept.y());
}

void PPSetDialogClientSize(PPHandle dialog, int width, int height) {
  PPDialogFrame* frame = PPFrame(dialog);
  if (!frame) return;
  const QSize most = largestClientSize();
  const QSize size(std::clamp(width, 1, most.width()), std::clamp(height, 1, most.height()));
  if (frame->sizable())
    frame->resize(size);
  else
    frame->setFixedSize(size);
}

QPoint PPClientToScreen(PPHandle dialog, QPoint client) {
  QWidget* w = PPWidget(dialog);
  return w ? w->mapToGlobal(client) : client;
}

PPShowState PPDialogShowState(PPHandle dialog) {
  QWidget* w = PPWidget(dialog);
  if (!w) return PPShowState::Normal;
  if (w->isMinimized()) return PPShowState::Minimized;
  return w->isMaximized() ? PPShowState::Maximized : PPShowState::Normal;
}
