/*
 * Carries the window's placement and three host values between HostState and the options file.
 * HostOptions picks the direction, and both directions load the file first: reading needs its
 * values, and saving must keep the keys it doesn't set. The window has to exist by then, since
 * both use it.
 */
#include "host/host_options.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "dialogs/dialog_window.h"
#include "dialogs/on_screen.h"
#include "engine/number_forms.h"
#include "host/ini_file.h"

namespace {

constexpr const char* kSection = "All";

// The fallback is text too, so a missing key goes through the same conversion as a stored one.
int32_t number(const HostIniFile& ini, const char* key, const char* fallback) {
  return PPIntFromText(ini.get(kSection, key, fallback));
}

// A size from the file is kept within the desktop, so that no window is
// made larger than any screen could show.
QSize boundedSize(int32_t width, int32_t height) {
  // This limit holds when there is no primary screen: a width of 50000 becomes 16384, and 0
  // becomes 1.
  QSize most(16384, 16384);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    most = screen->virtualSize().expandedTo(QSize(1, 1));
  // std::clamp needs its upper bound no lower than 1, which expandedTo ensures for an empty
  // desktop.
  return QSize(std::clamp(width, 1, most.width()), std::clamp(height, 1, most.height()));
}

void get(HostState& host) {
  HostIniFile ini;
  ini.load(host.files.optionsFile);
  PPMoveDialog(host.window, number(ini, "Left", "100"), number(ini, "Top", "100"));
  const QSize size = boundedSize(number(ini, "Width", "500"), number(ini, "Height", "400"));
  PPSetDialogClientSize(host.window, size.width(), size.height());
  // Comes after the move and the resize, because both decide whether the window lies on the
  // screen.
  PPKeepDialogOnScreen(host.window, kPPLeastDialogSize);
  host.HostFileName = ini.get(kSection, "FileName", "");
  host.HostAutoPreview = number(ini, "AutoPreview", "0");
  host.HostSampleNumber = number(ini, "SampleNumber", "0");
}

void save(HostState& host) {
  HostIniFile ini;
  ini.load(host.files.optionsFile);
  if (PPDialogShowState(host.window) == PPShowState::Normal) {
    const QPoint at = PPDialogPosition(host.window);
    const QSize size = PPDialogClientSize(host.window);
    ini.set(kSection, "Left", PPNumberText(at.x()));
    ini.set(kSection, "Top", PPNumberText(at.y()));
    ini.set(kSection, "Width", PPNumberText(size.width()));
    ini.set(kSection, "Height", PPNumberText(size.height()));
  }
  ini.set(kSection, "FileName", host.HostFileName);
  ini.set(kSection, "AutoPreview", PPNumberText(host.HostAutoPreview));
  ini.set(kSection, "SampleNumber", PPNumberText(host.HostSampleNumber));
  (void)ini.save(host.files.optionsFile);  // an options file not kept: the defaults next time
}

}  // namespace

void HostOptions(HostState& host, HostOptionsAction action) {
  if (action == HostOptionsAction::Get)
    get(host);
  else
    save(host);
}
