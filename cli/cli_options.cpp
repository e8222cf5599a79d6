#include "cli/cli_options.h"

#include <getopt.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "cli/option_numbers.h"
#include "cli/record_options.h"
#include "cli/settings_text.h"
#include "cli/shown_name.h"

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
  bool printer;        // --printer
  bool paper;          // --paper
  bool defaults;       // --defaults
  bool printing;       // -q, --pages and the job options
  bool record;         // --settings, --set and the options that stand for fields
};

// The largest size_t: no count of files exceeds it, so print takes as many as are given.
constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

CommandRules rulesOf(const std::string& command) {
  if (command == "preview") return {1, false, false, false, true, true, false, false, true};
  if (command == "print") return {kAnyNumber, true, true, false, true, true, false, true, true};
  if (command == "render") return {1, true, true, true, true, true, false, false, true};
  if (command == "lines") return {1, true, false, false, true, true, false, false, true};
  if (command == "settings") return {0, false, true, false, false, false, true, false, true};
  if (command == "printers") return {0, false, false, false, true, false, false, false, false};
  return {0, false, false, false, false, false, false, false, false};
}

PPStatus fail(std::string why) { return PPStatus::failure(std::move(why)); }
PPStatus done() { return PPStatus::success(); }

// What the options read so far have given.
struct Reading {
  PPCliOptions o;
  std::vector<std::string> positional;  // the command and the files
  bool record = false, printing = false, printerOrPaper = false;
  bool optionsEnded = false;  // by "--"
};

struct Option;

// One option as given: the option, its name as spelt ("-n", "--copies") and
// its value.
struct Given {
  const Option& option;
  std::string spelt, value;
};

// An option of the command line.
struct Option {
  std::vector<const char*> names;  // "-P", "-d", "--printer"
  // What its value is, for the line that says it is missing ("a printer
  // name"); null when it takes none.
  const char* needs;
  PPStatus (*apply)(Reading&, const Given&);
  const char* label = nullptr;  // the name its lines give it, when not the one spelt
  const PPRecordOption* record = nullptr;  // an option that stands for fields
};

PPStatus missing(const Given& g) {
  return fail(std::string(g.option.label ? g.option.label : g.spelt) + " needs " + g.option.needs);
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

constexpr long kLastPage = 1000000000;

std::optional<PPJobSides> sidesNamed(const std::string& word) {
  if (word == "one") return PPJobSides::OneSided;
  if (word == "long") return PPJobSides::TwoSidedLongEdge;
  if (word == "short") return PPJobSides::TwoSidedShortEdge;
  return std::nullopt;
}

// "3", "2-5", "7-" (to the end) or "-4" (from the first).
std::optional<PPCliPages> pagesNamed(const std::string& text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    const std::optional<long> page = PPWholeNumber(text, 1, kLastPage);
    if (!page) return std::nullopt;
    return PPCliPages{static_cast<int>(*page), static_cast<int>(*page)};
  }
  const std::string first = text.substr(0, dash), last = text.substr(dash + 1);
  if (first.empty() && last.empty()) return std::nullopt;
  PPCliPages pages;
  if (!first.empty()) {
    const std::optional<long> n = PPWholeNumber(first, 1, kLastPage);
    if (!n) return std::nullopt;
    pages.first = static_cast<int>(*n);
  }
  if (!last.empty()) {
    const std::optional<long> n = PPWholeNumber(last, 1, kLastPage);
    if (!n || *n < pages.first) return std::nullopt;
    pages.last = static_cast<int>(*n);
  }
  return pages;
}

PPStatus help(Reading& r, const Given&) {
  r.o.help = true;
  return done();
}

PPStatus version(Reading& r, const Given&) {
  r.o.version = true;
  return done();
}

PPStatus defaults(Reading& r, const Given&) {
  r.o.defaults = true;
  return done();
}

PPStatus quiet(Reading& r, const Given&) {
  r.o.quiet = true;
  r.printing = true;
  return done();
}

