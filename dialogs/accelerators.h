// Accelerator tables: keys that become commands of a dialog before the
// focused control sees them.
#pragma once

#include <QKeySequence>
#include <vector>

#include "dialogs/dialog_handles.h"

enum PPAcceleratorModifier : int {
  PPAccelNone = 0,
  PPAccelCtrl = 0x1,
  PPAccelShift = 0x2,
  PPAccelAlt = 0x4,
};

struct PPAccelerator {
  int key;        // a Qt::Key
  int modifiers;  // PPAcceleratorModifier bits, matched exactly
  int command;
};

// Attaches `table` to `dialog`, replacing any table it had. While the focus
// is inside that dialog, a key press with exactly the modifiers of an entry
// is taken from the focused control and sent to the dialog as a Command.
void PPAttachAccelerators(PPHandle dialog, std::vector<PPAccelerator> table);
void PPDetachAccelerators(PPHandle dialog);

// The keys of an entry, as menus show them beside an item ("Ctrl+W").
QKeySequence PPAcceleratorKeys(const PPAccelerator& entry);
