#include "cli/cli_commands.h"

#include <unistd.h>

#include <QFileInfo>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/settings_text.h"
#include "compose/printer.h"
#include "dialogs/dialog_responder.h"
#include "engine/pagination.h"
#include "engine/program_folder.h"
#include "engine/text_file.h"
#include "engine/utf8.h"
#include "output/page_export.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_entry.h"

namespace {

namespace fs = std::filesystem;

// A failure that ends the command: its exit status and its one line.
struct CliError {
  int status;
  std::string message;
};

int report(const CliError& e) {
  std::fprintf(stderr, "folioscope: %s\n", e.message.c_str());
  return e.status;
}

bool setsField(const PPCliOptions& o, const std::string& name) {
  for (const std::string& s : o.sets)
    if (s.rfind(name + "=", 0) == 0) return true;
  return false;
}

// The record of a command: fresh, or from --settings, with every --set applied.
PPSettings recordOf(const PPCliOptions& o, bool missingFileIsFresh) {
  PPHostContext host;
  host.programFolder = PPProgramFolder();
  PPSettings s = PPDefaultSettings(host);
  if (!o.settingsFile.empty()) {
    std::error_code ec;
    const bool exists = fs::exists(o.settingsFile, ec);
    if (exists && !fs::is_regular_file(o.settingsFile, ec))
      throw CliError{1, "not a settings file: " + o.settingsFile};
    if (exists && !PPLoadSettingsFile(s, o.settingsFile))
      throw CliError{1, "cannot read settings file: " + o.settingsFile};
    if (!exists && !missingFileIsFresh)
      throw CliError{1, "no such settings file: " + o.settingsFile};
  }
  for (const std::string& assignment : o.sets) {
    const std::string name = assignment.substr(0, assignment.find('='));
    switch (PPApplySetting(s, assignment)) {
      case PPSetResult::Set: break;
      case PPSetResult::UnknownField: throw CliError{2, "unknown field: " + name};
      case PPSetResult::BadValue:
        throw CliError{2, "bad value for " + name + ": " + assignment.substr(name.size() + 1)};
      case PPSetResult::Malformed: throw CliError{2, "--set needs NAME=VALUE, not '" + assignment + "'"};
    }
  }
  if (!o.printer.empty()) {
    const auto names = PPPrinter::availableNames();
    if (std::find(names.begin(), names.end(), o.printer) == names.end())
      throw CliError{1, "printer not available: " + o.printer};
    PPStoreText(s.PPPrinterName, o.printer);
  }
  return s;
}

// The document of a command, and FILE as the record's file name unless
// --set named one.
std::string documentOf(const PPCliOptions& o, PPSettings& s) {
  if (!o.hasFile) return {};
  if (o.file == "-") {
    std::ostringstream bytes;
    bytes << std::cin.rdbuf();
    std::string raw = bytes.str();
    if (!PPIsValidUtf8(raw)) raw = PPWindows1252ToUtf8(raw);
    return PPLoneLineFeedsToCrLf(raw);
  }
  std::string text;
  if (!PPReadTextFile(o.file, text)) throw CliError{1, "cannot read " + o.file};
  if (!setsField(o, "PPFileName"))
    PPStoreText(s.PPFileName, QFileInfo(QString::fromStdString(o.file)).absoluteFilePath().toStdString());
  return text;
}

// While it lives, message boxes become lines on standard error; the last
// one is kept.
struct MessagesToStderr {
  std::string last;
  PPDialogResponderScope responder{[this](const PPDialogRequest& r) {
    if (r.kind == PPDialogKind::MessageBox) {
      last = r.text;
      std::fprintf(stderr, "folioscope: %s\n", r.text.c_str());
    }
    PPDialogAnswer answer;
    answer.button = kPPAnswerOk;
    return answer;
  }};
};

int runSettings(const PPCliOptions& o) {
  const PPSettings s = recordOf(o, false);
  if (!o.output.empty()) {
    if (!PPSaveSettingsFile(s, o.output)) throw CliError{1, "cannot write " + o.output};
    return 0;
  }
  const std::string text = PPSettingsText(s);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int runPrint(const PPCliOptions& o) {
  PPSettings s = recordOf(o, false);
  std::string text = documentOf(o, s);
  std::string out;
  if (!o.output.empty()) {
    if (PPPdfPrinterHidden()) throw CliError{1, std::string("printer not available: ") + kPPPdfPrinterName};
    out = fs::absolute(o.output).string();
    PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  }
  const PPPdfOutputScope pdfOutput(out);
  s.PPQuietMode = 1;
  PPQuietProgress onTerminal;
  if (isatty(STDERR_FILENO)) {
    onTerminal = [](int32_t page, int32_t pages) {
      std::fprintf(stderr, "\rprinting page %d of %d", page, pages);
      if (page == pages) std::fprintf(stderr, "\n");
    };
  }
  const PPQuietProgressScope progress(std::move(onTerminal));
  MessagesToStderr messages;
  Folioscope(s, text);
  if (!messages.last.empty()) return 1;
  if (!out.empty() && !fs::exists(out)) throw CliError{1, "cannot write " + o.output};
  return 0;
}

int runRender(const PPCliOptions& o) {
  const std::string ext = fs::path(o.output).extension().string();
  bool (*exporter)(PPComposeState&, const std::string&) = nullptr;
  if (ext == ".png" || ext == ".PNG") exporter = &PPExportPagePngTo;
  if (ext == ".bmp" || ext == ".BMP") exporter = &PPExportPageBmpTo;
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".JPG") exporter = &PPExportPageJpgTo;
  if (!exporter) throw CliError{2, "render writes .png, .bmp or .jpg, not " + o.output};
  PPSettings s = recordOf(o, false);
  const std::string text = documentOf(o, s);
  MessagesToStderr messages;
  PPPreviewRun* run = PPStartPreviewRun(s, text);
  if (!run) return 1;
  const int32_t pages = run->engine.PPMaxPages;
  if (o.page > pages) {
    PPDiscardPreviewRun();
    throw CliError{1, "page " + std::to_string(o.page) + " is beyond the last page, " +
                          std::to_string(pages)};
  }
  run->engine.PPCurrentPage = o.page;
  PPComposePage(*run);
  const bool written = exporter(run->draw, o.output);
  PPDiscardPreviewRun();
  if (!written) throw CliError{1, "cannot write " + o.output};
  return 0;
}

int runLines(const PPCliOptions& o) {
  PPSettings s = recordOf(o, false);
  const std::string text = documentOf(o, s);
  MessagesToStderr messages;
  PPPreviewRun* run = PPStartPreviewRun(s, text);
  if (!run) return 1;
  const std::string lines = PPJoinLines(run->engine.PPLines);
  PPDiscardPreviewRun();
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int runPreview(const PPCliOptions& o) {
  PPSettings s = recordOf(o, true);
  std::string text = documentOf(o, s);
  Folioscope(s, text);
  if (!o.settingsFile.empty() && !PPSaveSettingsFile(s, o.settingsFile))
    throw CliError{1, "cannot write settings file: " + o.settingsFile};
  return 0;
}

}  // namespace

bool PPCommandShowsWindows(const std::string& command) {
  return command.empty() || command == "preview";
}

int PPRunCliCommand(const PPCliOptions& o) {
  try {
    if (o.command == "settings") return runSettings(o);
    if (o.command == "print") return runPrint(o);
    if (o.command == "render") return runRender(o);
    if (o.command == "lines") return runLines(o);
    if (o.command == "preview") return runPreview(o);
    return report({2, "unknown command: " + o.command});
  } catch (const CliError& e) {
    return report(e);
  } catch (const std::exception& e) {
    return report({1, e.what()});
  }
}
