#include "cli/cli_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

const char* const kCommands[] = {"preview", "print", "render", "lines", "settings"};

bool isCommand(const std::string& word) {
  return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

// Which options and whether a file each command takes.
struct CommandRules {
  bool file;          // takes FILE
  bool fileRequired;
  bool output;        // -o
  bool page;          // --page
  bool printer;       // --printer
  bool defaults;      // --defaults
  bool quiet;         // -q
  bool jobOptions;    // --copies, --sides, --pages-per-sheet
};

CommandRules rulesOf(const std::string& command) {
  if (command == "preview") return {true, false, false, false, true, false, false, false};
  if (command == "print") return {true, true, true, false, true, false, true, true};
  if (command == "render") return {true, true, true, true, true, false, false, false};
  if (command == "lines") return {true, true, false, false, true, false, false, false};
  if (command == "settings") return {false, false, true, false, false, true, false, false};
  return {false, false, false, false, false, false, false, false};
}

PPCliParse fail(std::string message) { return PPCliParse{std::nullopt, std::move(message)}; }

// `text` as a whole number from `low` to `high`, or nothing.
std::optional<int> wholeNumber(const std::string& text, long low, long high) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end || errno || v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<PPJobSides> sidesNamed(const std::string& word) {
  if (word == "one") return PPJobSides::OneSided;
  if (word == "long") return PPJobSides::TwoSidedLongEdge;
  if (word == "short") return PPJobSides::TwoSidedShortEdge;
  return std::nullopt;
}

// Sets a job option; false when it was given before with another value.
template <typename T>
bool setOnce(std::optional<T>& option, T value) {
  if (option && *option != value) return false;
  option = value;
  return true;
}

}  // namespace

std::string PPUsageText() {
  return "usage: folioscope [COMMAND] [OPTIONS]\n"
         "\n"
         "  (no command)               open the host window\n"
         "  preview [FILE|-]           show the print preview of FILE (standard input for -)\n"
         "  print FILE|- [-o OUT.pdf] [-q] [JOB OPTIONS]\n"
         "                             print every page without a window; with -o into a PDF;\n"
         "                             says on standard error what was printed where\n"
         "  render FILE|- --page N -o OUT.png|OUT.bmp|OUT.jpg\n"
         "                             save page N as the preview shows it\n"
         "  lines FILE|-               write the page lines to standard output\n"
         "  settings [--defaults] [-o FILE]\n"
         "                             show the settings as NAME=VALUE lines, or write them\n"
         "                             to FILE as a 4408-byte settings file\n"
         "\n"
         "options:\n"
         "  --settings FILE    the settings file to start from (preview writes it back)\n"
         "  --set NAME=VALUE   set a field by its name; repeatable (PPZoom=7,\n"
         "                     PPTextColor=0x0000FF, PPMarginTop=0.5, PPHeaderTitles[1]=Report)\n"
         "  --printer NAME     the printer to use\n"
         "  --defaults         start from fresh settings\n"
         "  -o FILE            the file to write\n"
         "  --page N           the page to render\n"
         "  -q, --quiet        print: no line about what was printed\n"
         "  --help, --version\n"
         "\n"
         "job options (print to a queue):\n"
         "  -n, --copies N            copies, 1 to 999\n"
         "  --sides one|long|short    one-sided, or two-sided turned on the long or the\n"
         "                            short edge\n"
         "  -2, -4, --pages-per-sheet N\n"
         "                            pages on each sheet: 1, 2 or 4\n"
         "  An option the queue does not offer is left out, and a line says so. A PDF\n"
         "  file (-o, or the printer PDF File) is written once whatever the copies and\n"
         "  sides, and takes one page per sheet only.\n"
         "\n"
         "Exit status: 0 success, 1 failure (a file that cannot be read or written, no\n"
         "printer, a job that was not delivered), 2 usage error.\n";
}

