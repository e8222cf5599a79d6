// Where a dialog would open again: its frame's top left and its client size,
// those of the restored window when it is minimized.
#pragma once

#include <QRect>

#include "dialogs/dialog_handles.h"

QRect PPDialogRestoredPlacement(PPHandle dialog);
