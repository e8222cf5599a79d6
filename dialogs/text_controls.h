// Text controls: a replaceable context menu, selection, and the cut, copy,
// paste and clear requests that edit menus send to the focused control.
#pragma once

#include <QPoint>
#include <functional>

#include "dialogs/dialog_handles.h"

// Called instead of the control's own context menu: a right click or a
// keyboard request (Shift+F10, the menu key) at `screenPos`. The request
// then goes no further, so the dialog's own context menu does not open.
using PPContextMenuHandler =
    std::function<void(PPHandle control, QPoint screenPos, bool fromKeyboard)>;

// Replaces a text box's context menu handling; an empty handler gives the
// toolkit's own edit menu back.
void PPSetContextMenuHandler(PPHandle textBox, PPContextMenuHandler handler);

enum class PPEditAction { Cut, Copy, Paste, Clear };

// The focused text control cuts, copies, pastes or clears its selection;
// false when the focus is on no text control.
bool PPEditFocused(PPEditAction action);

// Selects characters start to end of a text box; start -1 selects nothing,
// end -1 runs to the end of the text.
void PPSelectText(PPHandle textBox, int start, int end);