PPStatus settingsFile(Reading& r, const Given& g) {
  r.o.settingsFile = g.value;
  r.record = true;
  return done();
}

PPStatus set(Reading& r, const Given& g) {
  r.o.sets.push_back(g.value);
  r.record = true;
  return done();
}

PPStatus recordOption(Reading& r, const Given& g) {
  if (PPStatus assigned = g.option.record->assign(g.spelt, g.value, r.o.sets); !assigned.ok())
    return assigned;
  r.record = true;
  return done();
}

PPStatus printer(Reading& r, const Given& g) {
  if (g.value.empty()) return missing(g);
  if (!setOnce(r.o.printer, g.value)) return fail("printer given twice, with different names");
  r.printerOrPaper = true;
  return done();
}

PPStatus paper(Reading& r, const Given& g) {
  if (g.value.empty()) return missing(g);
  if (!setOnce(r.o.paper, g.value)) return fail("paper given twice, with different names");
  r.printerOrPaper = true;
  return done();
}

PPStatus output(Reading& r, const Given& g) {
  if (g.value.empty()) return missing(g);
  r.o.output = g.value;
  return done();
}

PPStatus page(Reading& r, const Given& g) {
  const std::optional<long> n = PPWholeNumber(g.value, 1, kLastPage);
  if (!n) return fail(g.spelt + " needs a page number of 1 or more, not '" + g.value + "'");
  r.o.page = static_cast<int>(*n);
  r.o.hasPage = true;
  return done();
}

PPStatus pages(Reading& r, const Given& g) {
  const std::optional<PPCliPages> range = pagesNamed(g.value);
  if (!range)
    return fail(g.spelt + " needs FIRST-LAST, FIRST-, -LAST or one page, each 1 or more and " +
                "FIRST not past LAST, not '" + g.value + "'");
  r.o.pages = range;
  r.printing = true;
  return done();
}

PPStatus copies(Reading& r, const Given& g) {
  const std::optional<long> n = PPWholeNumber(g.value, 1, 999);
  if (!n) return fail(g.spelt + " needs a whole number from 1 to 999, not '" + g.value + "'");
  if (!setOnce(r.o.jobOptions.copies, static_cast<int>(*n)))
    return fail("copies given twice, with different counts");
  r.printing = true;
  return done();
}

PPStatus sides(Reading& r, const Given& g) {
  const std::optional<PPJobSides> named = sidesNamed(g.value);
  if (!named) return fail(g.spelt + " needs one, long or short, not '" + g.value + "'");
  if (!setOnce(r.o.jobOptions.sides, *named))
    return fail("--sides given twice, with different sides");
  r.printing = true;
  return done();
}

// --pages-per-sheet N, or -2 and -4, which name their count.
PPStatus pagesPerSheet(Reading& r, const Given& g) {
  const std::string n = g.option.needs ? g.value : g.spelt.substr(1);
  const std::optional<long> up = PPWholeNumber(n, 1, 4);
  if (!up || *up == 3) return fail("--pages-per-sheet needs 1, 2 or 4, not '" + n + "'");
  if (!setOnce(r.o.jobOptions.numberUp, static_cast<int>(*up)))
    return fail("pages per sheet given twice, with different counts");
  r.printing = true;
  return done();
}

// Every option: those of this file, then those that stand for fields.
const std::vector<Option>& allOptions() {
  static const std::vector<Option> options = [] {
    std::vector<Option> all = {
        {{"-h", "--help"}, nullptr, &help},
        {{"--version"}, nullptr, &version},
        {{"--defaults"}, nullptr, &defaults},
        {{"-q", "--quiet"}, nullptr, &quiet},
        {{"--settings"}, "a file", &settingsFile},
        {{"--set"}, "NAME=VALUE", &set},
        {{"-P", "-d", "--printer"}, "a printer name", &printer},
        {{"-M", "--paper"}, "a paper name (A4, Letter, ...)", &paper},
        {{"-o", "--output"}, "a file", &output, "-o"},
        {{"--page"}, "a number", &page},
        {{"--pages"}, "FIRST-LAST, FIRST-, -LAST or one page", &pages},
        {{"-n", "--copies"}, "a number of copies", &copies},
        {{"--sides"}, "one, long or short", &sides},
        {{"--pages-per-sheet"}, "1, 2 or 4", &pagesPerSheet},
        {{"-2"}, nullptr, &pagesPerSheet},
        {{"-4"}, nullptr, &pagesPerSheet},
    };
    for (const PPRecordOption& field : PPRecordOptions())
      all.push_back({field.names, field.value, &recordOption, nullptr, &field});
    return all;
  }();
  return options;
}

