/*
 * Hands a file or an address to the desktop, unless a scope has put an opener in place, which then
 * gets the target unchanged and decides the result.
 */
#include "dialogs/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cstdlib>

#include "engine/program_folder.h"

namespace {
PPShellOpener opener;
}

PPShellOpenerScope::PPShellOpenerScope(PPShellOpener next) : opener_(opener, std::move(next)) {}

bool PPShellOpen(const std::string& target) {
  if (opener) return opener(target);
  const QString t = QString::fromStdString(target);
  // A target is a URL only when it names a scheme; anything else is a file.
  const QUrl url = QUrl(t, QUrl::StrictMode);
  // A one-letter scheme is a drive letter: C:/a.pdf parses with scheme "c" and is opened as a
  // file.
  const bool isUrl = url.isValid() && url.scheme().size() > 1;
  return QDesktopServices::openUrl(isUrl ? url : QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath()));
}

std::string PPHelpAddress() {
  if (const char* env = std::getenv("FOLIOSCOPE_HELP_URL"); env && *env) return env;
  const std::string manual = PPProgramFolder() + "manual/index.html";
  if (QFileInfo::exists(QString::fromStdString(manual))) return "file://" + manual;
  return "https://folioscope.example/help";
}
