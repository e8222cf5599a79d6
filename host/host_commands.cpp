/*
 * Carries out the host window's commands on the shared HostState. HostCommand picks the action
 * from the command number, and the actions move data between the window's controls, the settings
 * record and the document text. A preview first gathers the controls into the record, then runs
 * Folioscope, then settles the file name. That name is held twice, in HostFileName and in the
 * record's PPFileName, and HostSyncFileName brings the two together after each preview.
 */
#include "host/host_commands.h"

#include "dialogs/common_dialogs.h"
#include "dialogs/control_properties.h"
#include "dialogs/message_box.h"
#include "dialogs/shell_open.h"
#include "dialogs/translation.h"
#include "engine/graphics_objects.h"
#include "engine/number_forms.h"
#include "engine/text_file.h"
#include "engine/version.h"
#include "host/host_ids.h"
#include "host/host_samples.h"
#include "output/file_chooser.h"
#include "preview_dialog/folioscope.h"

namespace {

// Only marked for translation here; HostShowFileName translates it at each use.
constexpr const char* kNoFileName = QT_TRANSLATE_NOOP("PPText", "<no filename specified>");

}  // namespace

std::string HostCaption() {
  return PPText::tr("Folioscope Demo  v%1").arg(QString::fromLatin1(kPPVersion)).toStdString();
}

std::string HostCountCaption() {
  //: The number begins with a blank.
  const QString count = PPText::tr("GDI Count: %1")
                            .arg(QString::fromStdString(PPNumberText(PPGraphicsObjectCount())));
  return HostCaption() + "     " + count.toStdString();
}

void HostCommand(HostState& host, int commandWord) {
  // The high bits are dropped before the comparison: 0x101FB becomes 0x1FB, which is 507,
  // HostIdOpen.
  switch (commandWord & 0xFFFF) {
    case HostIdOpen:
      HostOpenFile(host);
      break;
    case HostIdPreview:
      HostPreview(host, 0);
      break;
    case HostIdSample:
      HostNextSample(host);
      break;
    case HostIdQuiet:  // the preview, as Preview: the host never prints quietly
      HostPreview(host, 0);
      break;
    case HostIdAutoPreview:
      // Flips the lowest bit alone, so 0 and 1 alternate. HostStartUp sets the button from the
      // same value, which is what keeps the two in step.
      host.HostAutoPreview ^= 1;  // the check button shows the state by itself
      break;
    case HostIdHelp:
      (void)PPShellOpen(PPHelpAddress());  // a help page that can't open says nothing
      break;
    default:
      break;
  }
}

void HostPreview(HostState& host, int32_t quietMode) {
  // The caption is set before and after the preview, so the title shows how the object count
  // stands at both moments.
  PPSetText(host.window, HostCountCaption());
  HostUpdateSettings(host);
  // Has to follow HostUpdateSettings, which puts the quiet mode back to 0.
  host.HostSettings.PPQuietMode = quietMode;
  Folioscope(host.HostSettings, host.HostText);
  host.HostSettings.PPQuietMode = 0;  // the quiet path hands the record back unchanged
  HostSyncFileName(host);
  PPSetText(host.window, HostCountCaption());
}

void HostNextSample(HostState& host) {
  // The number moves on before the text is shown: from 0 the first press gives sample 1, and from
  // 3 it returns to sample 0.
  host.HostSampleNumber = HostNextSampleNumber(host.HostSampleNumber);
  PPSetText(HostControl(host, HostIdTextBox), HostSampleText(host.HostSampleNumber));
  host.HostFileName.clear();
  HostShowFileName(host);
}

void HostOpenFile(HostState& host) {
  const std::string chosen =
      PPOpenFileDialog(host.window, 100, 100, "", PPStartFolderFor(host.HostFileName, host.paths.programFolder),
                       {{PPText::tr("Text Files (*.bas, *.txt, *.inc)").toStdString(),
                         "*.bas;*.inc;*.txt"}},
                       host.HostFileName, "");
  // With no file chosen, the name, the text box and the status bar stay as they were.
  if (chosen.empty()) return;
  // The name is stored first because HostLoadFile and HostShowFileName both read it from the
  // state.
  host.HostFileName = chosen;
  HostLoadFile(host);
  HostShowFileName(host);
}

void HostLoadFile(HostState& host) {
  std::string text;
  (void)PPReadTextFile(host.HostFileName, text);  // empty when it can't be read
  PPSetText(HostControl(host, HostIdTextBox), text);
}

void HostUpdateSettings(HostState& host) {
  PPSettings& s = host.HostSettings;
  s.PPQuietMode = 0;
  s.PPParentWindow = host.window;
  s.PPQuietFrom = PPIntFromText(PPGetText(HostControl(host, HostIdQuietFrom)));
  s.PPQuietTo = PPIntFromText(PPGetText(HostControl(host, HostIdQuietTo)));
  host.HostText = PPGetText(HostControl(host, HostIdTextBox));
}

void HostSyncFileName(HostState& host) {
  PPSettings& s = host.HostSettings;
  const std::string recorded(PPReadText(s.PPFileName));
  if (recorded == host.HostFileName) return;
  const int answer =
      PPMessageBox(host.window,
                   PPText::tr("FileName has changed. Accept change and update TextBox?")
                       .toStdString(),
                   PPText::tr("File Name Changed").toStdString(), PPMessageButtons::YesNo,
                   PPMessageIcon::Question);
  if (answer == kPPAnswerYes) {
    // HostLoadFile reads the file that HostFileName names, so the recorded name must be taken over
    // before it. Any other answer than Yes keeps the document and writes the host's name back over
    // the record's.
    host.HostFileName = recorded;
    HostShowFileName(host);
    HostLoadFile(host);
  } else {
    PPStoreText(s.PPFileName, host.HostFileName);
  }
}

void HostShowFileName(HostState& host) {
  PPSetText(HostControl(host, HostIdStatusBar),
            host.HostFileName.empty() ? PPTr(kNoFileName) : host.HostFileName);
}
