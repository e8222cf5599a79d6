// The page setup's pickers: three fonts, a colour and an image file. Each
// shows one common dialog owned by the preview dialog and changes only the
// working copy; a cancelled dialog changes nothing.
#pragma once

#include <cstdint>
#include <string_view>


#include "engine/settings.h"
#include "page_setup/setup_state.h"

// The font pickers show the reduced font dialog: family, style, size and
// sample.
void PPPickBodyFont(PPSetupState& setup);
void PPPickHeaderFont(PPSetupState& setup);
void PPPickFooterFont(PPSetupState& setup);

// The chosen colour, or `colour` itself when the dialog is cancelled.
int32_t PPPickColor(PPSetupState& setup, int32_t colour);

// Chooses an image file for `field`, a file-name field of the working copy.
void PPPickImageFile(PPSetupState& setup, char (&field)[kPPPathField], std::string_view title);
