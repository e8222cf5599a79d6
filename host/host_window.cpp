/*
 * Builds the host window and answers its events. HostCreateWindow makes the controls and
 * HostProcOf ties the callback to one HostState; the Init event then runs HostStartUp, which needs
 * those controls to exist. Toolbar commands go on to HostCommand, while work that has to wait for
 * the current event is posted and comes back as a User event. Destroy writes the options and the
 * settings record, the latter to the path that start-up settled.
 */
#include "host/host_window.h"

#include <algorithm>

#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_window.h"
#include "dialogs/text_controls.h"
#include "dialogs/toolbar.h"
#include "dialogs/translation.h"
#include "engine/number_forms.h"
#include "engine/text_file.h"
#include "host/host_commands.h"
#include "host/host_ids.h"
#include "host/host_options.h"
#include "host/host_paths.h"
#include "host/host_samples.h"

namespace {

constexpr int kTextBoxStyle = PPCtlMultiLine | PPCtlBorder | PPCtlVScroll | PPCtlAutoVScroll |
                              PPCtlWantReturn | PPCtlTabStop;

// Icons in image-list order: image numbers 1 to 6.
const char* const kImages[6] = {"logo", "mquiet", "mhelp", "mauto", "mopen", "msample"};

// The third value is an image number counted from 1 in kImages: Open has 5, which is "mopen".
// Reordering the images means renumbering these rows. Captions are marked here and translated when
// the buttons are added.
const PPToolButtonRow kButtons[7] = {
    {QT_TRANSLATE_NOOP("PPText", "Open"), HostIdOpen, 5, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Preview"), HostIdPreview, 1, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Quiet"), HostIdQuiet, 2, PPToolButtonKind::Button},
    {QT_TRANSLATE_NOOP("PPText", "Sample"), HostIdSample, 6, PPToolButtonKind::Button},
    {nullptr, 0, 0, PPToolButtonKind::Separator},
    {QT_TRANSLATE_NOOP("PPText", "AutoPreview"), HostIdAutoPreview, 4,
     PPToolButtonKind::CheckButton},
    {QT_TRANSLATE_NOOP("PPText", "Help"), HostIdHelp, 3, PPToolButtonKind::Button},
};

// Keeps 10 free at the left and right, 110 above for the toolbar and fields, and 30 below: a
// client area of 500 by 400 gives a box of 480 by 260. In a very small window the size stops at 0
// instead of turning negative.
void resizeTextBox(HostState& host, int clientW, int clientH) {
  PPMoveControl(HostControl(host, HostIdTextBox), 10, 110, std::max(0, clientW - 20),
                std::max(0, clientH - 140));
}

}  // namespace

// Ending the window here, in the destructor's body, matters because the Destroy event still uses
// the state's members, which go only afterwards. A window that is already gone is passed over.
HostState::~HostState() {
  if (PPWidget(window)) PPEndDialog(window);
}

PPHandle HostControl(const HostState& host, int id) { return PPControl(host.window, id); }

PPHandle HostCreateWindow(HostState& host) {
  // The handle is stored at once, since HostBuildToolbar and HostControl reach the window through
  // the state.
  host.window = PPNewDialog(0, HostCaption(), 100, 100, 500, 400, kPPStyleOverlapped);
  PPSetDialogIcon(host.window, "logo");
  HostBuildToolbar(host);
  PPAddControl(PPControlKind::Label, host.window, HostIdSampleLabel,
               PPText::tr("Sample Text:").toStdString(), 10, 90, 110, 20);
  // This size is provisional; resizeTextBox replaces it at each Size event.
  PPAddControl(PPControlKind::TextBox, host.window, HostIdTextBox, "", 10, 110, 250, 250,
               kTextBoxStyle);
  PPAddControl(PPControlKind::Label, host.window, HostIdRangeLabel,
               PPText::tr("Quiet Print Range:").toStdString(), 10, 60, 110, 20);
  // The "1" and "2" given to these fields are what HostStartUp reads as the quiet range for the
  // default record.
  PPAddControl(PPControlKind::TextBox, host.window, HostIdQuietFrom, "1", 130, 60, 30, 20);
  PPAddControl(PPControlKind::TextBox, host.window, HostIdQuietTo, "2", 170, 60, 30, 20);
  PPAddControl(PPControlKind::StatusBar, host.window, HostIdStatusBar, "", 0, 0, 0, 0);
  return host.window;
}

void HostBuildToolbar(HostState& host) {
  host.imageList = PPNewImageList(10);
  // The order of adding fixes the image numbers that the button rows use.
  for (const char* name : kImages) host.imageList->add(name);
  const PPHandle toolbar = PPAddControl(PPControlKind::Toolbar, host.window, HostIdToolbar, "",
                                        0, 0, 0, 0, PPCtlFlat | PPCtlTooltips);
  PPToolbarSetImageList(toolbar, *host.imageList);
  PPToolbarAddButtons(toolbar, kButtons, [](const PPToolButtonRow& b) { return PPTr(b.caption); });
}

