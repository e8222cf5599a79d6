/*
 * Builds a status bar from a single stretching label, through which its text is both set and read.
 */
#include "dialogs/status_bar.h"

#include <QLabel>

PPStatusBar::PPStatusBar(QWidget* parent) : QStatusBar(parent), part_(new QLabel(this)) {
  setSizeGripEnabled(false);
  // Markup in a text shows as typed.
  part_->setTextFormat(Qt::PlainText);
  addWidget(part_, 1);  // a permanent part: status tips never replace it
}

QString PPStatusBar::text() const { return part_->text(); }

void PPStatusBar::setText(const QString& text) { part_->setText(text); }

QWidget* PPMakeStatusBarWidget(QWidget* dialog) { return new PPStatusBar(dialog); }
