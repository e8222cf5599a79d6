// Toolbars: buttons with images from an image list, captions, check and
// drop-down buttons, separators, and tooltips asked of the owner dialog.
// Buttons the toolbar has no room for move into the menu of an overflow
// button at its right end (left of the controls laid over the toolbar
// there); the menu lists those that are enabled. The toolbar is one stop of its dialog's Tab
// order: the arrow keys, Home and End move among its buttons, Space and
// Enter press the one with the focus, Down opens a drop-down button's menu.
#pragma once

#include <QRect>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/accelerators.h"
#include "dialogs/dialog_handles.h"
#include "dialogs/icons.h"

class QWidget;

enum class PPToolButtonKind {
  Button,
  CheckButton,  // flips its pressed state when clicked
  DropDown,     // with arrows drawn, the arrow sends a DropDown notification
  Separator,
};

enum PPToolButtonState : int {
  PPToolPressed = 0x01,
  PPToolEnabled = 0x04,
};

constexpr int kPPNoImage = -1;
constexpr int kPPSeparatorWidth = 4;

// The toolbar widget of a PPAddControl of kind Toolbar.
QWidget* PPMakeToolbarWidget(QWidget* dialog, int style);

// Buttons added from now on take their images from `images` (by index).
void PPToolbarSetImageList(PPHandle toolbar, const PPImageList& images);

// Adds a button, enabled and not pressed, sized to its caption: appended,
// or inserted before the 0-based position `before`. `image` is an index into
// the image list, or kPPNoImage. Clicking it sends a Command with `id`.
bool PPToolbarAddButton(PPHandle toolbar, int image, int id, PPToolButtonKind kind,
                        std::string_view caption, int before = -1);
// One row of a toolbar's button table.
struct PPToolButtonRow {
  const char* caption;  // null: a separator
  int id;
  int image;  // 1-based number in the image list, 0 for none
  PPToolButtonKind kind;
};
// A caption given to a row when the toolbar is built, in place of its own.
using PPToolCaptionOf = std::function<std::string(const PPToolButtonRow&)>;

// Appends the buttons of a table in its order.
void PPToolbarAddButtons(PPHandle toolbar, const PPToolButtonRow* buttons, std::size_t count,
                         const PPToolCaptionOf& captionOf = {});
template <std::size_t N>
void PPToolbarAddButtons(PPHandle toolbar, const PPToolButtonRow (&buttons)[N],
                         const PPToolCaptionOf& captionOf = {}) {
  PPToolbarAddButtons(toolbar, buttons, N, captionOf);
}

// Deletes the first button with command `id`.
bool PPToolbarDeleteButton(PPHandle toolbar, int id);

int PPToolbarButtonCount(PPHandle toolbar);
// The command id of the button at a 0-based position, or -1.
int PPToolbarButtonId(PPHandle toolbar, int position);
// The position of the first button with command `id`, or -1.
int PPToolbarButtonPosition(PPHandle toolbar, int id);
std::string PPToolbarButtonCaption(PPHandle toolbar, int id);

// State bits PPToolEnabled and PPToolPressed; a disabled button sends nothing.
bool PPToolbarSetButtonState(PPHandle toolbar, int id, int state);
// The button's state bits, or -1 without such a button.
int PPToolbarButtonState(PPHandle toolbar, int id);

// Drop-down buttons draw a separate arrow (on by default); without it the
// whole button only notifies.
void PPToolbarSetDropDownArrows(PPHandle toolbar, bool arrows);

// The rectangle of a button, as laid out now, in the client coordinates of
// the toolbar's dialog; an empty rectangle without such a button.
QRect PPToolbarButtonRect(PPHandle toolbar, int id);
QRect PPToolbarItemRect(PPHandle toolbar, int position);

// Whether the button lies in the overflow menu, for want of room.
bool PPToolbarButtonInOverflow(PPHandle toolbar, int id);
// Where the button shows: its own rectangle, or the overflow button's while
// it lies in the overflow menu.
QRect PPToolbarShownRect(PPHandle toolbar, int id);

// The overflow menu shows beside each button the keys of the accelerator
// that sends its command.
void PPToolbarShowKeys(PPHandle toolbar, std::vector<PPAccelerator> table);
