// folioscope: the host window without arguments, and the commands of the
// command line.
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "dialogs/application.h"
#include "engine/temporary_file.h"
#include "engine/version.h"
#include "host/host_main.h"
#include "page_setup/setup_dialog.h"

namespace {

// The toolkit's notes about its own environment are no business of the
// command line's output; everything else goes to standard error as usual.
void toolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith("QStandardPaths:") || message.contains("propagateSizeHints")) return;
  if (type == QtDebugMsg) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  PPRemoveTemporaryFilesOnSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  const PPCliParse parsed = PPParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "folioscope: %s\n", parsed.error.c_str());
    return 2;
  }
  const PPCliOptions& o = *parsed.options;
  if (o.help) {
    std::fputs(PPUsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("folioscope %s\n", kPPVersion);
    return 0;
  }

  if (PPCommandShowsWindows(o.command) && !PPDisplayNamed()) {
    std::fprintf(stderr,
                 "folioscope: no display to show the window on (DISPLAY is not set); "
                 "see --help for the commands that need none\n");
    return 1;
  }
  qInstallMessageHandler(toolkitMessages);
  PPEnsureApplication(true, std::vector<std::string>(argv, argv + argc));
  PPRegisterPageSetup();
  if (o.command.empty()) return HostMain();
  return PPRunCliCommand(o);
}
