/*
 * Routes Qt's messages into one kept string, each new one replacing the last.
 */
#include "cli/toolkit_messages.h"

#include <QString>
#include <QtGlobal>

#include "cli/exit_status.h"

namespace {

std::string& lastMessage() {
  static std::string last;
  return last;
}

void keep(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const std::string text = message.simplified().toStdString();
  if (type == QtFatalMsg) {
    // Written at once, since Qt ends the program after a fatal message and nobody could ask for it
    // later.
    PPWriteCliLine(text);
    return;
  }
  lastMessage() = text;
}

}  // namespace

void PPKeepToolkitMessages() { qInstallMessageHandler(keep); }

std::string PPLastToolkitMessage() { return lastMessage(); }

void PPForgetToolkitMessage() { lastMessage().clear(); }
