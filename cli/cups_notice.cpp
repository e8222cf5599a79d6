/*
 * Both functions share one flag, so the notice is not written again once either has given it.
 */
#include "cli/cups_notice.h"

#include <atomic>

#include "cli/exit_status.h"
#include "printing/cups_library.h"

namespace {

std::atomic<bool> said{false};

}  // namespace

PPStatus PPCupsLibraryFailure() {
  if (!PPCupsLibraryMissing()) return PPStatus::success();
  said = true;
  return PPStatus::failure(PPCupsError());
}

void PPSayCupsLibraryMissing() {
  if (!PPCupsLibraryMissing() || said.exchange(true)) return;
  PPWriteCliLine(PPCupsError());
}
