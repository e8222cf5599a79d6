// The window behind a dialog handle: a layout-free QDialog that turns the
// toolkit's events into the events of the dialog's callback.
#pragma once

#include <QDialog>
#include <QEvent>

#include "dialogs/dialog_events.h"

class PPDialogFrame : public QDialog {
 public:
  PPDialogFrame(QWidget* parent, Qt::WindowFlags flags, bool sizable);

  PPHandle handle() const { return PPHandleOf(this); }
  bool sizable() const { return sizable_; }

  // Installs the callback; events before it are dropped.
  void setProc(PPDialogProc proc) { proc_ = std::move(proc); }
  // Calls the callback, or gives 0 without one or once the dialog is ending.
  int deliver(const PPDialogEvent& event);
  void post(const PPDialogEvent& event);

  // Runs the dialog modally until it ends; gives its result.
  int runModal();
  // Ends the dialog: Destroy, then the window closes and, when nothing of
  // this dialog is still on the stack, goes at once (otherwise soon after).
  void finish(int result);
  bool ending() const { return ending_; }

  // Lays the toolbars along the top edge and the status bars along the
  // bottom one, across the client width.
  void layoutBars();

  // Keeps the dialog on the screen again, with client sides of at least
  // `least`, once the window manager has put its frame around it: before it
  // is shown the frame is not known.
  void keepOnScreenOnceFramed(QSize least) { placeOnceFramed_ = least; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 public:
  // Only PPEndDialog ends a dialog: Escape's reject becomes the cancel
  // command, and accept does nothing.
  void reject() override;
  void accept() override {}

 private:
  struct Busy;
  void deliverMouse(PPEventKind kind, QMouseEvent* event);

  PPDialogProc proc_;
  bool sizable_;
  bool ending_ = false;
  bool modal_ = false;
  QSize placeOnceFramed_;  // empty: nothing to place again
  int framedChecks_ = 0;
  void placeWhenFramed();
  int busy_ = 0;  // our own calls on the stack: the frame must not go while they run
};

// The frame of a dialog handle, or null.
PPDialogFrame* PPFrame(PPHandle dialog);
// The frame a control widget lies in, or null.
PPDialogFrame* PPFrameOf(QWidget* control);
// Delivers `event` to the dialog that holds `control`, naming it as the source.
int PPDeliverFrom(QWidget* control, PPDialogEvent event);

// Marks a bar (toolbar or status bar) for layoutBars().
enum class PPBarEdge { Top, Bottom };
void PPMarkBar(QWidget* bar, PPBarEdge edge);
