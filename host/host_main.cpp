#include "host/host_main.h"

#include <QApplication>

#include "dialogs/dialog_window.h"
#include "host/host_window.h"

int HostMain() { return HostMain(HostDefaultPaths()); }

int HostMain(const HostPaths& paths) {
  static int argc = 1;
  static char name[] = "folioscope";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
  HostState host(paths);
  HostCreateWindow(host);
  PPShowModal(host.window, HostProcOf(host));
  return 0;
}

std::unique_ptr<HostState> HostOpenWindow(const HostPaths& paths) {
  auto host = std::make_unique<HostState>(paths);
  HostCreateWindow(*host);
  PPOpenDialog(host->window, HostProcOf(*host));
  return host;
}
