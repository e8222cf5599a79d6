/*
 * Runs the font, colour and image file dialogs for the page setup and stores what was chosen in
 * its working copy. The three font pickers share one helper and differ only in the fields they
 * hand it. The colour picker returns its value instead, and leaves storing it to the caller.
 */
#include "page_setup/pickers.h"

#include <array>
#include <filesystem>
#include <string>

#include "dialogs/common_dialogs.h"
#include "dialogs/translation.h"
#include "engine/number_forms.h"
#include "engine/program_folder.h"
#include "engine/text_file.h"

namespace {

constexpr int kFontAndFileOffset = 100;
constexpr int kColourOffset = 200;

PPHandle owner(const PPSetupState& setup) { return setup.run->ui.dialog; }

// The face is taken as a reference to the array, not as a pointer, so its size stays known when
// the new name is stored.
void pickFont(PPSetupState& setup, char (&face)[kPPPathField], float& size, int32_t& style) {
  PPFontChoice initial;
  initial.face = std::string(PPReadText(face));
  initial.points = PPRound(size);
  initial.style = style;
  const PPFontChoice chosen = PPFontDialog(owner(setup), kFontAndFileOffset, kFontAndFileOffset,
                                           initial, true);
  // An empty face means the dialog was cancelled; leaving here keeps face, size and style
  // unchanged together.
  if (chosen.face.empty()) return;
  PPStoreText(face, chosen.face);
  size = static_cast<float>(chosen.points);
  style = chosen.style;
}

}  // namespace

void PPPickBodyFont(PPSetupState& setup) {
  PPSettings& s = setup.PPSetupCopy;
  pickFont(setup, s.PPBodyFontName, s.PPBodyFontSize, s.PPBodyFontStyle);
}

void PPPickHeaderFont(PPSetupState& setup) {
  // The choice reaches the working copy only through the band's members, so these must refer to
  // its fields and not copy them.
  PPBand band = PPHeaderBand(setup.PPSetupCopy);
  pickFont(setup, band.FontName, band.FontSize, band.FontStyle);
}

void PPPickFooterFont(PPSetupState& setup) {
  PPBand band = PPFooterBand(setup.PPSetupCopy);
  pickFont(setup, band.FontName, band.FontSize, band.FontStyle);
}

int32_t PPPickColor(PPSetupState& setup, int32_t colour) {
  const std::array<int32_t, 16> custom{};  // all black, not kept between picks
  const int32_t chosen = PPColourDialog(owner(setup), kColourOffset, kColourOffset, colour, custom);
  // Only a negative value means cancelled; 0 is a real choice, black.
  return chosen < 0 ? colour : chosen;
}

void PPPickImageFile(PPSetupState& setup, char (&field)[kPPPathField], std::string_view title) {
  const std::string current(PPReadText(field));
  // A file that exists is passed with its full name as the starting place; otherwise the dialog
  // starts in the program's folder.
  const std::string folder = PPIsRegularFile(current) ? current : PPProgramFolder();
  const std::string chosen =
      PPOpenFileDialog(owner(setup), kFontAndFileOffset, kFontAndFileOffset, title, folder,
                       {{PPText::tr("Images (.bmp,.jpg,.gif,.png)").toStdString(),
                         "*.bmp;*.jpg;*.gif;*.png"}},
                       current, "");
  if (!chosen.empty()) PPStoreText(field, chosen);
}
