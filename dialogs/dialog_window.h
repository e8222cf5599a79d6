// Dialogs: creation, showing, ending, placement and posted events.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string_view>

#include "dialogs/dialog_events.h"

enum PPDialogStyle : int {
  PPStyleCaption = 0x01,
  PPStyleSystemMenu = 0x02,  // the window menu and the close box
  PPStyleSizingFrame = 0x04,
  PPStyleMinimizeBox = 0x08,
  PPStyleMaximizeBox = 0x10,
};
// A main-window-like dialog: every part of the frame.
constexpr int kPPStyleOverlapped =
    PPStyleCaption | PPStyleSystemMenu | PPStyleSizingFrame | PPStyleMinimizeBox | PPStyleMaximizeBox;

// A new dialog, hidden and without layout: (x, y) is the top left corner of
// its frame on the screen, clientW by clientH the size of its client area
// (each side from 1 to the larger of the desktop's and 4096 pixels).
// Without a sizing frame its size is fixed. Gives its handle.
PPHandle PPNewDialog(PPHandle parent, std::string_view caption, int x, int y, int clientW,
                     int clientH, int style, int exStyle = 0);

// The icon resource `resourceName`; a missing one leaves the system's default.
void PPSetDialogIcon(PPHandle dialog, std::string_view resourceName);
// Paints a shown dialog now, without handling any other event: for long
// work on the user-interface thread.
void PPRepaintDialogNow(PPHandle dialog);

// Shows the dialog without a modal loop, installs the callback and delivers
// Init (before the dialog shows, so Init may place controls and the focus).
void PPOpenDialog(PPHandle dialog, PPDialogProc proc);
// The same, modally: returns when the dialog has ended, giving the result
// PPEndDialog was given (0 for the close box). Its parent takes no input
// meanwhile. The dialog is deleted on return.
int PPShowModal(PPHandle dialog, PPDialogProc proc);
// Ends a dialog: Destroy is delivered while its controls exist, then the
// dialog closes and its widgets go; its handles are dead from here on.
void PPEndDialog(PPHandle dialog, int result = 0);
// Delivers a User event with `userCode` later, from the event loop.
void PPPostMessage(PPHandle dialog, int userCode);
// Delivers an event now; gives the callback's result.
int PPSendDialogEvent(PPHandle dialog, const PPDialogEvent& event);

// Placement: the frame's top left on the screen, the client area's size,
// and a client point on the screen. A minimized or maximized dialog reports
// the position it has when restored. The client size is that of the area
// the dialog lays its controls in now, maximized and minimized too.
QPoint PPDialogPosition(PPHandle dialog);
void PPMoveDialog(PPHandle dialog, int x, int y);
QSize PPDialogClientSize(PPHandle dialog);
void PPSetDialogClientSize(PPHandle dialog, int width, int height);
QPoint PPClientToScreen(PPHandle dialog, QPoint client);
// Where a dialog would open again: its frame's top left and its client size,
// those of the restored window when it is minimized or maximized.
QRect PPDialogRestoredPlacement(PPHandle dialog);
// The restored placement kept wholly on the desktop that shows it, each
// side of the client area at least `least` (see PPOnScreenPlacement).
QRect PPDialogOnScreenPlacement(PPHandle dialog, QSize least);
// Moves and sizes a dialog placed from stored values to its on-screen
// placement; one on screen already stays as it is.
void PPKeepDialogOnScreen(PPHandle dialog, QSize least);

// Whether the dialog is shown minimized, maximized or neither.
enum class PPShowState { Normal, Minimized, Maximized };
PPShowState PPDialogShowState(PPHandle dialog);
