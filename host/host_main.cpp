/*
 * Runs the host window in one of two ways: modally until it closes, or opened at once with its
 * state handed to the caller.
 */
#include "host/host_main.h"

#include "dialogs/application.h"
#include "dialogs/dialog_window.h"
#include "engine/temporary_file.h"
#include "host/host_window.h"

int HostMain() { return HostMain(HostDefaultPaths()); }

int HostMain(const HostPaths& paths) {
  PPRemoveTemporaryFilesOnSignals();
  // Declared before host, so it is destroyed after it.
  const PPApplicationScope application(false);
  HostState host(paths);
  HostCreateWindow(host);
  PPShowModal(host.window, HostProcOf(host));
  return 0;
}

std::unique_ptr<HostState> HostOpenWindow(const HostPaths& paths) {
  // On the heap, the state keeps its address when the pointer is returned.
  auto host = std::make_unique<HostState>(paths);
  HostCreateWindow(*host);
  PPOpenDialog(host->window, HostProcOf(*host));
  return host;
}
