// Controls of a dialog: every kind is added the same way, at exact pixels
// of the dialog's client area.
#pragma once

#include <QRect>
#include <string_view>

#include "dialogs/dialog_handles.h"

enum class PPControlKind {
  PushButton,
  CheckBox,     // ticks itself when clicked
  Frame,        // a captioned group frame
  Label,
  TextBox,      // single-line; multi-line with PPCtlMultiLine
  ImageButton,  // shows the icon resource named by its caption
  Graphic,      // a scrollable drawing canvas
  Toolbar,      // along the top edge, across the client width
  StatusBar,    // along the bottom edge, across the client width
  List,         // rows in columns, one chosen (choice_controls.h)
  ComboBox,     // a drop-down list, one entry chosen
  NumberBox,    // a whole number within a range, with up and down arrows
};

enum PPControlStyle : int {
  PPCtlTabStop = 0x0001,
  PPCtlBorder = 0x0002,
  PPCtlCentre = 0x0004,      // text centred horizontally
  PPCtlVCentre = 0x0008,     // label: text centred vertically on one line
  PPCtlNotify = 0x0010,      // label, graphic: a click sends a Command (code 0)
  PPCtlAutoHScroll = 0x0020,  // text box: scrolls sideways instead of wrapping
  PPCtlMultiLine = 0x0040,
  PPCtlVScroll = 0x0080,     // multi-line text box: a vertical scroll bar
  PPCtlWantReturn = 0x0100,  // multi-line text box: Enter breaks the line
  PPCtlAutoVScroll = 0x0200,
  PPCtlFlat = 0x0400,            // toolbar: flat buttons
  PPCtlTooltips = 0x0800,        // toolbar: asks its dialog for tooltips
  PPCtlCaptionsBeside = 0x1000,  // toolbar: captions right of the images, not under
};

enum PPControlExStyle : int {
  PPExClientEdge = 0x01,  // a sunken edge
};

// The style a kind gets when PPAddControl is given style 0.
int PPDefaultControlStyle(PPControlKind kind);

// Adds a visible control to `dialog`; a nonzero style replaces the kind's
// default. Toolbars and status bars lay themselves out along their edge and
// ignore the geometry given. Gives the control's handle, or 0 without dialog.
PPHandle PPAddControl(PPControlKind kind, PPHandle dialog, int id, std::string_view caption,
                      int x, int y, int width, int height, int style = 0, int exStyle = 0);

// The control's rectangle in its dialog's client area.
QRect PPControlGeometry(PPHandle control);
void PPMoveControl(PPHandle control, int x, int y, int width, int height);
