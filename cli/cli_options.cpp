/*
 * Turns the arguments into one checked PPCliOptions or one error message, in two stages. The loop
 * reads options wherever they stand among the command and its files, and notes which groups of
 * options occurred. Once the loop has ended and the command is known, its CommandRules row decides
 * which of them it may have. Options that stand for fields of the record are not applied here:
 * they become NAME=VALUE strings in `sets`, in the order given, which PPCliRecord applies later.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "cli/record_options.h"

namespace {

// A name added here needs a row in rulesOf too, else it falls to the last row there and takes no
// files and no options.
const char* const kCommands[] = {"preview", "print", "render", "lines", "settings", "printers"};

bool isCommand(const std::string& word) {
  return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

// Which options and how many files each command takes.
struct CommandRules {
  std::size_t files;  // at most
  bool standardInput;  // no FILE reads standard input
  bool output;         // -o
  bool page;           // --page
  bool printer;        // --printer, --paper
  bool defaults;       // --defaults
  bool printing;       // -q, --pages and the job options
  bool record;         // --settings, --set and the options that stand for fields
};

// The largest size_t: no count of files exceeds it, so print takes as many as are given.
constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// The values stand in the order of CommandRules' fields, so a field added in the middle shifts
// every row. The last row serves "printers" and also the empty command of the host window.
CommandRules rulesOf(const std::string& command) {
  if (command == "preview") return {1, false, false, false, true, false, false, true};
  if (command == "print") return {kAnyNumber, true, true, false, true, false, true, true};
  if (command == "render") return {1, true, true, true, true, false, false, true};
  if (command == "lines") return {1, true, false, false, true, false, false, true};
  if (command == "settings") return {0, false, true, false, false, true, false, true};
  return {0, false, false, false, false, false, false, false};
}

PPCliParse fail(std::string message) { return PPCliParse{std::nullopt, std::move(message)}; }

// `text` as a whole number from `low` to `high`, or nothing.
std::optional<int> wholeNumber(const std::string& text, long low, long high) {
  // strtol alone would skip leading blanks and take a sign; asking for a digit first refuses " 5",
  // "+5" and "-5".
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // `*end` refuses trailing text such as "5x", and errno a number too large for long. The callers'
  // bounds fit an int, so the cast loses nothing.
  if (*end || errno || v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<PPJobSides> sidesNamed(const std::string& word) {
  if (word == "one") return PPJobSides::OneSided;
  if (word == "long") return PPJobSides::TwoSidedLongEdge;
  if (word == "short") return PPJobSides::TwoSidedShortEdge;
  return std::nullopt;
}

// "3", "2-5", "7-" (to the end) or "-4" (from the first).
std::optional<PPCliPages> pagesNamed(const std::string& text) {
  constexpr long kLast = 1000000000;
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    const std::optional<int> page = wholeNumber(text, 1, kLast);
    if (!page) return std::nullopt;
    return PPCliPages{*page, *page};
  }
  // "2-5" splits into "2" and "5". "7-" leaves `last` at 0, the document's end, and "-4" leaves
  // `first` at 1. Only the first dash splits: "2-5-7" gives "5-7" as the last page, which
  // wholeNumber refuses.
  const std::string first = text.substr(0, dash), last = text.substr(dash + 1);
  if (first.empty() && last.empty()) return std::nullopt;
  PPCliPages pages;
  if (!first.empty()) {
    const std::optional<int> n = wholeNumber(first, 1, kLast);
    if (!n) return std::nullopt;
    pages.first = *n;
  }
  if (!last.empty()) {
    const std::optional<int> n = wholeNumber(last, 1, kLast);
    // One page as a range, "3-3", passes; "5-2" does not.
    if (!n || *n < pages.first) return std::nullopt;
    pages.last = *n;
  }
  return pages;
}

// Sets an option given once; false when it was given before with another value.
template <typename T>
bool setOnce(std::optional<T>& option, T value) {
  // Repeating an option with the same value is harmless: "-n 2 --copies 2" passes, "-n 2 -n 3"
  // does not.
  if (option && *option != value) return false;
  option = value;
  return true;
}

// Here the empty string means not given yet, so callers refuse an empty value before they call.
bool setOnce(std::string& option, const std::string& value) {
  if (!option.empty() && option != value) return false;
  option = value;
  return true;
}

// Short options whose value may follow without a blank: -PName, -n2.
bool takesAttachedValue(const std::string& arg) {
  static const char* const kShort[] = {"-P", "-d", "-n", "-M", "-f", "-o"};
  // A bare "-n" has size 2 and so takes the next argument as its value; "-n2" is split into "-n"
  // and "2". The second character keeps long options out.
  return arg.size() > 2 && arg[1] != '-' &&
         std::find_if(std::begin(kShort), std::end(kShort),
                      [&](const char* s) { return arg.compare(0, 2, s) == 0; }) != std::end(kShort);
}

}  // namespace

PPCliParse PPParseCommandLine(const std::vector<std::string>& args) {
  PPCliOptions o;
  std::vector<std::string> positional;
  bool record = false, printing = false, printerOrPaper = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // A lone "-" counts as a file, standard input, and not as an option. The test for an empty
    // argument must come before arg[0] is looked at.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      // From here on each argument is positional, so a file whose name begins with a dash can be
      // given after "--".
      optionsEnded = true;
      continue;
    }
    std::string value;
    bool inlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      // Only the first '=' splits, so "--set=PPQuietMode=2" becomes "--set" with the value
      // "PPQuietMode=2".
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        inlineValue = true;
      }
    } else if (takesAttachedValue(arg)) {
      value = arg.substr(2);
      arg = arg.substr(0, 2);
      inlineValue = true;
    }
    // Gives the inline value, or else uses up the next argument by advancing `i`, so that the loop
    // does not read it again as an option or file. That argument is taken even when it begins with
    // a dash, which lets "--pages -4" work. False when no argument is left.
    auto takeValue = [&](std::string& into) -> bool {
      if (inlineValue) {
        into = value;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    // The table of record options is asked first, so a name it knows never reaches the branches
    // below. Its assign adds to `sets` or gives an error message.
    if (const PPRecordOption* option = PPFindRecordOption(arg)) {
      std::string given;
      if (option->value && !takeValue(given))
        return fail(arg + " needs " + option->value);
      if (!option->value && inlineValue) return fail(arg + " takes no value");
      if (std::string error = option->assign(arg, given, o.sets); !error.empty())
        return fail(error);
      record = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--defaults") {
      o.defaults = true;
    } else if (arg == "-q" || arg == "--quiet") {
      o.quiet = true;
      printing = true;
    } else if (arg == "--settings") {
      if (!takeValue(o.settingsFile)) return fail("--settings needs a file");
      record = true;
    } else if (arg == "--set") {
      std::string assignment;
      if (!takeValue(assignment)) return fail("--set needs NAME=VALUE");
      o.sets.push_back(assignment);
      record = true;
    } else if (arg == "--printer" || arg == "-P" || arg == "-d") {
      std::string name;
      if (!takeValue(name) || name.empty()) return fail(arg + " needs a printer name");
      if (!setOnce(o.printer, name)) return fail("printer given twice, with different names");
      printerOrPaper = true;
    } else if (arg == "--paper" || arg == "-M") {
      std::string name;
      if (!takeValue(name) || name.empty()) return fail(arg + " needs a paper name (A4, Letter, ...)");
      if (!setOnce(o.paper, name)) return fail("paper given twice, with different names");
      printerOrPaper = true;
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
    } else if (arg == "--pages") {
      std::string range;
      if (!takeValue(range)) return fail("--pages needs FIRST-LAST, FIRST-, -LAST or one page");
      const std::optional<PPCliPages> pages = pagesNamed(range);
      if (!pages)
        return fail("--pages needs FIRST-LAST, FIRST-, -LAST or one page, each 1 or more and "
                    "FIRST not past LAST, not '" + range + "'");
      // The range is kept twice. `pages` serves the check against the command's rules and print's
      // check that the first page exists; the record's fields make the job print the range. "2-5"
      // gives PPQuietFrom=2 and PPQuietTo=5; "7-" has `last` 0, which becomes INT32_MAX so that
      // the range has no upper end.
      o.pages = pages;
      o.sets.push_back("PPQuietMode=2");
      o.sets.push_back("PPQuietFrom=" + std::to_string(pages->first));
      o.sets.push_back("PPQuietTo=" + std::to_string(pages->last ? pages->last : INT32_MAX));
      printing = true;
    } else if (arg == "-n" || arg == "--copies") {
      std::string n;
      if (!takeValue(n)) return fail(arg + " needs a number of copies");
      const std::optional<int> copies = wholeNumber(n, 1, 999);
      if (!copies) return fail(arg + " needs a whole number from 1 to 999, not '" + n + "'");
      if (!setOnce(o.jobOptions.copies, *copies)) return fail("copies given twice, with different counts");
      printing = true;
    } else if (arg == "--sides") {
      std::string word;
      if (!takeValue(word)) return fail("--sides needs one, long or short");
      const std::optional<PPJobSides> sides = sidesNamed(word);
      if (!sides) return fail("--sides needs one, long or short, not '" + word + "'");
      if (!setOnce(o.jobOptions.sides, *sides)) return fail("--sides given twice, with different sides");
      printing = true;
    } else if (arg == "-2" || arg == "-4" || arg == "--pages-per-sheet") {
      // "-2" and "-4" carry their value in their own name, so the text after the dash is the
      // number. For --pages-per-sheet, takeValue replaces that text.
      std::string n = arg.substr(1);
      if (arg == "--pages-per-sheet" && !takeValue(n)) return fail("--pages-per-sheet needs 1, 2 or 4");
      const std::optional<int> up = wholeNumber(n, 1, 4);
      if (!up || *up == 3) return fail("--pages-per-sheet needs 1, 2 or 4, not '" + n + "'");
      if (!setOnce(o.jobOptions.numberUp, *up))
        return fail("pages per sheet given twice, with different counts");
      printing = true;
    } else {
      return fail("unknown option: " + arg);
    }
  }
  // Help and version need no valid command, so they return before the command is looked at; a bad
  // option has already ended the loop with its error.
  if (o.help || o.version) return PPCliParse{o, {}};

  // The first positional argument is the command, even when options stand before it; the rest are
  // its files.
  if (!positional.empty()) {
    if (!isCommand(positional[0])) return fail("unknown command: " + positional[0]);
    o.command = positional[0];
    positional.erase(positional.begin());
  }
  const CommandRules rules = rulesOf(o.command);
  // Counting from 0, the element at index `files` is the first one too many: for render, which
  // takes 1, that is the second file.
  if (positional.size() > rules.files) return fail("unexpected argument: " + positional[rules.files]);
  o.files = positional;
  if (o.files.empty() && rules.standardInput) o.files.push_back("-");
  // The host window takes no options at all, not even a bare "--", so whatever the loop noted is
  // an error here.
  if (o.command.empty()) {
    if (record || printing || printerOrPaper || !o.output.empty() || o.hasPage || o.defaults ||
        optionsEnded)
      return fail("options need a command (see --help)");
    return PPCliParse{o, {}};
  }
  if (!o.output.empty() && !rules.output) return fail(o.command + " takes no -o");
  if (o.hasPage && !rules.page) return fail(o.command + " takes no --page");
  if (!o.printer.empty() && !rules.printer) return fail(o.command + " takes no --printer");
  if (!o.paper.empty() && !rules.printer) return fail(o.command + " takes no --paper");
  if (o.defaults && !rules.defaults) return fail(o.command + " takes no --defaults");
  if (o.quiet && !rules.printing) return fail(o.command + " takes no --quiet");
  if (o.pages && !rules.printing) return fail(o.command + " takes no --pages");
  if (!o.jobOptions.empty() && !rules.printing)
    return fail(o.command + " takes no --copies, --sides or --pages-per-sheet");
  // Among the commands only "printers" refuses these; the printer and paper options have their own
  // checks above, as settings takes a record but no --printer.
  if (record && !rules.record) return fail(o.command + " takes no settings options");
  if (o.defaults && !o.settingsFile.empty()) return fail("--defaults and --settings exclude each other");
  if (o.command == "print" && o.files.size() > 1 && !o.output.empty())
    return fail("-o takes the job of one FILE; print several to a printer");
  if (o.command == "render") {
    if (!o.hasPage) return fail("render needs --page N");
    if (o.output.empty()) return fail("render needs -o OUT.png, OUT.bmp or OUT.jpg");
  }
  return PPCliParse{o, {}};
}
