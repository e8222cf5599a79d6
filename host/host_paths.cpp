/*
 * Settles where the host's files live and builds the record it starts with. HostDefaultPaths only
 * works out names and creates nothing. HostPrepareFiles then picks the program's folder or the
 * fallback and makes the subfolder there. HostLoadSettings takes the settings file named by that
 * choice.
 */
#include "host/host_paths.h"

#include <unistd.h>

#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "engine/program_folder.h"
#include "engine/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempFolder = "tempfiles";

// An empty folder stays empty; with a slash added it would name the root, and prepare could no
// longer refuse it.
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Makes folder/tempfiles when missing; true when both can be written.
[[nodiscard]] bool prepare(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path temp = fs::path(folder) / kTempFolder;
  fs::create_directories(temp, ec);
  // Creating the folder also succeeds when it already exists, even read-only, so what counts is
  // this check of type and write access.
  return fs::is_directory(temp, ec) && access(folder.c_str(), W_OK) == 0 &&
         access(temp.c_str(), W_OK) == 0;
}

HostFiles filesIn(const std::string& folder, const HostPaths& paths) {
  HostFiles f;
  f.folder = folder;
  // Names are simply joined, so the folder must end in a slash: "/opt/x/" and "demo" give
  // "/opt/x/demo.ini".
  f.optionsFile = folder + paths.programName + ".ini";
  f.settingsFile = folder + kTempFolder + "/ppdata.dat";
  return f;
}

}  // namespace

HostPaths HostDefaultPaths() {
  HostPaths p;
  const PPProgramPlace place = PPRunningProgramPlace();
  p.programFolder = place.folder;
  p.portable = place.portable;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // The stem drops the last extension; a link that can't be read gives the fixed name.
  p.programName = !ec && !exe.stem().empty() ? exe.stem().string() : "folioscope";
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (!config.isEmpty()) p.fallbackFolder = withSlash(config.toStdString()) + "folioscope/";
  return p;
}

HostFiles HostPrepareFiles(const HostPaths& paths) {
  const std::string program = withSlash(paths.programFolder);
  // The portable flag is tested first, so "tempfiles" is not created in the folder of a program
  // that isn't portable.
  if (paths.portable && prepare(program)) return filesIn(program, paths);
  const std::string fallback = withSlash(paths.fallbackFolder);
  (void)prepare(fallback);  // when this fails too, the files are simply not kept
  return filesIn(fallback, paths);
}

PPSettings HostLoadSettings(const PPHostContext& context, const std::string& settingsFile) {
  PPSettings s = PPDefaultSettings(context);
  // A file that can't be read leaves the defaults.
  if (PPIsRegularFile(settingsFile)) (void)PPLoadSettingsFile(s, settingsFile);
  return s;
}