// A long option's code is this plus its place in allOptions(); a short one's
// is its letter.
constexpr int kLongCode = 256;

// The options as getopt_long takes them.
struct OptionReader {
  // "-": the other arguments come in order, as code 1; ":": a missing
  // value is reported as such, and nothing is written on standard error.
  std::string shorts = "-:";
  std::vector<option> longs;
};

const OptionReader& optionReader() {
  static const OptionReader reader = [] {
    OptionReader r;
    const std::vector<Option>& all = allOptions();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const int hasArg = all[i].needs ? required_argument : no_argument;
      for (const char* name : all[i].names) {
        if (name[1] != '-') {
          r.shorts += std::string(1, name[1]) + (all[i].needs ? ":" : "");
        } else {
          r.longs.push_back({name + 2, hasArg, nullptr, kLongCode + static_cast<int>(i)});
        }
      }
    }
    r.longs.push_back({nullptr, 0, nullptr, 0});
    return r;
  }();
  return reader;
}

// The option of a code getopt_long gives, or null.
const Option* optionOf(int code) {
  const std::vector<Option>& all = allOptions();
  if (code >= kLongCode) return &all.at(static_cast<std::size_t>(code - kLongCode));
  for (const Option& option : all)
    for (const char* name : option.names)
      if (name[1] == code && name[2] == '\0') return &option;
  return nullptr;
}

// Whether `spelt` is one of the option's names: a long option is taken by its
// whole name only, not by a beginning of it.
bool isNamed(const Option& option, const std::string& spelt) {
  return std::find(option.names.begin(), option.names.end(), spelt) != option.names.end();
}

// One option that getopt_long has read from `word`, the argument it began in.
PPStatus takeOption(Reading& r, int code, const std::string& word) {
  const bool isLong = word.rfind("--", 0) == 0;
  const int named = code == '?' || code == ':' ? optopt : code;
  const std::string spelt = isLong ? word.substr(0, word.find('=')) : std::string{'-', char(named)};
  const Option* option = named ? optionOf(named) : nullptr;
  if (!option || !isNamed(*option, spelt)) return fail("unknown option: " + spelt);
  const Given given{*option, spelt, optarg ? optarg : ""};
  if (code == '?') return fail(spelt + " takes no value");  // --flag=value
  if (code == ':') return missing(given);
  return option->apply(r, given);
}

PPStatus readArguments(const std::vector<std::string>& args, Reading& r) {
  std::vector<std::string> words = args;
  words.insert(words.begin(), "folioscope");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  const OptionReader& reader = optionReader();
  optind = 0;  // a fresh start: nothing of an earlier reading is left
  opterr = 0;
  for (;;) {
    const int at = std::max(optind, 1);  // the argument being read
    const int code = getopt_long(argc, argv.data(), reader.shorts.c_str(), reader.longs.data(),
                                 nullptr);
    if (code == -1) {
      r.optionsEnded = optind > at;  // it stepped over "--"
      break;
    }
    if (code == 1) {
      r.positional.push_back(optarg);
      continue;
    }
    if (PPStatus taken = takeOption(r, code, words[static_cast<std::size_t>(at)]); !taken.ok())
      return taken;
  }
  for (int i = optind; i < argc; ++i) r.positional.push_back(words[static_cast<std::size_t>(i)]);
  return done();
}

