// Requests of common dialogs and message boxes, and the replaceable
// responder that answers them instead of showing them (tests, headless use).
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_handles.h"
#include "engine/scoped_value.h"
#include "printing/queue_job.h"

enum class PPDialogKind { OpenFile, SaveFile, Font, Colour, MessageBox, Print };

struct PPFileFilter {
  std::string description;  // "Text files"
  std::string pattern;      // "*.txt;*.log"
};

// A printer, the paper it prints on and the options of its jobs.
struct PPPrintChoice {
  std::string printer;  // empty: cancelled
  std::string paper;    // as the printer names it; empty: its own default
  PPQueueJobOptions options;  // copies, sides and pages per sheet
};

struct PPFontChoice {
  std::string face;  // empty: cancelled
  int points = 0;    // whole points
  int32_t style = 0;  // PPFontStyle bits
};

enum class PPMessageButtons { Ok, YesNo, YesNoCancel };
enum class PPMessageIcon { None, Information, Exclamation, Question };

// Answers of message boxes.
constexpr int kPPAnswerOk = 1;
constexpr int kPPAnswerCancel = 2;
constexpr int kPPAnswerYes = 6;
constexpr int kPPAnswerNo = 7;

struct PPDialogRequest {
  PPDialogKind kind = PPDialogKind::MessageBox;
  PPHandle owner = 0;
  QPoint offset;  // from the owner window's top left corner
  std::string title;
  std::string text;  // message box
  // File dialogs.
  std::string folder;
  std::string name;
  std::string defaultExtension;
  std::vector<PPFileFilter> filters;
  // Font dialog: the initial font, and whether the dialog opens without
  // its lower part (effects and writing systems).
  PPFontChoice font;
  bool reduced = false;
  // Colour dialog.
  int32_t colour = 0;
  std::array<int32_t, 16> customColours{};
  // Message box.
  PPMessageButtons buttons = PPMessageButtons::Ok;
  PPMessageIcon icon = PPMessageIcon::None;
  // Print dialog: the choice it starts from.
  PPPrintChoice print;
};

struct PPDialogAnswer {
  std::string path;              // file dialogs; empty: cancelled
  PPFontChoice font;             // font dialog; empty face: cancelled
  int32_t colour = -1;           // colour dialog; -1: cancelled
  int button = kPPAnswerCancel;  // message box
  PPPrintChoice print;           // print dialog; empty printer: cancelled
};

using PPDialogResponder = std::function<PPDialogAnswer(const PPDialogRequest&)>;

// Installs a responder that every common dialog and message box asks
// instead of showing, while the scope lives; an empty one brings the real
// dialogs back meanwhile. The responder it replaced comes back at its end.
class PPDialogResponderScope {
 public:
  explicit PPDialogResponderScope(PPDialogResponder responder);

 private:
  PPScopedValue<PPDialogResponder> responder_;
};

// The responder's answer, or nothing when none is installed.
std::optional<PPDialogAnswer> PPAskResponder(const PPDialogRequest& request);
