/*
 * The responder lives in one function-local static, built on first use, so a scope opened during
 * static initialisation elsewhere still finds it constructed.
 */
#include "dialogs/dialog_responder.h"

namespace {
PPDialogResponder& current() {
  static PPDialogResponder responder;
  return responder;
}
}  // namespace

PPDialogResponderScope::PPDialogResponderScope(PPDialogResponder responder)
    : responder_(current(), std::move(responder)) {}

std::optional<PPDialogAnswer> PPAskResponder(const PPDialogRequest& request) {
  if (!current()) return std::nullopt;
  PPDialogResponder responder = current();  // it may replace itself while it answers
  return responder(request);
}