// The command and its files, from the arguments that are no options.
PPStatus takeCommand(Reading& r) {
  std::vector<std::string>& positional = r.positional;
  if (!positional.empty()) {
    if (!isCommand(positional[0])) return fail("unknown command: " + PPShownName(positional[0]));
    r.o.command = positional[0];
    positional.erase(positional.begin());
  }
  const CommandRules rules = rulesOf(r.o.command);
  if (positional.size() > rules.files)
    return fail("unexpected argument: " + PPShownName(positional[rules.files]));
  r.o.files = positional;
  if (r.o.files.empty() && rules.standardInput) r.o.files.push_back("-");
  return done();
}

// Each option given is one the command takes.
PPStatus checkTaken(const Reading& r) {
  const PPCliOptions& o = r.o;
  const CommandRules rules = rulesOf(o.command);
  const std::string& c = o.command;
  if (!o.output.empty() && !rules.output) return fail(c + " takes no -o");
  if (o.hasPage && !rules.page) return fail(c + " takes no --page");
  if (!o.printer.empty() && !rules.printer) return fail(c + " takes no --printer");
  if (!o.paper.empty() && !rules.paper) return fail(c + " takes no --paper");
  if (o.defaults && !rules.defaults) return fail(c + " takes no --defaults");
  if (o.quiet && !rules.printing) return fail(c + " takes no --quiet");
  if (o.pages && !rules.printing) return fail(c + " takes no --pages");
  if (!o.jobOptions.empty() && !rules.printing)
    return fail(c + " takes no --copies, --sides or --pages-per-sheet");
  if (r.record && !rules.record) return fail(c + " takes no settings options");
  return done();
}

// The options that need or exclude each other.
PPStatus checkTogether(PPCliOptions& o) {
  if (o.defaults && !o.settingsFile.empty())
    return fail("--defaults and --settings exclude each other");
  if (o.command == "print" && o.files.size() > 1 && !o.output.empty())
    return fail("-o takes the job of one FILE; print several to a printer");
  if (o.command != "render") return done();
  if (!o.hasPage) return fail("render needs --page N");
  if (o.output.empty()) return fail("render needs -o OUT.png, OUT.bmp or OUT.jpg");
  const std::string ext = std::filesystem::path(o.output).extension().string();
  if (o.output == "-") o.image = PPImageKind::Png;  // standard output
  else if (ext == ".png" || ext == ".PNG") o.image = PPImageKind::Png;
  else if (ext == ".bmp" || ext == ".BMP") o.image = PPImageKind::Bmp;
  else if (ext == ".jpg" || ext == ".jpeg" || ext == ".JPG") o.image = PPImageKind::Jpeg;
  else return fail("render writes .png, .bmp or .jpg, not " + PPShownName(o.output));
  return done();
}

// Each NAME=VALUE names a field and gives it a value it takes.
PPStatus checkSets(const PPCliOptions& o) {
  PPSettings scratch{};
  for (const std::string& assignment : o.sets)
    if (const PPSetResult result = PPApplySetting(scratch, assignment); result != PPSetResult::Set)
      return fail(PPSetRefusal(result, assignment));
  return done();
}

// The options against the command (the host window's takes none).
PPStatus checkCommand(Reading& r) {
  PPCliOptions& o = r.o;
  if (o.command.empty()) {
    if (r.record || r.printing || r.printerOrPaper || !o.output.empty() || o.hasPage ||
        o.defaults || r.optionsEnded)
      return fail("options need a command (see --help)");
    return done();
  }
  if (PPStatus taken = checkTaken(r); !taken.ok()) return taken;
  if (PPStatus together = checkTogether(o); !together.ok()) return together;
  return checkSets(o);
}

}  // namespace

PPStatus PPParseCommandLine(const std::vector<std::string>& args, PPCliOptions& options) {
  Reading r;
  if (PPStatus read = readArguments(args, r); !read.ok()) return read;
  if (!r.o.help && !r.o.version) {
    if (PPStatus command = takeCommand(r); !command.ok()) return command;
    if (PPStatus checked = checkCommand(r); !checked.ok()) return checked;
  }
  options = std::move(r.o);
  return done();
}