PPCliParse PPParseCommandLine(const std::vector<std::string>& args) {
  PPCliOptions o;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        inlineValue = true;
      }
    }
    auto takeValue = [&](std::string& into) -> bool {
      if (inlineValue) {
        into = value;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--defaults") {
      o.defaults = true;
    } else if (arg == "-q" || arg == "--quiet") {
      o.quiet = true;
    } else if (arg == "--settings") {
      if (!takeValue(o.settingsFile)) return fail("--settings needs a file");
    } else if (arg == "--set") {
      std::string assignment;
      if (!takeValue(assignment)) return fail("--set needs NAME=VALUE");
      o.sets.push_back(assignment);
    } else if (arg == "--printer") {
      if (!takeValue(o.printer)) return fail("--printer needs a printer name");
      if (o.printer.empty()) return fail("--printer needs a printer name");
    } else if (arg == "-o" || arg == "--output") {
      if (!takeValue(o.output) || o.output.empty()) return fail("-o needs a file");
    } else if (arg == "--page") {
      std::string n;
      if (!takeValue(n)) return fail("--page needs a number");
      errno = 0;
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end || errno || v < 1 || v > 1000000000)
        return fail("--page needs a page number of 1 or more, not '" + n + "'");
      o.page = static_cast<int>(v);
      o.hasPage = true;
    } else if (arg == "-n" || arg == "--copies") {
      std::string n;
      if (!takeValue(n)) return fail(arg + " needs a number of copies");
      const std::optional<int> copies = wholeNumber(n, 1, 999);
      if (!copies) return fail(arg + " needs a whole number from 1 to 999, not '" + n + "'");
      if (!setOnce(o.jobOptions.copies, *copies)) return fail("copies given twice, with different counts");
    } else if (arg == "--sides") {
      std::string word;
      if (!takeValue(word)) return fail("--sides needs one, long or short");
      const std::optional<PPJobSides> sides = sidesNamed(word);
      if (!sides) return fail("--sides needs one, long or short, not '" + word + "'");
      if (!setOnce(o.jobOptions.sides, *sides)) return fail("--sides given twice, with different sides");
    } else if (arg == "-2" || arg == "-4" || arg == "--pages-per-sheet") {
      std::string n = arg.substr(1);
      if (arg == "--pages-per-sheet" && !takeValue(n)) return fail("--pages-per-sheet needs 1, 2 or 4");
      const std::optional<int> up = wholeNumber(n, 1, 4);
      if (!up || *up == 3) return fail("--pages-per-sheet needs 1, 2 or 4, not '" + n + "'");
      if (!setOnce(o.jobOptions.numberUp, *up))
        return fail("pages per sheet given twice, with different counts");
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return fail("unknown option: " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (o.help || o.version) return PPCliParse{o, {}};

  if (!positional.empty()) {
    if (!isCommand(positional[0])) return fail("unknown command: " + positional[0]);
    o.command = positional[0];
    positional.erase(positional.begin());
  }
  const CommandRules rules = rulesOf(o.command);
  if (positional.size() > (rules.file ? 1u : 0u))
    return fail("unexpected argument: " + positional[rules.file ? 1 : 0]);
  if (!positional.empty()) {
    o.file = positional[0];
    o.hasFile = true;
  }
  if (o.command.empty()) {
    if (!o.settingsFile.empty() || !o.sets.empty() || !o.printer.empty() || !o.output.empty() ||
        o.hasPage || o.defaults || o.quiet || !o.jobOptions.empty())
      return fail("options need a command (see --help)");
    return PPCliParse{o, {}};
  }
  if (rules.fileRequired && !o.hasFile) return fail(o.command + " needs a file (or - for standard input)");
  if (!o.output.empty() && !rules.output) return fail(o.command + " takes no -o");
  if (o.hasPage && !rules.page) return fail(o.command + " takes no --page");
  if (!o.printer.empty() && !rules.printer) return fail(o.command + " takes no --printer");
  if (o.defaults && !rules.defaults) return fail(o.command + " takes no --defaults");
  if (o.quiet && !rules.quiet) return fail(o.command + " takes no --quiet");
  if (!o.jobOptions.empty() && !rules.jobOptions)
    return fail(o.command + " takes no --copies, --sides or --pages-per-sheet");
  if (o.defaults && !o.settingsFile.empty()) return fail("--defaults and --settings exclude each other");
  if (o.command == "render") {
    if (!o.hasPage) return fail("render needs --page N");
    if (o.output.empty()) return fail("render needs -o OUT.png, OUT.bmp or OUT.jpg");
  }
  return PPCliParse{o, {}};
}
