// The face lookup of a run when fontconfig gives no face: no fonts in its
// configuration, no descriptor to open its files with, a face file that
// cannot be read. Each case runs in a child process of its own, where
// fontconfig is loaded for the first time.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/standard_error_hold.h"
#include "support/scratch.h"
#include "text/face_choice.h"
#include "text/face_warmup.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A fontconfig configuration `name` of the folder `fonts` (none when empty),
// with its cache beside it.
fs::path writeConfiguration(const support::ScratchFolder& folder, const std::string& name,
                            const std::string& fonts) {
  const fs::path conf = folder / name;
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                      << (fonts.empty() ? "" : "  <dir>" + fonts + "</dir>\n") << "  <cachedir>"
                      << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return conf;
}

struct Outcome {
  std::string said;    // what PPFindFace gave: "found" or its failure
  std::string errors;  // what the child wrote on standard error
  bool ended = false;  // the child ended normally
};

// PPFindFace("Times New Roman", bold) in a child process after `before`,
// with the libraries' chatter dropped as the program drops it.
Outcome findFaceInChild(const fs::path& errors, const std::function<void()>& before) {
  int said[2];
  EXPECT_EQ(::pipe(said), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(said[0]);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    ::close(err);
    const PPLibraryChatterDropped chatter;
    before();
    const PPStatus found = PPFindFace("Times New Roman", 1);
    const std::string text = found.ok() ? "found" : found.error;
    (void)!::write(said[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(said[1]);
  Outcome outcome;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(said[0], buffer, sizeof buffer)) > 0)
    outcome.said.append(buffer, static_cast<std::size_t>(n));
  ::close(said[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  outcome.errors = slurp(errors);
  return outcome;
}

// No new descriptor to be had: the limit lowered and every number below it
// taken.
void noDescriptorToSpare() {
  rlimit few{};
  few.rlim_cur = few.rlim_max = 64;
  ::setrlimit(RLIMIT_NOFILE, &few);
  while (::open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) {
  }
}

TEST(NoFace, EachCauseIsNamedAndFontconfigsLinesAreDropped) {
  ASSERT_TRUE(fs::exists(kFaceFile)) << "fonts-dejavu-core is installed";
  const support::ScratchFolder folder("no-face-");
  const fs::path faces = folder / "faces";
  fs::create_directories(faces);
  const fs::path copied = faces / "DejaVuSans.ttf";
  fs::copy_file(kFaceFile, copied);
  const fs::path empty = writeConfiguration(folder, "empty.conf", "");
  const fs::path one = writeConfiguration(folder, "one.conf", faces.string());
  const fs::path errors = folder / "errors";

  struct Case {
    const char* what;
    std::function<void()> before;
    std::string said;
  };
  const Case cases[] = {
      {"the suite's faces", [] {}, "found"},
      {"a configuration without fonts",
       [&] { setenv("FONTCONFIG_FILE", empty.c_str(), 1); },
       "no font found for Times New Roman: fontconfig knows no fonts"},
      {"a missing configuration file: fontconfig's fallback",
       [] { setenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf", 1); }, "found"},
      {"no descriptor to spare", [] { noDescriptorToSpare(); },
       "no font found for Times New Roman: fontconfig cannot open its files (too many open "
       "files)"},
      {"a face file gone bad after fontconfig read it",
       [&] {
         setenv("FONTCONFIG_FILE", one.c_str(), 1);
         PPAwaitFontConfiguration();
         fs::resize_file(copied, 16);
       },
       "no font found for Times New Roman: cannot read " + copied.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = findFaceInChild(errors, c.before);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.said, c.said);
    EXPECT_EQ(outcome.errors, "") << "fontconfig's own lines are dropped";
  }
}

}  // namespace
