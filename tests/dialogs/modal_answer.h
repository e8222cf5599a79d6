// Answers the modal box a call is about to show, from the event loop that
// box runs, so that no test leaves a box waiting.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

// Once a modal widget of type T other than `except` is up, `answer` gets it.
// Should none come up within a long grace, the test fails and every open
// dialog is rejected, so the run goes on.
template <typename T>
void AnswerWhenShown(std::function<void(T*)> answer, QWidget* except = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(1);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  QObject::connect(timer, &QTimer::timeout, [timer, since, answer, except] {
    QWidget* modal = QApplication::activeModalWidget();
    T* box = modal != except ? qobject_cast<T*>(modal) : nullptr;
    if (box && box->isVisible()) {
      // The answer may run boxes of its own: the timer goes only after it.
      timer->stop();
      const std::function<void(T*)> run = answer;
      run(box);
      timer->deleteLater();
      return;
    }
    if (since->elapsed() > 20000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up; modal: "
                    << (modal ? modal->metaObject()->className() : "none");
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    }
  });
  timer->start();
}
