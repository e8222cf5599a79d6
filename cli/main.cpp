// folioscope: the host window without arguments, and the commands of the
// command line.
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/exit_status.h"
#include "cli/process_end.h"
#include "cli/read_ahead.h"
#include "cli/standard_output.h"
#include "cli/standard_streams.h"
#include "cli/toolkit_messages.h"
#include "cli/usage_text.h"
#include "cli/window_closer.h"
#include "dialogs/application.h"
#include "engine/address_space.h"
#include "engine/standard_error_hold.h"
#include "engine/temporary_file.h"
#include "engine/version.h"
#include "host/host_main.h"
#include "page_setup/setup_dialog.h"
#include "text/face_warmup.h"

int main(int argc, char** argv) try {
  PPFitToAddressSpace();
  PPKeepStandardStreamsOpen();
  // The libraries' own lines stay off standard error, which carries the
  // program's.
  const PPLibraryChatterDropped libraryChatter;
  PPRemoveTemporaryFilesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  PPCliOptions o;
  if (const PPStatus parsed = PPParseCommandLine(args, o); !parsed.ok())
    return PPExitStatus(parsed, kPPExitUsage);
  // Neither succeeds unless all of it was written (not onto a full disk).
  if (o.help) return PPExitStatus(PPWriteStandardOutput(PPUsageText()));
  if (o.version)
    return PPExitStatus(PPWriteStandardOutput(std::string("folioscope ") + kPPVersion + "\n"));

  if (PPCommandShowsWindows(o.command) && !PPDisplayNamed())
    return PPExitStatus(PPStatus::failure("no display to show the window on (DISPLAY is not set); "
                                          "see --help for the commands that need none"));
  PPCheckAddressSpaceFor(0);  // room for the libraries to start in
  // Loaded while the toolkit starts and the document is read.
  PPStartLoadingFontConfiguration();
  if (!o.command.empty() && !o.files.empty()) PPStartReadingAhead(o.files.front());
  PPKeepToolkitMessages();
  const PPApplicationScope application(true, std::vector<std::string>(argv, argv + argc));
  PPRegisterPageSetup();
  if (o.command.empty()) {
    const PPWindowCloser closer;
    return HostMain();
  }
  const int status = PPRunCliCommand(o);
  if (PPCommandShowsWindows(o.command)) return status;
  // A command without windows has written and closed all it makes; the
  // toolkit's and the libraries' teardown would only cost time.
  PPEndWithoutTeardown(status);
} catch (const std::bad_alloc&) {
  return PPExitStatus(PPStatus::failure("out of memory"));
}
