// Handles of dialogs and controls: 32-bit numbers standing for widgets, so
// that records and higher layers hold no pointers. 0 stands for none.
#pragma once

#include <cstdint>

class QWidget;

using PPHandle = int32_t;

// Gives `widget` a handle (the one it has, when it has one). The handle dies
// with the widget.
PPHandle PPRegisterWidget(QWidget* widget);
// Forgets the handle of `widget` now, before the widget itself goes.
void PPUnregisterWidget(QWidget* widget);

// The widget of a handle, or null for 0, unknown and ended handles.
QWidget* PPWidget(PPHandle handle);
// The handle of a widget, or 0.
PPHandle PPHandleOf(const QWidget* widget);

// The control of `dialog` with the given id, or 0.
PPHandle PPControl(PPHandle dialog, int id);
// Marks `widget` as the control `id` of its dialog.
void PPSetControlId(QWidget* widget, int id);
// The id a control was added with, or 0.
int PPControlId(PPHandle control);
// The dialog a control belongs to (a dialog's own handle gives itself), or 0.
PPHandle PPDialogOf(PPHandle control);
