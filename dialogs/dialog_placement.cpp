#include "dialogs/dialog_placement.h"

#include <QWidget>

QRect PPDialogRestoredPlacement(PPHandle dialog) {
  QWidget* w = PPWidget(dialog);
  if (!w) return {};
  if (w->isMinimized()) {
    // The normal geometry is the client area's; the frame lies around it as now.
    const QRect normal = w->normalGeometry();
    const QPoint frameOffset = w->geometry().topLeft() - w->pos();
    return QRect(normal.topLeft() - frameOffset, normal.size());
  }
  return QRect(w->pos(), w->size());
}
