// With no font to be had, every command that lays out pages fails with the
// one line that says so and writes nothing: no blank page, no unwrapped
// lines. Fontconfig's own lines never reach standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/program_run.h"
#include "cli/temp_files.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Result;
using cli_test::runIn;
using cli_test::Shell;

TEST(NoFonts, EveryCommandThatLaysOutFailsAndWritesNothing) {
  cli_test::TempFiles files;
  const fs::path conf = files.add("no-fonts.conf"), cache = files.add("no-fonts-cache");
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>" << cache.string()
                      << "</cachedir>\n</fontconfig>\n";
  std::string preload = "LD_PRELOAD='" FOLIOSCOPE_FONTCONFIG_SHIM "'";
#if defined(__SANITIZE_ADDRESS__)
  preload += " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0";
#endif
  struct Situation {
    const char* what;
    std::string env;
    const char* cause;
  };
  const Situation situations[] = {
      {"a configuration without fonts", "FONTCONFIG_FILE='" + conf.string() + "'",
       "fontconfig knows no fonts"},
      {"no descriptor for fontconfig's files", preload,
       "fontconfig cannot open its files (too many open files)"},
  };
  const fs::path pdf = files.add("no-fonts.pdf"), png = files.add("no-fonts.png"),
                 settings = files.add("no-fonts.dat"), jobs = files.add("no-fonts-jobs");
  fs::create_directories(jobs);
  struct Command {
    std::string args;
    fs::path written;  // what it would have written
  };
  const Command commands[] = {
      {"print - -o '" + pdf.string() + "'", pdf},
      {"print - --printer 'PDF File'", {}},
      {"lines -", {}},
      {"render - --page 1 -o '" + png.string() + "'", png},
      {"preview - --settings '" + settings.string() + "'", settings},
  };
  const std::string text(400, 'w');  // a line that a face would wrap
  for (const Situation& s : situations) {
    for (const Command& c : commands) {
      SCOPED_TRACE(std::string(s.what) + ": " + c.args);
      Shell shell;
      shell.env = "FOLIOSCOPE_CLOSE_WINDOWS=1 FOLIOSCOPE_PDF_DIR='" + jobs.string() + "' " + s.env;
      shell.launcher = "timeout 60";
      const Result r = runIn(shell, c.args, text + " " + text);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, std::string("folioscope: no font found for Times New Roman: ") + s.cause +
                           "\n");
      EXPECT_EQ(r.out, "");
      if (!c.written.empty()) {
        EXPECT_FALSE(fs::exists(c.written));
      }
      EXPECT_TRUE(fs::is_empty(jobs)) << "no job of the built-in printer";
    }
  }
}

}  // namespace
