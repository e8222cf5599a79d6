#include "dialogs/dialog_responder.h"

namespace {
PPDialogResponder& current() {
  static PPDialogResponder responder;
  return responder;
}
}  // namespace

PPDialogResponder PPSetDialogResponder(PPDialogResponder responder) {
  PPDialogResponder previous = std::move(current());
  current() = std::move(responder);
  return previous;
}

std::optional<PPDialogAnswer> PPAskResponder(const PPDialogRequest& request) {
  if (!current()) return std::nullopt;
  PPDialogResponder responder = current();  // it may replace itself while it answers
  return responder(request);
}