void HostStartUp(HostState& host) {
  // Comes first because the settings file's path, read below and written again on Destroy, is
  // settled here.
  host.files = HostPrepareFiles(host.paths);

  PPHostContext context;
  context.programFolder = host.paths.programFolder;
  context.parentWindow = host.window;
  context.quietFrom = PPIntFromText(PPGetText(HostControl(host, HostIdQuietFrom)));
  context.quietTo = PPIntFromText(PPGetText(HostControl(host, HostIdQuietTo)));
  host.HostSettings = HostLoadSettings(context, host.files.settingsFile);

  // Must precede the rest of start-up: the button state, the document, the status bar and the
  // posted preview depend on the AutoPreview flag, file name and sample number it reads.
  HostOptions(host, HostOptionsAction::Get);

  PPToolbarSetButtonState(HostControl(host, HostIdToolbar), HostIdAutoPreview,
                          PPToolEnabled | (host.HostAutoPreview ? PPToolPressed : 0));

  host.font = std::make_unique<PPFont>("Tahoma", 10.0, 0);
  // Relies on ids 500 to 506 being consecutive and all naming controls; the toolbar's commands
  // start at 507 and are no controls of their own. The state owns the font, so it lasts as long as
  // the state.
  for (int id = HostIdToolbar; id <= HostIdSampleLabel; ++id)
    PPSetControlFont(HostControl(host, id), *host.font);

  // With no file name, or one whose file is gone, the box shows the sample with the saved number.
  if (PPIsRegularFile(host.HostFileName))
    HostLoadFile(host);
  else
    PPSetText(HostControl(host, HostIdTextBox), HostSampleText(host.HostSampleNumber));

  // Posted, so that it is handled after start-up has returned and the focus set below is in place.
  PPPostMessage(host.window, kHostMsgSelectNothing);
  HostShowFileName(host);
  // The text box is the window's first stop, before the toolbar's.
  PPSetFocus(HostControl(host, HostIdTextBox));
  if (host.HostAutoPreview) PPPostMessage(host.window, kHostMsgPreview);
}

std::string HostToolTipText(int id) {
  struct Tip {
    int id;
    const char* text;
  };
  static const Tip kTips[] = {
      {HostIdOpen, QT_TRANSLATE_NOOP("PPText", "Open New Files")},
      {HostIdPreview, QT_TRANSLATE_NOOP("PPText", "Display Print Preview Dialog")},
      {HostIdQuiet, QT_TRANSLATE_NOOP("PPText",
                                      "Print Page Range Without Displaying Print Preview Dialog")},
      {HostIdSample, QT_TRANSLATE_NOOP("PPText", "Cycle Through 3 Different Text Samples")},
      {HostIdAutoPreview,
       QT_TRANSLATE_NOOP("PPText", "Open Folioscope Automatically When App Starts")},
      {HostIdHelp, QT_TRANSLATE_NOOP("PPText", "Open Online Help Page")},
  };
  for (const Tip& tip : kTips)
    if (tip.id == id) return PPTr(tip.text);
  return {};
}

int HostDialogProc(HostState& host, const PPDialogEvent& event) {
  switch (event.kind) {
    case PPEventKind::Init:
      HostStartUp(host);
      break;
    case PPEventKind::Command:
      HostCommand(host, event.id);
      break;
    case PPEventKind::Notify:
      // The range test holds only while the command ids run without a gap from HostIdOpen to
      // HostIdHelp, 507 to 512. The text is handed back through the event's pointer, so a null one
      // is skipped.
      if (event.notify == PPNotifyCode::TooltipText && event.text && event.id >= HostIdOpen &&
          event.id <= HostIdHelp)
        *event.text = HostToolTipText(event.id);
      break;
    case PPEventKind::Size:
      resizeTextBox(host, event.width, event.height);
      break;
    case PPEventKind::FocusIn:
      PPPostMessage(host.window, kHostMsgSelectNothing);
      break;
    case PPEventKind::User:
      if (event.code == kHostMsgPreview) HostPreview(host, 0);
      // The start of -1 asks for no selection at all, not for a range.
      if (event.code == kHostMsgSelectNothing) PPSelectText(HostControl(host, HostIdTextBox), -1, 0);
      break;
    case PPEventKind::Destroy:
      // Runs while the window can still be asked for its placement, which the options include.
      HostOptions(host, HostOptionsAction::Save);
      // Written through a temporary file: when that fails the previous file
      // stays whole, and there is no one left to tell.
      (void)PPSaveSettingsFile(host.HostSettings, host.files.settingsFile);
      break;
    default:
      break;
  }
  return 0;
}

PPDialogProc HostProcOf(HostState& host) {
  // The callback holds a plain pointer, so the state must outlive it. HostState can't be copied or
  // moved, which keeps the address valid for its whole life.
  HostState* h = &host;
  return [h](PPHandle, const PPDialogEvent& event) { return HostDialogProc(*h, event); };
}
