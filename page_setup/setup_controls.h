// The page setup dialog's 72 controls, in the order they are added (also
// the tab order), and the record field each editable one is bound to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/controls.h"
#include "engine/settings.h"

enum class PPBindingKind {
  None,
  Flag,    // check box: 32-bit integer, 1 ticked, 0 clear
  Text,    // text box: NUL-terminated field of `width` bytes
  Number,  // text box: 32-bit float shown with one decimal
};

struct PPFieldBinding {
  PPBindingKind kind = PPBindingKind::None;
  std::size_t offset = 0;  // into PPSettings
  std::size_t width = 0;   // bytes
};

struct PPSetupControl {
  int id;
  PPControlKind kind;
  const char* caption;  // before translation; an image button's icon resource
  int x, y, width, height;
  PPFieldBinding field;
  int style = 0;  // 0: the kind's default
  int exStyle = 0;
};

// "Main Body" with the frames and the dialog buttons, then "Header", then "Footer".
const std::vector<PPSetupControl>& PPSetupControls();

// What a bound text box shows: the text up to its first NUL, or the number
// with one decimal.
std::string PPBoundText(const PPSettings& s, const PPFieldBinding& field);
// Reads a text box back: the text cut to the field, or the number the text
// begins with (0 when none).
void PPStoreBoundText(PPSettings& s, const PPFieldBinding& field, std::string_view text);

int32_t PPBoundFlag(const PPSettings& s, const PPFieldBinding& field);
void PPStoreBoundFlag(PPSettings& s, const PPFieldBinding& field, int32_t value);
