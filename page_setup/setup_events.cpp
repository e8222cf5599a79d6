/*
 * Turns the dialog's events into edits of the working copy and decides when that copy reaches the
 * run's record. The colour and file commands change a field of the copy and then refresh the
 * swatch or box that shows it. The record is reached through PPApplySetup, on Apply, on Save and
 * Exit, or on a Yes to the closing question. The close box and Escape share that question, while
 * the Cancel button ends the dialog without asking.
 */
#include "page_setup/setup_events.h"

#include <string>

#include "dialogs/control_properties.h"
#include "dialogs/dialog_window.h"
#include "dialogs/message_box.h"
#include "dialogs/translation.h"
#include "page_setup/pickers.h"
#include "page_setup/setup_apply.h"
#include "page_setup/setup_ids.h"
#include "page_setup/setup_layout.h"
#include "preview_dialog/output_commands.h"

namespace {

void showText(const PPSetupState& setup, int boxId, const char (&field)[kPPPathField]) {
  PPSetText(PPControl(setup.dialog, boxId), PPReadText(field));
}

void pickImage(PPSetupState& setup, char (&field)[kPPPathField], const QString& title,
               int boxId) {
  PPPickImageFile(setup, field, title.toStdString());
  // The box has to follow the field, because closing reads the controls again before it compares.
  showText(setup, boxId, field);
}

void pickDocument(PPSetupState& setup) {
  const std::string chosen = PPPickTextFile(*setup.run);
  // An empty path means nothing was chosen, so the field and its box keep what they had.
  if (chosen.empty()) return;
  PPStoreText(setup.PPSetupCopy.PPFileName, chosen);
  showText(setup, PPIdFileNameBox, setup.PPSetupCopy.PPFileName);
}

// The close box: no question without a change; Yes commits as "Apply" does.
int closeRequest(PPSetupState& setup) {
  // Typing and ticking raise no edit of the copy here, so the controls are read first; without
  // this the comparison would miss those changes.
  PPReadSetupControls(setup);
  if (PPSettingsEqual(setup.PPSetupCopy, setup.run->engine.settings)) return 0;
  const int answer =
      PPMessageBox(setup.dialog, PPText::tr("Changes not saved. Save changes?!").toStdString(),
                   PPText::tr("Exit Setup Dialog").toStdString(), PPMessageButtons::YesNoCancel,
                   PPMessageIcon::Question);
  if (answer == kPPAnswerCancel) return 1;
  // A No also ends in 0: the dialog closes and the record stays as it is.
  if (answer == kPPAnswerYes) PPApplySetup(setup);
  return 0;
}

// Escape: the close box's question, and the dialog ends unless the
// answer keeps it open.
void escape(PPSetupState& setup) {
  if (closeRequest(setup) == 0) PPEndDialog(setup.dialog);
}

}  // namespace

void PPRunSetupCommand(PPSetupState& setup, int id) {
  PPSettings& copy = setup.PPSetupCopy;
  switch (id) {
    case PPIdTextColorSwatch:
      copy.PPTextColor = PPPickColor(setup, copy.PPTextColor);
      PPShowSwatchColour(setup, id, copy.PPTextColor);
      break;
    case PPIdBGColorSwatch:
      copy.PPBGColor = PPPickColor(setup, copy.PPBGColor);
      PPShowSwatchColour(setup, id, copy.PPBGColor);
      break;
    case PPIdBodyFontButton: PPPickBodyFont(setup); break;
    case PPIdHeaderFontButton: PPPickHeaderFont(setup); break;
    case PPIdFooterFontButton: PPPickFooterFont(setup); break;
    case PPIdFileNameButton: pickDocument(setup); break;
    case PPIdBGImageButton:
      pickImage(setup, copy.PPBGImageFile, PPText::tr("Select Background Image"), PPIdBGImageBox);
      break;
    case PPIdHeaderImageButton:
      pickImage(setup, copy.PPHeaderImage, PPText::tr("Select Header Image"), PPIdHeaderImageBox);
      break;
    case PPIdFooterImageButton:
      pickImage(setup, copy.PPFooterImage, PPText::tr("Select Footer Image"), PPIdFooterImageBox);
      break;
    case PPIdApply: PPApplySetup(setup); break;
    case PPIdSaveAndExit:
      PPApplySetup(setup);
      PPEndDialog(setup.dialog);
      break;
    case PPIdSetupCancel: PPEndDialog(setup.dialog); break;
    default: break;
  }
}

int PPSetupEventProc(PPSetupState& setup, const PPDialogEvent& event) {
  switch (event.kind) {
    case PPEventKind::Init: PPFillSetupControls(setup); break;
    case PPEventKind::Command:
      // Escape arrives as a command with this id, separate from the Cancel button's
      // PPIdSetupCancel, and so gets the question.
      if (event.id == kPPIdCancel)
        escape(setup);
      else
        PPRunSetupCommand(setup, event.id);
      break;
    // Nothing is ended here, unlike in escape(): returning 0 lets the close go ahead.
    case PPEventKind::Close: return closeRequest(setup);
    default: break;
  }
  return 0;
}
