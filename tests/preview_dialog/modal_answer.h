// Answers the modal box a call is about to show, from the event loop that
// box runs, so that no test leaves a box waiting.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Once a modal widget of type T other than `except` is up, `answer` gets it.
// Should none come up, every modal widget is rejected in the end.
template <typename T>
void AnswerWhenShown(std::function<void(T*)> answer, QWidget* except = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer, except] {
    QWidget* modal = QApplication::activeModalWidget();
    T* box = modal != except ? qobject_cast<T*>(modal) : nullptr;
    if (box && box->isVisible()) {
      timer->stop();
      timer->deleteLater();
      answer(box);
      return;
    }
    if (++*tries > 5000) {
      timer->stop();
      timer->deleteLater();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d != except) d->reject();
    }
  });
  timer->start();
}
