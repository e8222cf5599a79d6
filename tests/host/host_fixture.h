// A host window over a fresh program folder of its own, opened without a
// modal loop; dialogs and the shell are answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "dialogs/control_properties.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_responder.h"
#include "dialogs/dialog_window.h"
#include "dialogs/shell_open.h"
#include "dialogs/toolbar.h"
#include "host/host_commands.h"
#include "host/host_ids.h"
#include "host/host_main.h"
#include "preview_dialog/preview_events.h"
#include "preview_dialog/preview_ids.h"
#include "preview_dialog/preview_run.h"
#include "printing/printer.h"

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct HostFixture {
  fs::path root;
  HostPaths paths;
  std::unique_ptr<HostState> host;
  std::vector<PPDialogRequest> asked;
  std::function<PPDialogAnswer(const PPDialogRequest&)> answer;
  std::vector<std::string> opened;
  PPDialogResponderScope responder{[this](const PPDialogRequest& r) {
    asked.push_back(r);
    return answer ? answer(r) : PPDialogAnswer{};
  }};
  PPShellOpenerScope shellOpener{[this](const std::string& target) {
    opened.push_back(target);
    return true;
  }};

  HostFixture() {
    static int serial = 0;
    root = fs::path(testing::TempDir()) /
           ("host-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(root);
    fs::create_directories(root / "program");
    paths.programFolder = (root / "program").string() + "/";
    paths.programName = "folioscope";
    paths.fallbackFolder = (root / "config" / "folioscope").string() + "/";
  }
  ~HostFixture() {
    host.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  fs::path programFile(const std::string& name) const { return root / "program" / name; }
  fs::path optionsFile() const { return programFile("folioscope.ini"); }
  fs::path settingsFile() const { return programFile("tempfiles/ppdata.dat"); }
  void writeOptions(const std::string& text) const { writeFile(optionsFile(), text); }
  // A settings file of the defaults, printing on the built-in PDF printer.
  void writePdfPrinterSettings() const {
    PPHostContext context;
    context.programFolder = paths.programFolder;
    PPSettings s = PPDefaultSettings(context);
    PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
    fs::create_directories(programFile("tempfiles"));
    ASSERT_TRUE(PPSaveSettingsFile(s, settingsFile().string()));
  }

  // Opens the window and lets it run its posted messages; a preview that
  // opens meanwhile is closed and noted.
  void start() {
    previewedAtStart = runPreview([this] {
      host = HostOpenWindow(paths);
      QApplication::processEvents();
    });
  }
  bool previewedAtStart = false;
  // Closes the window as its close box does; the files are then written.
  void close() {
    ASSERT_NE(PPWidget(host->window), nullptr);
    PPWidget(host->window)->close();
    QApplication::processEvents();
    host.reset();
  }

  PPHandle control(int id) const { return HostControl(*host, id); }
  std::string text(int id) const { return PPGetText(control(id)); }
  std::string statusText() const { return text(HostIdStatusBar); }
  std::string textBox() const { return text(HostIdTextBox); }
  QToolButton* button(int id) const {
    const QRect r = PPToolbarButtonRect(control(HostIdToolbar), id);
    return qobject_cast<QToolButton*>(PPWidget(host->window)->childAt(r.center()));
  }
  void click(int id) const {
    QToolButton* b = button(id);
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // The tooltip the window gives the toolbar for `id`: "kept" when it
  // leaves the text alone.
  std::string tooltip(int id) const {
    std::string tip = "kept";
    PPDialogEvent request;
    request.kind = PPEventKind::Notify;
    request.notify = PPNotifyCode::TooltipText;
    request.id = id;
    request.text = &tip;
    PPSendDialogEvent(host->window, request);
    return tip;
  }

  // Runs `command` while a timer waits for the preview dialog, lets `inside`
  // act on it and closes it. Gives whether the dialog showed.
  bool runPreview(const std::function<void()>& command,
                  const std::function<void(PPPreviewRun&)>& inside = {}) {
    bool shown = false;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      PPPreviewRun* run = PPCurrentRun();
      if (!run || !PPWidget(run->ui.dialog) || !PPWidget(run->ui.dialog)->isVisible()) return;
      shown = true;
      timer.stop();
      if (inside) inside(*run);
      PPRunCommand(*run, PPIdCancel);
    });
    timer.start();
    command();
    timer.stop();
    return shown;
  }
  bool preview(const std::function<void(PPPreviewRun&)>& inside = {}) {
    return runPreview([this] { HostCommand(*host, HostIdPreview); }, inside);
  }
};
