// The events a dialog's callback receives.
#pragma once

#include <QPoint>
#include <functional>
#include <string>

#include "dialogs/dialog_handles.h"

enum class PPEventKind {
  Init,         // before the dialog first shows; its controls exist
  Command,      // id: command or control id; code: notification code
  Notify,       // id: the button's command id; code: a PPNotifyCode
  Size,         // width, height: the new client size
  LButtonDown,  // pos: client position over the dialog's own area; keys
  MouseMove,    // as LButtonDown
  ContextMenu,  // pos: screen position; fromKeyboard for Shift+F10 or the menu key
  Close,        // close box, Alt+F4, the window menu's close: nonzero keeps it open
  Destroy,      // once, when the dialog ends; its controls still exist
  FocusIn,      // the dialog's window became the active one
  User,         // code: the number given to PPPostMessage
};

enum class PPNotifyCode {
  TooltipText,  // answer in *text; empty shows no tooltip
  DropDown,     // the arrow of a drop-down toolbar button was pressed
};

// Notification codes of commands: a control was clicked (buttons, check
// boxes, labels and graphics that report clicks, toolbar buttons, menu
// items), or an accelerator key was pressed.
constexpr int kPPClicked = 0;
constexpr int kPPFromAccelerator = 1;

// Command ids the dialog sends for its own keys: Enter and Escape.
constexpr int kPPIdOk = 1;
constexpr int kPPIdCancel = 2;

// Bits of the key-state word of mouse events.
enum PPKeyState : int {
  PPKeyLButton = 0x01,
  PPKeyRButton = 0x02,
  PPKeyShift = 0x04,
  PPKeyControl = 0x08,
  PPKeyMButton = 0x10,
};

struct PPDialogEvent {
  PPEventKind kind = PPEventKind::Command;
  int id = 0;
  int code = 0;
  PPNotifyCode notify = PPNotifyCode::TooltipText;
  QPoint pos;
  int keys = 0;
  bool fromKeyboard = false;
  int width = 0;
  int height = 0;
  PPHandle source = 0;          // the control that sent a command or notification
  std::string* text = nullptr;  // the answer of a tooltip request (UTF-8)
};

// A dialog's callback. Its result matters for Close only.
using PPDialogProc = std::function<int(PPHandle dialog, const PPDialogEvent& event)>;

inline PPDialogEvent PPCommandEvent(int id, int code = kPPClicked, PPHandle source = 0) {
  PPDialogEvent e;
  e.kind = PPEventKind::Command;
  e.id = id;
  e.code = code;
  e.source = source;
  return e;
}
