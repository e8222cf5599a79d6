// Message boxes: a text, a title, a choice of buttons and an icon.
#pragma once

#include <string_view>

#include "dialogs/dialog_responder.h"

// Shows the box modally over `owner` (0 for none) and gives the button
// chosen: kPPAnswerOk, kPPAnswerYes, kPPAnswerNo or kPPAnswerCancel. A box
// without Cancel can't be closed but by a button. An installed responder
// answers instead.
int PPMessageBox(PPHandle owner, std::string_view text, std::string_view title,
                 PPMessageButtons buttons, PPMessageIcon icon);
