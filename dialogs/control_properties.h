// What every control shows and how it takes input: text, check state,
// focus, font, colours and whether it is enabled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/dialog_handles.h"

class PPFont;

// Text, UTF-8: a dialog's caption, a control's caption or contents. A
// multi-line text box gives its lines joined by CR LF and takes CR LF or LF.
void PPSetText(PPHandle handle, std::string_view text);
std::string PPGetText(PPHandle handle);

// Check state of a check box: 0 or 1.
void PPSetCheck(PPHandle control, int checked);
int PPGetCheck(PPHandle control);

void PPSetFocus(PPHandle control);
// The control (or dialog) that has the keyboard focus, or 0.
PPHandle PPFocusedControl();

// The font's face, size and style; the font may go afterwards.
void PPSetControlFont(PPHandle handle, const PPFont& font);

// Colours 0x00BBGGRR; a background of -2 leaves the control unfilled.
void PPSetControlColours(PPHandle control, int32_t foreground, int32_t background);

// The tooltip a control shows; empty shows none.
void PPSetControlTooltip(PPHandle control, std::string_view text);
std::string PPControlTooltip(PPHandle control);

void PPEnableControl(PPHandle control, bool enabled);
bool PPIsControlEnabled(PPHandle control);
