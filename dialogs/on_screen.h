// Keeping a window that stored values place wholly on the desktop.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The least client size of a sizable dialog placed from stored values.
inline constexpr QSize kPPLeastDialogSize(400, 300);

// A window whose frame's top left is at (x, y) and whose client area is
// width by height, made to lie wholly within `available`, the frame around
// the client area being `frame` wide on each side. Each side of the client
// area is at least `least` and at most what the area holds inside the frame
// (the area wins where `least` does not fit); then the frame is moved the
// least distance that brings it inside. Gives the frame's top left and the
// client size; a placement that lies inside already comes back unchanged.
// An empty area gives the least size at its top left.
QRect PPOnScreenPlacement(int x, int y, int width, int height, QSize least,
                          const QRect& available, const QMargins& frame = {});

// The available area (without panels and docks) of the screen that holds
// the frame's centre, else of the screen that holds most of the frame, else
// of the primary screen; empty without any screen.
QRect PPAvailableDesktopFor(int x, int y, int width, int height);
