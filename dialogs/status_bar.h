// The status bar control: one part showing one text.
#pragma once

#include <QStatusBar>

class QLabel;

class PPStatusBar : public QStatusBar {
 public:
  explicit PPStatusBar(QWidget* parent);
  QString text() const;
  void setText(const QString& text);

 private:
  QLabel* part_;
};

QWidget* PPMakeStatusBarWidget(QWidget* dialog);
