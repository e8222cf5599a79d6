// What a program that embeds the preview gets when the library loads: the
// page setup behind the preview's "Settings" button.
#include "page_setup/setup_dialog.h"

namespace {
const bool kPageSetupRegistered = [] {
  PPRegisterPageSetup();
  return true;
}();
}  // namespace
