// The common dialogs: open and save file, font and colour. Each opens at
// (x, y) from its owner window's top left corner, modal, and leaves the
// current directory as it was. An installed responder answers instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_responder.h"

// A filter as the file dialogs show it: the description, then the pattern
// in parentheses with its patterns separated by blanks. A description that
// ends by listing the pattern's types in parentheses shows without them:
// {"BMP Image (*.bmp)", "*.bmp"} shows "BMP Image (*.bmp)".
std::string PPFileFilterText(const PPFileFilter& filter);

// The chosen file, which must exist; empty when cancelled.
std::string PPOpenFileDialog(PPHandle owner, int x, int y, std::string_view title,
                             std::string_view folder, const std::vector<PPFileFilter>& filters,
                             std::string_view name, std::string_view defaultExtension);
// The file to write, in a folder that exists; overwriting asks first.
// `defaultExtension` (without the dot) is added to a name typed without one.
std::string PPSaveFileDialog(PPHandle owner, int x, int y, std::string_view title,
                             std::string_view folder, const std::vector<PPFileFilter>& filters,
                             std::string_view name, std::string_view defaultExtension);

// The chosen font among the installed ones; an empty face when cancelled.
// The dialog opens on the family the initial face is drawn with, in its
// style and size; OK with these unchanged gives `initial` as it came, so
// that a face known under another name keeps its name. `reduced` leaves out
// the effects and the writing systems, the dialog sized to what remains.
PPFontChoice PPFontDialog(PPHandle owner, int x, int y, const PPFontChoice& initial,
                          bool reduced = false);

// The chosen colour (0x00BBGGRR) from the basic and the 16 custom colours,
// or -1 when cancelled.
int32_t PPColourDialog(PPHandle owner, int x, int y, int32_t initial,
                       const std::array<int32_t, 16>& customColours);
